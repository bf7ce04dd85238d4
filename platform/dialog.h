#pragma once
// Dialogs built from templates: a table of controls (id, class, caption, position and size in
// dialog units, style), run modally in a top-level window. Code reaches the controls by id.
//
// Dialog units become pixels from the template's font, as on the original platform: the
// horizontal base unit is the font's average width of the 52 Latin letters, the vertical one
// its height; x pixels = x * base / 4, y pixels = y * height / 8.
//
// In the Qt backend every control is a real widget, in the template's font (with the Korean
// face as its fallback); in the local backend the controls are the same state without widgets.
// Click() is the user's press in both (the widgets call it too), KeyPress() the user's key.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bitmap.h"
#include "platform/gdi_types.h"
#include "platform/window.h"

namespace dashview {

enum class ControlClass {
    PushButton,
    StaticText,
    StaticBitmap,
    GroupBox,
    AutoRadioButton,  // radio buttons of one group: checking one clears the others
    AutoCheckBox,     // a click toggles it
    ListView,         // report view: columns and rows of texts
    ProgressBar,      // 0..100
};

// Control styles.
constexpr uint32_t kStyleCentered = 1u << 0;   // static text: centred
constexpr uint32_t kStyleSunken = 1u << 1;     // static text: sunken edge
constexpr uint32_t kStyleBorder = 1u << 2;     // list view: a border
constexpr uint32_t kStyleGridLines = 1u << 3;  // list view: grid lines
constexpr uint32_t kStyleNoHeader = 1u << 4;   // list view: no column header
constexpr uint32_t kStyleHidden = 1u << 5;     // not shown at first
constexpr uint32_t kStyleDisabled = 1u << 6;   // disabled at first
constexpr uint32_t kStyleGroup = 1u << 7;      // radio button: starts a new group

struct ControlTemplate {
    int id = 0;
    ControlClass kind = ControlClass::StaticText;
    std::u16string caption;
    int x = 0, y = 0, width = 0, height = 0;  // dialog units
    uint32_t style = 0;
};

struct DialogTemplate {
    std::u16string title;
    int width = 0, height = 0;  // dialog units
    std::u16string fontFace = u"System";
    int fontPointSize = 10;
    bool topmost = false;
    bool framed = true;  // a caption bar
    std::vector<ControlTemplate> controls;
    int defaultButton = 0;  // Enter presses it where the focus is on no push button; 0: none
    int cancelButton = 0;   // Escape presses it; 0: none
};

// The keys a dialog handles itself.
enum class DialogKey { Tab, BackTab, Left, Right, Up, Down, Space, Enter, Escape };

// The pixel size of one dialog-unit base (see above) for a font.
struct DialogBaseUnits {
    int x = 0;  // average character width
    int y = 0;  // character height
};
DialogBaseUnits BaseUnitsOf(std::u16string_view face, int pointSize);

class Dialog {
  public:
    // The dialog's window is created hidden, centred on the screen. Null when the window
    // system is not running.
    static std::unique_ptr<Dialog> Create(const DialogTemplate& dialogTemplate);
    ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    Window& GetWindow();
    DialogBaseUnits BaseUnits() const;
    Rect ToPixels(int x, int y, int width, int height) const;  // dialog units to pixels

    // Shows the dialog, brings it to the foreground (the keyboard goes to its first control
    // in Tab order) and runs it until EndDialog; returns EndDialog's result (-1 when its window
    // was destroyed).
    int RunModal();
    void EndDialog(int result);

    // A button pressed or a check box or radio button clicked: called with the control's id
    // after its state has changed.
    using CommandHandler = std::function<void(Dialog& dialog, int id)>;
    void SetCommandHandler(CommandHandler handler);
    // The user's click on a control (disabled or hidden controls take none). False when no
    // control has that id.
    bool Click(int id);

    // Keyboard, as a dialog manager does it. Tab and BackTab move the focus between the tab
    // stops: every shown and enabled push button, check box and list view, and each group of
    // radio buttons as one stop (its checked button, else its first). The arrows move within
    // the focused radio group, wrapping, and check the button they reach (Up and Left go back).
    // Space presses the focused button; Enter the focused push button, else the default
    // button; Escape the cancel button. True when the key did something.
    bool KeyPress(DialogKey key);
    // The control with the keyboard focus (0: none; at first the first tab stop).
    int FocusedControl() const;
    // Gives a control the focus (the user's click does too); false for a control that cannot
    // take it.
    bool SetFocus(int id);

    // Controls by id; false (or empty) for an id the template does not have.
    bool HasControl(int id) const;
    bool SetText(int id, std::u16string_view text);
    std::u16string Text(int id) const;
    bool ShowControl(int id, bool shown);
    bool IsShown(int id) const;
    bool EnableControl(int id, bool enabled);
    bool IsEnabled(int id) const;
    bool SetCheck(int id, bool checked);  // a radio button clears the others of its group
    bool IsChecked(int id) const;
    bool SetProgress(int id, int percent);  // kept within 0..100
    int Progress(int id) const;
    bool MoveControl(int id, const Rect& pixels);
    Rect ControlRect(int id) const;  // pixels within the dialog
    bool SetBitmap(int id, const Bitmap& bitmap);
    // Draws the control again at once (a long step on the UI thread still shows progress).
    void UpdateNow(int id);
    // Draws the whole dialog again at once: its window's paint, then every control.
    void RepaintNow();

    // List views.
    bool SetGridLines(int id, bool on);
    bool ShowHeader(int id, bool shown);
    bool EnableHeader(int id, bool enabled);  // a disabled header takes no clicks
    bool IsHeaderEnabled(int id) const;
    bool InsertColumn(int id, int column, std::u16string_view heading, int widthPixels,
                      bool centred);
    bool InsertRow(int id, int row, std::u16string_view text);
    bool SetCell(int id, int row, int column, std::u16string_view text);
    std::u16string Cell(int id, int row, int column) const;
    int ColumnCount(int id) const;
    int RowCount(int id) const;
    std::u16string ColumnHeading(int id, int column) const;
    int ColumnWidth(int id, int column) const;

    // Colours: the dialog's background, and the background of every control of a class
    // (its text then drawn on it without a background of its own).
    void SetBackgroundColour(ColorRef colour);
    void SetControlColour(ControlClass kind, ColorRef colour);

    struct Impl;

  private:
    explicit Dialog(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace dashview
