// Linked into the test programs that run Qt. Qt and the libraries under it are not built for
// the sanitizers:
//  - ThreadSanitizer cannot see their internal locking, so the races it reports inside them
//    (the bus thread, the event queues, glib's wake-up descriptor) are suppressed. Races in our
//    code, with no such library on either side, are still reported.
//  - fontconfig keeps its caches until the process ends; LeakSanitizer is told so.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libQt6Core.so\n"
           "race:libQt6DBus.so\n"
           "race:libQt6Gui.so\n"
           "race:libQt6Widgets.so\n"
           "race:libdbus-1.so\n"
           "race:libglib-2.0.so\n";
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
