// The widgets of a dialog in the Qt backend: one per control, placed in pixels on the
// dialog's window and kept equal to the control's state.
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <map>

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

class QtDialogView : public DialogView {
  public:
    QtDialogView(Dialog::Impl& dialog, QWidget* parent) : dialog_(dialog), parent_(parent) {
        for (const ControlState& c : dialog.controls) Make(c, parent);
        // The template's order is the stacking order, first control on top (a picture placed
        // last is the background), and the order of the Tab key.
        for (auto c = dialog.controls.rbegin(); c != dialog.controls.rend(); ++c)
            widgets_[c->source.id]->raise();
        QWidget* previous = nullptr;
        for (const ControlState& c : dialog.controls) {
            QWidget* w = widgets_[c.source.id];
            if (w->focusPolicy() == Qt::NoFocus) continue;
            if (previous) QWidget::setTabOrder(previous, w);
            previous = w;
        }
        // Group boxes are frames behind the controls they hold.
        for (const ControlState& c : dialog.controls) {
            if (c.source.kind == ControlClass::GroupBox) widgets_[c.source.id]->lower();
        }
        for (const ControlState& c : dialog.controls) Sync(c);
    }

    void Sync(const ControlState& c) override {
        auto found = widgets_.find(c.source.id);
        if (found == widgets_.end()) return;
        QWidget* w = found->second;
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
                if (c.coloured) w->setStyleSheet(ColourSheet("QRadioButton", c.colour));
                break;
            case ControlClass::AutoCheckBox:
                static_cast<QCheckBox*>(w)->setText(text);
                static_cast<QCheckBox*>(w)->setChecked(c.checked);
                if (c.coloured) w->setStyleSheet(ColourSheet("QCheckBox", c.colour));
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
        auto found = widgets_.find(c.source.id);
        if (found != widgets_.end()) found->second->repaint();
    }

    void RepaintAll() override { parent_->repaint(); }

  private:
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
                auto* radio = new QRadioButton(parent);
                // The group rule is the dialog's own (checking one clears the others).
                radio->setAutoExclusive(false);
                QObject::connect(radio, &QRadioButton::clicked, [this, id] { Clicked(id); });
                w = radio;
                break;
            }
            case ControlClass::AutoCheckBox: {
                auto* box = new QCheckBox(parent);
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
        widgets_[id] = w;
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
    std::map<int, QWidget*> widgets_;  // children of the dialog's window, deleted with it
};

}  // namespace

std::unique_ptr<DialogView> MakeQtDialogView(Dialog::Impl& dialog) {
    QWidget* parent = NativeWidget(*dialog.window);
    if (!parent) return nullptr;
    return std::make_unique<QtDialogView>(dialog, parent);
}

}  // namespace dashview
