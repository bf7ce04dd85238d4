#include "platform/dialog.h"

#include <QFont>
#include <QFontMetrics>

#include <algorithm>

#include "platform/dialog_internal.h"
#include "platform/font_data.h"
#include "platform/gui_application.h"
#include "platform/qt/qt_window.h"
#include "platform/window_system.h"

namespace dashview {
namespace {

int MulDiv(int value, int numerator, int denominator) {
    int64_t product = static_cast<int64_t>(value) * numerator;
    int64_t half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

constexpr ColorRef kDialogFace = Rgb(0xF0, 0xF0, 0xF0);

}  // namespace

QFont DialogTemplateFont(std::u16string_view face, int pointSize) {
    QFont font;
    QStringList families{ResolveFace(face).family};
    const QString hangul = HangulFallbackFamily();
    if (!hangul.isEmpty() && hangul != families.front()) families.push_back(hangul);
    font.setFamilies(families);
    font.setPixelSize(std::max(1, MulDiv(pointSize, 96, 72)));
    return font;
}

DialogBaseUnits BaseUnitsOf(std::u16string_view face, int pointSize) {
    DialogBaseUnits units;
    if (!EnsureGuiApplication()) return DialogBaseUnits{6, 13};
    QFontMetrics metrics(DialogTemplateFont(face, pointSize));
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    units.x = (letters / 26 + 1) / 2;
    units.y = metrics.height();
    return units;
}

ControlState* Dialog::Impl::Find(int id) {
    for (ControlState& c : controls) {
        if (c.source.id == id) return &c;
    }
    return nullptr;
}

const ControlState* Dialog::Impl::Find(int id) const {
    for (const ControlState& c : controls) {
        if (c.source.id == id) return &c;
    }
    return nullptr;
}

Dialog::Dialog(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    impl_->self = this;
}

Dialog::~Dialog() {
    impl_->view.reset();
    impl_->window.reset();
}

std::unique_ptr<Dialog> Dialog::Create(const DialogTemplate& t) {
    if (!WindowSystemRunning()) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->base = BaseUnitsOf(t.fontFace, t.fontPointSize);
    impl->fontFace = t.fontFace;
    impl->fontPointSize = t.fontPointSize;
    impl->defaultButton = t.defaultButton;
    impl->cancelButton = t.cancelButton;
    const int width = MulDiv(t.width, impl->base.x, 4);
    const int height = MulDiv(t.height, impl->base.y, 8);
    const int left = (ScreenWidth() - width) / 2;
    const int top = (ScreenHeight() - height) / 2;
    WindowOptions options{t.title, Rect{left, top, left + width, top + height}, t.topmost, t.framed,
                          /*takesKeyboard=*/true};
    impl->window = Window::Create(std::move(options), nullptr);
    if (!impl->window) return nullptr;

    int group = 0;
    for (size_t i = 0; i < t.controls.size(); ++i) {
        const ControlTemplate& source = t.controls[i];
        ControlState c;
        c.source = source;
        c.rect = Rect{MulDiv(source.x, impl->base.x, 4), MulDiv(source.y, impl->base.y, 8),
                      MulDiv(source.x + source.width, impl->base.x, 4),
                      MulDiv(source.y + source.height, impl->base.y, 8)};
        c.text = source.caption;
        c.shown = !(source.style & kStyleHidden);
        c.enabled = !(source.style & kStyleDisabled);
        c.gridLines = source.style & kStyleGridLines;
        c.header = !(source.style & kStyleNoHeader);
        if (source.kind == ControlClass::AutoRadioButton && (source.style & kStyleGroup)) {
            group = static_cast<int>(i);
        }
        c.group = group;
        impl->controls.push_back(std::move(c));
    }
    impl->focus = impl->NextTabStop(0, false);
    std::unique_ptr<Dialog> dialog(new Dialog(std::move(impl)));
    dialog->impl_->view = MakeQtDialogView(*dialog->impl_);
    dialog->SetBackgroundColour(kDialogFace);
    return dialog;
}

Window& Dialog::GetWindow() {
    return *impl_->window;
}
DialogBaseUnits Dialog::BaseUnits() const {
    return impl_->base;
}

Rect Dialog::ToPixels(int x, int y, int width, int height) const {
    const DialogBaseUnits& b = impl_->base;
    return Rect{MulDiv(x, b.x, 4), MulDiv(y, b.y, 8), MulDiv(x + width, b.x, 4),
                MulDiv(y + height, b.y, 8)};
}

int Dialog::RunModal() {
    Window& w = *impl_->window;
    if (w.IsDestroyed()) return -1;
    // The face fills the window at the size it has now (it may have been placed anew).
    SetBackgroundColour(impl_->background);
    w.Show();
    // A modal dialog takes the keyboard; where the control that had the focus can no longer
    // take it (hidden or disabled since), the first tab stop has it.
    const ControlState* focused = impl_->Find(impl_->focus);
    if (!focused || !impl_->TakesFocus(*focused)) SetFocus(impl_->NextTabStop(0, false));
    w.SetForeground();
    int result = w.RunModal();
    if (!w.IsDestroyed()) w.Hide();
    return result;
}

void Dialog::EndDialog(int result) {
    impl_->window->EndModal(result);
}

void Dialog::SetCommandHandler(CommandHandler handler) {
    impl_->handler = std::move(handler);
}

bool Dialog::Click(int id) {
    ControlState* c = impl_->Find(id);
    if (!c) return false;
    if (!c->shown || !c->enabled) return true;
    switch (c->source.kind) {
        case ControlClass::PushButton:
            break;
        case ControlClass::AutoCheckBox:
            c->checked = !c->checked;
            impl_->Changed(*c);
            break;
        case ControlClass::AutoRadioButton:
            SetCheck(id, true);
            break;
        default:
            return true;  // no command from the other classes
    }
    // A copy: the handler may replace itself, or end the dialog.
    CommandHandler handler = impl_->handler;
    if (handler) handler(*this, id);
    return true;
}

bool Dialog::Impl::TakesFocus(const ControlState& c) const {
    if (!c.shown || !c.enabled) return false;
    switch (c.source.kind) {
        case ControlClass::PushButton:
        case ControlClass::AutoCheckBox:
        case ControlClass::AutoRadioButton:
        case ControlClass::ListView:
            return true;
        default:
            return false;
    }
}

bool Dialog::Impl::IsTabStop(size_t index) const {
    const ControlState& c = controls[index];
    if (!TakesFocus(c)) return false;
    if (c.source.kind != ControlClass::AutoRadioButton) return true;
    // A radio group is one stop: its checked button, else the first that can take the focus.
    int first = 0;
    for (const ControlState& other : controls) {
        if (other.source.kind != ControlClass::AutoRadioButton || other.group != c.group ||
            !TakesFocus(other))
            continue;
        if (other.checked) return &other == &c;
        if (first == 0) first = other.source.id;
    }
    return first == c.source.id;
}

int Dialog::Impl::NextTabStop(int fromId, bool backwards) const {
    const size_t count = controls.size();
    if (count == 0) return 0;
    size_t at = count;  // before the first (or after the last) when fromId is no control
    for (size_t i = 0; i < count; ++i)
        if (controls[i].source.id == fromId) at = i;
    for (size_t step = 1; step <= count; ++step) {
        size_t i;
        if (at == count) {
            i = backwards ? count - step : step - 1;
        } else {
            i = backwards ? (at + count - step) % count : (at + step) % count;
        }
        if (IsTabStop(i)) return controls[i].source.id;
    }
    return 0;
}

int Dialog::Impl::NextInGroup(int fromId, bool backwards) const {
    const ControlState* from = Find(fromId);
    if (!from || from->source.kind != ControlClass::AutoRadioButton) return 0;
    std::vector<int> members;
    size_t at = 0;
    for (const ControlState& c : controls) {
        if (c.source.kind != ControlClass::AutoRadioButton || c.group != from->group) continue;
        if (&c == from) at = members.size();
        if (&c == from || TakesFocus(c)) members.push_back(c.source.id);
    }
    if (members.size() < 2) return 0;
    const size_t n = members.size();
    return members[backwards ? (at + n - 1) % n : (at + 1) % n];
}

bool Dialog::KeyPress(DialogKey key) {
    Impl& d = *impl_;
    const ControlState* focused = d.Find(d.focus);
    if (focused && !d.TakesFocus(*focused)) focused = nullptr;
    switch (key) {
        case DialogKey::Tab:
        case DialogKey::BackTab: {
            int next = d.NextTabStop(focused ? d.focus : 0, key == DialogKey::BackTab);
            return next != 0 && SetFocus(next);
        }
        case DialogKey::Left:
        case DialogKey::Right:
        case DialogKey::Up:
        case DialogKey::Down: {
            if (!focused) return false;
            int next = d.NextInGroup(d.focus, key == DialogKey::Left || key == DialogKey::Up);
            if (next == 0) return false;
            SetFocus(next);
            Click(next);
            return true;
        }
        case DialogKey::Space:
            if (!focused) return false;
            Click(d.focus);
            return true;
        case DialogKey::Enter:
            if (focused && focused->source.kind == ControlClass::PushButton) {
                Click(d.focus);
                return true;
            }
            return d.defaultButton != 0 && HasControl(d.defaultButton) && Click(d.defaultButton);
        case DialogKey::Escape:
            return d.cancelButton != 0 && HasControl(d.cancelButton) && Click(d.cancelButton);
    }
    return false;
}

int Dialog::FocusedControl() const {
    return impl_->focus;
}

bool Dialog::SetFocus(int id) {
    ControlState* c = impl_->Find(id);
    if (!c || !impl_->TakesFocus(*c)) return false;
    impl_->focus = id;
    if (impl_->view) impl_->view->Focus(*c);
    return true;
}

bool Dialog::HasControl(int id) const {
    return impl_->Find(id) != nullptr;
}

bool Dialog::SetText(int id, std::u16string_view text) {
    return impl_->Set(id, &ControlState::text, text);
}

std::u16string Dialog::Text(int id) const {
    return impl_->Get(id, &ControlState::text, std::u16string());
}

bool Dialog::ShowControl(int id, bool shown) {
    return impl_->Set(id, &ControlState::shown, shown);
}

bool Dialog::IsShown(int id) const {
    return impl_->Get(id, &ControlState::shown, false);
}

bool Dialog::EnableControl(int id, bool enabled) {
    return impl_->Set(id, &ControlState::enabled, enabled);
}

bool Dialog::IsEnabled(int id) const {
    return impl_->Get(id, &ControlState::enabled, false);
}

bool Dialog::SetCheck(int id, bool checked) {
    ControlState* c = impl_->Find(id);
    if (!c) return false;
    c->checked = checked;
    impl_->Changed(*c);
    if (checked && c->source.kind == ControlClass::AutoRadioButton) {
        const int group = c->group;
        for (ControlState& other : impl_->controls) {
            if (&other != c && other.source.kind == ControlClass::AutoRadioButton &&
                other.group == group && other.checked) {
                other.checked = false;
                impl_->Changed(other);
            }
        }
    }
    return true;
}

bool Dialog::IsChecked(int id) const {
    return impl_->Get(id, &ControlState::checked, false);
}

bool Dialog::SetProgress(int id, int percent) {
    return impl_->Set(id, &ControlState::progress, std::clamp(percent, 0, 100));
}

int Dialog::Progress(int id) const {
    return impl_->Get(id, &ControlState::progress, 0);
}

bool Dialog::MoveControl(int id, const Rect& pixels) {
    return impl_->Set(id, &ControlState::rect, pixels);
}

Rect Dialog::ControlRect(int id) const {
    return impl_->Get(id, &ControlState::rect, Rect{});
}

bool Dialog::SetBitmap(int id, const Bitmap& bitmap) {
    return impl_->Set(id, &ControlState::bitmap, bitmap);
}

void Dialog::UpdateNow(int id) {
    const ControlState* c = impl_->Find(id);
    if (c && impl_->view) impl_->view->UpdateNow(*c);
}

void Dialog::RepaintNow() {
    if (impl_->view) {
        impl_->view->RepaintAll();
    } else {
        impl_->window->Invalidate();  // the local backend: delivered with the next pump
    }
}

bool Dialog::SetGridLines(int id, bool on) {
    return impl_->Set(id, &ControlState::gridLines, on);
}

bool Dialog::ShowHeader(int id, bool shown) {
    return impl_->Set(id, &ControlState::header, shown);
}

bool Dialog::EnableHeader(int id, bool enabled) {
    ControlState* c = impl_->Find(id);
    if (!c || c->source.kind != ControlClass::ListView) return false;
    c->headerEnabled = enabled;
    impl_->Changed(*c);
    return true;
}

bool Dialog::IsHeaderEnabled(int id) const {
    return impl_->Get(id, &ControlState::headerEnabled, false);
}

bool Dialog::InsertColumn(int id, int column, std::u16string_view heading, int widthPixels,
                          bool centred) {
    ControlState* c = impl_->Find(id);
    if (!c || c->source.kind != ControlClass::ListView) return false;
    const size_t at =
        std::clamp<size_t>(static_cast<size_t>(std::max(column, 0)), 0, c->columns.size());
    c->columns.insert(c->columns.begin() + static_cast<ptrdiff_t>(at),
                      ControlState::Column{std::u16string(heading), widthPixels, centred});
    for (auto& row : c->rows)
        row.insert(row.begin() + static_cast<ptrdiff_t>(at), std::u16string());
    impl_->Changed(*c);
    return true;
}

bool Dialog::InsertRow(int id, int row, std::u16string_view text) {
    ControlState* c = impl_->Find(id);
    if (!c || c->source.kind != ControlClass::ListView) return false;
    const size_t at = std::clamp<size_t>(static_cast<size_t>(std::max(row, 0)), 0, c->rows.size());
    std::vector<std::u16string> cells(std::max<size_t>(c->columns.size(), 1));
    cells[0] = text;
    c->rows.insert(c->rows.begin() + static_cast<ptrdiff_t>(at), std::move(cells));
    impl_->Changed(*c);
    return true;
}

bool Dialog::SetCell(int id, int row, int column, std::u16string_view text) {
    ControlState* c = impl_->Find(id);
    if (!c || row < 0 || column < 0 || static_cast<size_t>(row) >= c->rows.size() ||
        static_cast<size_t>(column) >= c->columns.size()) {
        return false;
    }
    c->rows[row][column] = text;
    impl_->Changed(*c);
    return true;
}

std::u16string Dialog::Cell(int id, int row, int column) const {
    const ControlState* c = impl_->Find(id);
    if (!c || row < 0 || column < 0 || static_cast<size_t>(row) >= c->rows.size() ||
        static_cast<size_t>(column) >= c->rows[row].size()) {
        return {};
    }
    return c->rows[row][column];
}

int Dialog::ColumnCount(int id) const {
    const ControlState* c = impl_->Find(id);
    return c ? static_cast<int>(c->columns.size()) : 0;
}

int Dialog::RowCount(int id) const {
    const ControlState* c = impl_->Find(id);
    return c ? static_cast<int>(c->rows.size()) : 0;
}

std::u16string Dialog::ColumnHeading(int id, int column) const {
    const ControlState* c = impl_->Find(id);
    if (!c || column < 0 || static_cast<size_t>(column) >= c->columns.size()) return {};
    return c->columns[column].heading;
}

int Dialog::ColumnWidth(int id, int column) const {
    const ControlState* c = impl_->Find(id);
    if (!c || column < 0 || static_cast<size_t>(column) >= c->columns.size()) return 0;
    return c->columns[column].width;
}

void Dialog::SetBackgroundColour(ColorRef colour) {
    impl_->background = colour;
    Window& w = *impl_->window;
    Rect r = w.ClientRect();
    if (r.Width() <= 0 || r.Height() <= 0) return;
    const uint32_t pixel = (static_cast<uint32_t>(RedOf(colour)) << 16) |
                           (static_cast<uint32_t>(GreenOf(colour)) << 8) | BlueOf(colour);
    std::vector<uint32_t> fill(static_cast<size_t>(r.Width()) * r.Height(), pixel);
    w.Present(fill.data(), r.Width(), r.Height(), r.Width() * 4);
}

void Dialog::SetControlColour(ControlClass kind, ColorRef colour) {
    for (ControlState& c : impl_->controls) {
        if (c.source.kind != kind) continue;
        c.coloured = true;
        c.colour = colour;
        impl_->Changed(c);
    }
}

}  // namespace dashview
