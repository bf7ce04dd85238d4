// The full display's status-message handler (record 0xA8).
#include "display/screens/full_display_parts.h"
#include "display/screens/media_text.h"
#include "platform/debug_print.h"
#include "platform/wide_format.h"

namespace dashview {
namespace {

const MessageRow* FindMessage(const FullMessages& messages, uint8_t code) {
    for (const MessageTable& table : messages.tables)
        for (size_t i = 0; i < table.count; ++i)
            if (table.rows[i].code == code) return &table.rows[i];
    return nullptr;
}

TextBox LineAt(const FullMessages& messages, int top, bool wide) {
    TextBox box = messages.line;
    box.top = static_cast<int16_t>(top);
    box.bottom = static_cast<int16_t>(top + messages.lineHeight);
    if (wide) {
        box.left = messages.wideLeft;
        box.right = messages.wideRight;
    }
    return box;
}

}  // namespace

void DrawStatusMessage(ScreenContext& screen) {
    TripState& state = screen.state;
    const FullMessages& messages = screen.profile.full.messages;
    Draw(screen, messages.panel);
    const MessageRow* row = FindMessage(messages, PayloadOf(state, kRecordStatusMessage, 0));
    if (row == nullptr) {
        DebugPrint(u"Full Display is not defined.\r\n");
        Label(screen, LineAt(messages, messages.line.top, false), u"");
        return;
    }
    int top = messages.line.top;
    char16_t text[64];
    FormatWide(text, std::size(text), u"%s", row->text);
    switch (row->effect) {
        case MessageEffect::None:
            break;
        case MessageEffect::AppendDisc:
            FormatWide(text, std::size(text), u"%s %d", row->text,
                       static_cast<int>(state.currentDisc));
            break;
        case MessageEffect::PhoneCall:
            state.stringInfoMode = 1;
            break;
        case MessageEffect::AfterPhoneText:
            drawMediaText(screen, kMediaPhoneText);
            top = messages.phoneTop;
            break;
    }
    Label(screen, LineAt(messages, top, row->wide), text);
    if (row->second != nullptr)
        Label(screen, LineAt(messages, top + messages.lineHeight, row->wide), row->second);
}

}  // namespace dashview
