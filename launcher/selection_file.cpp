#include "launcher/selection_file.h"

#include <cstdint>
#include <string>

#include "platform/debug_print.h"
#include "platform/file.h"
#include "platform/message_box.h"

namespace dashview {

std::optional<int> ReadSelectionFile(std::u16string_view path) {
    const std::u16string text(path);
    DebugPrint(u"File Path=%s\r\n", text.c_str());
    File file = File::OpenExistingReadWrite(path);
    if (!file.IsOpen()) {
        DebugPrint(u"CreateFile is failed.\r\n");
        return std::nullopt;
    }
    uint8_t value = 0;
    size_t got = 0;
    if (!file.Read(&value, 1, &got) || got != 1) {
        DebugPrint(u"ReadFile is failed.\r\n");
        return std::nullopt;
    }
    return value;
}

bool StoreSelectionFile(std::u16string_view path, int value) {
    File file = File::CreateNew(path);
    if (!file.IsOpen()) {
        DebugPrint(u"CreateFile is failed.\r\n");
        return false;
    }
    const auto byte = static_cast<uint8_t>(value);
    if (!file.Write(&byte, 1)) {
        MessageBox(u"파일을 쓸수가 없습니다.\nSD카드를 확인해주세요!", u"ERROR", true);
        return false;
    }
    return true;
}

}  // namespace dashview
