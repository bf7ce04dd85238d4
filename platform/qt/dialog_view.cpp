// The widgets of a dialog in the Qt backend: one per control, placed in pixels on the
// dialog's window and kept equal to the control's state.
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/bitmap_pixels.h"
#include "platform/dialog_internal.h"
#include "platform/qt/qt_window.h"

namespace dashview {
namespace {

QString ColourSheet(const char* widgetClass, ColorRef colour) {
    return QStringLiteral("%1 { background-color: #%2%3%4; }")
        .arg(QLatin1String(widgetClass))
        .arg(RedOf(colour), 2, 16, QLatin1Char('0'))
        .arg(GreenOf(colour), 2, 16, QLatin1Char('0'))
        .arg(BlueOf(colour), 2, 16, QLatin1Char('0'));
}

// The round or square mark of a radio button or check box grows with the dialog's font, so
// that it stays clearly visible beside a large caption (a touch screen's dialog).
QString IndicatorSheet(const char* widgetClass, const QFont& font) {
    const int side = std::max(13, font.pixelSize() + 3);
    return QStringLiteral("%1::indicator { width: %2px; height: %2px; }")
        .arg(QLatin1String(widgetClass))
        .arg(side);
}

// A style sheet is applied again only when it changed (applying one polishes the widget anew).
void SetSheet(QWidget* w, const QString& sheet) {
    if (w->styleSheet() != sheet) w->setStyleSheet(sheet);
}

// A radio button or check box takes a press anywhere in its rectangle, not only on its mark
// and caption: the rectangle is the touch target that the template gives it.
template <typename Button>
class WholeTarget : public Button {
  public:
    using Button::Button;

  protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

// The keys the dialog handles itself (dialog.h), taken before the widgets see them, and the
// focus that a click gives a control.
struct KeyRow {
    int qtKey;
    DialogKey key;
};
constexpr KeyRow kKeys[] = {
    {Qt::Key_Tab, DialogKey::Tab},     {Qt::Key_Backtab, DialogKey::BackTab},
    {Qt::Key_Left, DialogKey::Left},   {Qt::Key_Right, DialogKey::Right},
    {Qt::Key_Up, DialogKey::Up},       {Qt::Key_Down, DialogKey::Down},
    {Qt::Key_Space, DialogKey::Space}, {Qt::Key_Return, DialogKey::Enter},
    {Qt::Key_Enter, DialogKey::Enter}, {Qt::Key_Escape, DialogKey::Escape},
};

class KeyFilter : public QObject {
  public:
    explicit KeyFilter(Dialog::Impl& dialog) : dialog_(dialog) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            bool ok = false;
            const int id = watched->objectName().toInt(&ok);
            if (ok && dialog_.Find(id)) dialog_.focus = id;
            return false;
        }
        if (event->type() != QEvent::KeyPress) return false;
        auto* press = static_cast<QKeyEvent*>(event);
        const auto found = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const KeyRow& row) {
            return row.qtKey == press->key();
        });
        if (found == std::end(kKeys)) return false;
        DialogKey key = found->key;
        if (key == DialogKey::Tab && (press->modifiers() & Qt::ShiftModifier))
            key = DialogKey::BackTab;
        if (press->isAutoRepeat() && (key == DialogKey::Space || key == DialogKey::Enter))
            return true;  // one press, however long the key is held
        // What the dialog does not use (the arrows in a list view) stays the widget's.
        return dialog_.self->KeyPress(key);
    }

  private:
    Dialog::Impl& dialog_;
};

class QtDialogView : public DialogView {
  public:
    QtDialogView(Dialog::Impl& dialog, QWidget* parent)
        : dialog_(dialog), parent_(parent), keys_(dialog) {
        // (A filter that goes away is dropped by the widgets it watched.)
        parent->setFont(DialogTemplateFont(dialog.fontFace, dialog.fontPointSize));
        parent->installEventFilter(&keys_);
        for (const ControlState& c : dialog.controls) Make(c, parent);
        // The template's order is the stacking order, first control on top (a picture placed
        // last is the background), and the order of the Tab key.
        for (auto c = dialog.controls.rbegin(); c != dialog.controls.rend(); ++c)
            WidgetOf(*c)->raise();
        QWidget* previous = nullptr;
        for (const ControlState& c : dialog.controls) {
            QWidget* w = WidgetOf(c);
            if (w->focusPolicy() == Qt::NoFocus) continue;
            if (previous) QWidget::setTabOrder(previous, w);
            previous = w;
        }
        // Group boxes are frames behind the controls they hold.
        for (const ControlState& c : dialog.controls) {
            if (c.source.kind == ControlClass::GroupBox) WidgetOf(c)->lower();
        }
        for (const ControlState& c : dialog.controls) Sync(c);
        if (const ControlState* focused = dialog.Find(dialog.focus)) Focus(*focused);
    }

    void Sync(const ControlState& c) override {
        QWidget* w = WidgetOf(c);
        if (!w) return;
        w->setGeometry(c.rect.left, c.rect.top, c.rect.Width(), c.rect.Height());
        w->setVisible(c.shown);
        w->setEnabled(c.enabled);
        const QString text = ToQString(c.text);
        switch (c.source.kind) {
            case ControlClass::PushButton:
                static_cast<QPushButton*>(w)->setText(text);
                if (c.coloured) w->setStyleSheet(ColourSheet("QPushButton", c.colour));
                break;
            case ControlClass::StaticText:
                static_cast<QLabel*>(w)->setText(text);
                if (c.coloured) w->setStyleSheet(ColourSheet("QLabel", c.colour));
                break;
            case ControlClass::StaticBitmap: {
                auto* label = static_cast<QLabel*>(w);
                if (BitmapPixels* pixels = c.bitmap.Pixels()) {
                    label->setPixmap(QPixmap::fromImage(pixels->image));
                } else {
                    label->clear();
                }
                break;
            }
            case ControlClass::GroupBox:
                static_cast<QGroupBox*>(w)->setTitle(text);
                break;
            case ControlClass::AutoRadioButton:
                static_cast<QRadioButton*>(w)->setText(text);
                static_cast<QRadioButton*>(w)->setChecked(c.checked);
                SetSheet(w, IndicatorSheet("QRadioButton", parent_->font()) +
                                (c.coloured ? ColourSheet("QRadioButton", c.colour) : QString()));
                break;
            case ControlClass::AutoCheckBox:
                static_cast<QCheckBox*>(w)->setText(text);
                static_cast<QCheckBox*>(w)->setChecked(c.checked);
                SetSheet(w, IndicatorSheet("QCheckBox", parent_->font()) +
                                (c.coloured ? ColourSheet("QCheckBox", c.colour) : QString()));
                break;
            case ControlClass::ListView:
                SyncList(static_cast<QTableWidget*>(w), c);
                break;
            case ControlClass::ProgressBar:
                static_cast<QProgressBar*>(w)->setValue(c.progress);
                break;
        }
    }

    void UpdateNow(const ControlState& c) override {
        if (QWidget* w = WidgetOf(c)) w->repaint();
    }

    void Focus(const ControlState& c) override {
        if (QWidget* w = WidgetOf(c)) w->setFocus(Qt::TabFocusReason);
    }

    void RepaintAll() override { parent_->repaint(); }

  private:
    // By the control's place in the template: several controls may share an id (the frames
    // and labels of id -1).
    QWidget* WidgetOf(const ControlState& c) const {
        const auto index = static_cast<size_t>(&c - dialog_.controls.data());
        return index < widgets_.size() ? widgets_[index] : nullptr;
    }

    void Make(const ControlState& c, QWidget* parent) {
        const int id = c.source.id;
        QWidget* w = nullptr;
        switch (c.source.kind) {
            case ControlClass::PushButton: {
                auto* button = new QPushButton(parent);
                // Enter presses the focused button as Space does (the window is no QDialog,
                // where that is the default).
                button->setAutoDefault(true);
                QObject::connect(button, &QPushButton::clicked, [this, id] { Clicked(id); });
                w = button;
                break;
            }
            case ControlClass::StaticText: {
                auto* label = new QLabel(parent);
                label->setTextFormat(Qt::PlainText);
                label->setWordWrap(true);
                Qt::Alignment align = Qt::AlignTop;
                align |= (c.source.style & kStyleCentered) ? Qt::AlignHCenter : Qt::AlignLeft;
                label->setAlignment(align);
                if (c.source.style & kStyleSunken)
                    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
                w = label;
                break;
            }
            case ControlClass::StaticBitmap: {
                auto* label = new QLabel(parent);
                label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                w = label;
                break;
            }
            case ControlClass::GroupBox:
                w = new QGroupBox(parent);
                break;
            case ControlClass::AutoRadioButton: {
                auto* radio = new WholeTarget<QRadioButton>(parent);
                // The group rule is the dialog's own (checking one clears the others).
                radio->setAutoExclusive(false);
                QObject::connect(radio, &QRadioButton::clicked, [this, id] { Clicked(id); });
                w = radio;
                break;
            }
            case ControlClass::AutoCheckBox: {
                auto* box = new WholeTarget<QCheckBox>(parent);
                QObject::connect(box, &QCheckBox::clicked, [this, id] { Clicked(id); });
                w = box;
                break;
            }
            case ControlClass::ListView: {
                auto* table = new QTableWidget(parent);
                table->verticalHeader()->hide();
                table->setEditTriggers(QAbstractItemView::NoEditTriggers);
                table->setSelectionBehavior(QAbstractItemView::SelectRows);
                if (!(c.source.style & kStyleBorder)) table->setFrameShape(QFrame::NoFrame);
                w = table;
                break;
            }
            case ControlClass::ProgressBar: {
                auto* bar = new QProgressBar(parent);
                bar->setRange(0, 100);
                bar->setTextVisible(false);
                w = bar;
                break;
            }
        }
        w->setObjectName(QString::number(id));  // how tests and tools find a control's widget
        w->installEventFilter(&keys_);
        widgets_.push_back(w);
    }

    void SyncList(QTableWidget* table, const ControlState& c) {
        table->setShowGrid(c.gridLines);
        table->horizontalHeader()->setVisible(c.header);
        table->horizontalHeader()->setEnabled(c.headerEnabled);
        table->horizontalHeader()->setSectionsClickable(c.headerEnabled);
        table->setColumnCount(static_cast<int>(c.columns.size()));
        table->setRowCount(static_cast<int>(c.rows.size()));
        for (size_t col = 0; col < c.columns.size(); ++col) {
            const auto& column = c.columns[col];
            auto* head = new QTableWidgetItem(ToQString(column.heading));
            head->setTextAlignment(column.centred ? Qt::AlignCenter
                                                  : Qt::AlignLeft | Qt::AlignVCenter);
            table->setHorizontalHeaderItem(static_cast<int>(col), head);
            table->setColumnWidth(static_cast<int>(col), column.width);
            for (size_t row = 0; row < c.rows.size(); ++row) {
                QString text = col < c.rows[row].size() ? ToQString(c.rows[row][col]) : QString();
                auto* item = new QTableWidgetItem(text);
                item->setTextAlignment(column.centred ? Qt::AlignCenter
                                                      : Qt::AlignLeft | Qt::AlignVCenter);
                table->setItem(static_cast<int>(row), static_cast<int>(col), item);
            }
        }
    }

    void Clicked(int id) {
        // The model decides; the widget is then set to what it says.
        dialog_.self->Click(id);
        if (const ControlState* c = dialog_.Find(id)) Sync(*c);
    }

    Dialog::Impl& dialog_;
    QWidget* parent_;
    KeyFilter keys_;
    // Children of the dialog's window, deleted with it; one per control, in template order.
    std::vector<QWidget*> widgets_;
};

}  // namespace

std::unique_ptr<DialogView> MakeQtDialogView(Dialog::Impl& dialog) {
    QWidget* parent = NativeWidget(*dialog.window);
    if (!parent) return nullptr;
    return std::make_unique<QtDialogView>(dialog, parent);
}

}  // namespace dashview
