// The display library is filled file by file; this keeps it a valid target meanwhile.
namespace dashview {
int DisplayLibraryPresent() { return 1; }
}  // namespace dashview
