#pragma once
// Fonts by face name, cell height and weight, as the screens ask for them.
//
// A positive height is the cell height in pixels (ascent plus descent of the face's
// Windows metrics), so a line of text is exactly that tall. The weight is kept as given
// (1000, 1200, 1400 included) and the face is drawn as heavy as it goes. Korean glyphs are
// always found: every font falls back to the Korean face for characters its own face lacks.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace dashview {

constexpr uint8_t kHangeulCharset = 129;
constexpr int kFwNormal = 400;
constexpr int kFwBold = 700;

struct FontRequest {
    std::u16string face;
    int height = 0;  // > 0: cell height; < 0: character (em) height; 0: 16
    int weight = kFwNormal;
    uint8_t charSet = kHangeulCharset;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

struct FontData;  // platform-internal

class Font {
  public:
    Font() = default;
    explicit Font(std::shared_ptr<FontData> data) : data_(std::move(data)) {}

    // Null only when no GUI application can exist (see gui_application.h).
    static Font Create(const FontRequest& request);

    bool IsNull() const { return !data_; }
    explicit operator bool() const { return !IsNull(); }
    const FontRequest& Request() const;
    // Line height and ascent in pixels.
    int CellHeight() const;
    int Ascent() const;
    // Width in pixels of one line of text.
    int TextWidth(std::u16string_view text) const;
    // The file the face resolved to (empty when the system chose).
    const std::string& FaceFile() const;
    // A number the owner gives the font (the draw trace names it; 0 when none).
    int Tag() const;
    void SetTag(int tag);

    FontData* Data() const { return data_.get(); }
    friend bool operator==(const Font& a, const Font& b) { return a.data_ == b.data_; }

  private:
    std::shared_ptr<FontData> data_;
};

// The file a face name resolves to on this system ("Tahoma", "굴림체"), registering the
// face with the GUI application the first time and saying so in a debug line. Empty when
// the face is not one of ours (the system's font matching then chooses).
std::string ResolveFontFace(std::u16string_view face);

}  // namespace dashview
