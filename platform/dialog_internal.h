#pragma once
// Inside platform/: the state of a dialog's controls, and the view that shows them (the Qt
// widgets; the local backend has none).
#include <memory>
#include <string>
#include <vector>

#include "platform/dialog.h"

namespace dashview {

struct ControlState {
    ControlTemplate source;
    Rect rect;  // pixels within the dialog
    std::u16string text;
    bool shown = true;
    bool enabled = true;
    bool checked = false;
    int progress = 0;
    int group = 0;  // radio buttons: the index of the control that starts the group
    struct Column {
        std::u16string heading;
        int width = 0;
        bool centred = false;
    };
    std::vector<Column> columns;
    std::vector<std::vector<std::u16string>> rows;  // rows[r][c]; every row has every column
    bool gridLines = false;
    bool header = true;
    bool headerEnabled = true;
    Bitmap bitmap;
    bool coloured = false;
    ColorRef colour = 0;
};

class DialogView {
  public:
    virtual ~DialogView() = default;
    virtual void Sync(const ControlState& control) = 0;  // state changed
    virtual void UpdateNow(const ControlState& control) = 0;
    virtual void RepaintAll() = 0;
    virtual void Focus(const ControlState& control) = 0;  // the keyboard focus moved there
};

struct Dialog::Impl {
    Dialog* self = nullptr;
    std::unique_ptr<Window> window;
    DialogBaseUnits base;
    std::vector<ControlState> controls;
    CommandHandler handler;
    std::unique_ptr<DialogView> view;
    ColorRef background = 0;
    std::u16string fontFace;
    int fontPointSize = 0;
    int defaultButton = 0;
    int cancelButton = 0;
    int focus = 0;  // id of the focused control, 0: none

    // Keyboard helpers (dialog.cpp).
    bool TakesFocus(const ControlState& control) const;
    bool IsTabStop(size_t index) const;
    int NextTabStop(int fromId, bool backwards) const;
    int NextInGroup(int fromId, bool backwards) const;

    ControlState* Find(int id);
    const ControlState* Find(int id) const;
    void Changed(const ControlState& control) {
        if (view) view->Sync(control);
    }
    // Sets one field of control id and shows it; false when there is no such control.
    template <typename Field, typename Value>
    bool Set(int id, Field ControlState::*field, const Value& value) {
        ControlState* c = Find(id);
        if (!c) return false;
        c->*field = value;
        Changed(*c);
        return true;
    }
    // One field of control id, or absent when there is no such control.
    template <typename Field>
    Field Get(int id, Field ControlState::*field, Field absent) const {
        const ControlState* c = Find(id);
        return c ? c->*field : absent;
    }
};

// The widgets of a dialog in the Qt backend; null in the local one.
std::unique_ptr<DialogView> MakeQtDialogView(Dialog::Impl& dialog);

}  // namespace dashview
