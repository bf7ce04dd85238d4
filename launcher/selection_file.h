#pragma once
// Trip.dat beside Bootpick: one byte, the stored choice (a model value, or 255 for none).
#include <optional>
#include <string_view>

namespace dashview {

// Reads the one byte ("File Path=%s\r\n" first). Empty when the file cannot be opened
// ("CreateFile is failed.\r\n") or holds no byte ("ReadFile is failed.\r\n").
std::optional<int> ReadSelectionFile(std::u16string_view path);

// Creates the file, only when there is none yet, holding the one byte value. An existing file
// is never changed ("CreateFile is failed.\r\n"); a byte that cannot be written shows the box
// "파일을 쓸수가 없습니다.\nSD카드를 확인해주세요!". True when the byte was stored.
bool StoreSelectionFile(std::u16string_view path, int value);

}  // namespace dashview
