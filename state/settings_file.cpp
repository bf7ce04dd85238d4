#include "state/settings_file.h"

#include "platform/debug_print.h"
#include "platform/file.h"

namespace dashview {
namespace {

bool ValidSettings(const uint8_t bytes[4]) {
    return bytes[0] <= 4 && bytes[1] >= 32 && bytes[1] <= 34 &&
           (bytes[2] == '0' || bytes[2] == '1');
}

void SetThreeDefaults(SettingsFields& fields) {
    fields.hideMode = kDefaultHideMode;
    fields.displayKind = kDefaultDisplayKind;
    fields.viewHalf = kDefaultViewHalf;
}

}  // namespace

bool LoadSettings(std::u16string_view path, int mode, SettingsFields fields) {
    File file = File::OpenAlways(path);
    if (!file.IsOpen()) {
        SetThreeDefaults(fields);
        DebugPrint(u"CreateFile is failed.\r\n");
        return false;
    }
    if (mode != kSettingsRead && mode != kSettingsWrite) return true;

    if (mode == kSettingsRead) {
        uint8_t bytes[4] = {};
        size_t got = 0;
        if (!file.Read(bytes, sizeof bytes, &got)) {
            SetThreeDefaults(fields);
            fields.iniOption = kDefaultIniOption;
            DebugPrint(u"ReadFile is failed.\r\n");
            return false;
        }
        if (got == sizeof bytes && ValidSettings(bytes)) {
            fields.hideMode = bytes[0];
            fields.displayKind = bytes[1];
            fields.viewHalf = bytes[2];
            fields.iniOption = bytes[3];
            return true;
        }
        SetThreeDefaults(fields);
        fields.iniOption = kDefaultIniOption;
        if (got > 0 && !file.SeekToStart()) {
            DebugPrint(u"WriteFile is failed.\r\n");
            return false;
        }
    }

    const uint8_t out[4] = {fields.hideMode, fields.displayKind, fields.viewHalf, fields.iniOption};
    if (!file.Write(out, sizeof out)) {
        DebugPrint(u"WriteFile is failed.\r\n");
        return false;
    }
    return true;
}

bool LoadStateSettings(TripState& state, int mode) {
    uint8_t kind = ToByte(state.displayKind);
    const bool ok =
        LoadSettings(state.iniPath, mode, {state.hideMode, kind, state.viewHalf, state.iniOption});
    state.displayKind = DisplayKindFromByte(kind);
    return ok;
}

}  // namespace dashview
