#pragma once
// The legibility and layout checks (legibility.h, layout.h) for a dialog built from a template
// on the Qt backend, where the widgets draw the texts: the dialog is rendered offscreen as it
// is, then again with one control's text taken away. The pixels that differ are that text's
// ink; the second rendering is its ground. The text's colour is the ink pixel farthest in
// luminance from the ground's mean (a glyph's fully covered pixel).
//
// A group box's caption interrupts its frame, which runs on without the caption: for a group
// box only the contrast is checked. Controls that share an id (the template's -1) cannot be
// reached one by one and are passed over.
//
// The controls and the pictures under them: with a control hidden, what shows in its rectangle
// must be plain (nothing of a picture drawn where a control lies), and a static text's own
// ground must be the same surface as the picture under it (no box of another colour).
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/qt/qt_window.h"
#include "platform/wide_format.h"
#include "support/layout.h"
#include "support/legibility.h"

namespace dashview::testing {

inline QImage RenderDialog(Dialog& dialog) {
    QWidget* widget = NativeWidget(dialog.GetWindow());
    if (widget == nullptr) return {};
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The luminance spread (as a contrast ratio) and the mean luminance of image within r.
struct Spread {
    double ratio = 1;
    double mean = 0;
};
inline Spread SpreadIn(const QImage& image, const Rect& r) {
    double least = 2, most = -1, sum = 0;
    int count = 0;
    for (int y = std::max(0, r.top); y < std::min(image.height(), r.bottom); ++y)
        for (int x = std::max(0, r.left); x < std::min(image.width(), r.right); ++x) {
            const QRgb p = image.pixel(x, y);
            const double l =
                Luminance(Rgb(static_cast<uint8_t>(qRed(p)), static_cast<uint8_t>(qGreen(p)),
                              static_cast<uint8_t>(qBlue(p))));
            least = std::min(least, l);
            most = std::max(most, l);
            sum += l;
            ++count;
        }
    if (count == 0) return {};
    return {ContrastRatio(least, most), sum / count};
}

inline bool Addressable(const DialogTemplate& dialogTemplate, int id) {
    return std::count_if(dialogTemplate.controls.begin(), dialogTemplate.controls.end(),
                         [&](const ControlTemplate& c) { return c.id == id; }) == 1;
}

inline ColorRef ColourAt(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return Rgb(static_cast<uint8_t>(qRed(p)), static_cast<uint8_t>(qGreen(p)),
               static_cast<uint8_t>(qBlue(p)));
}

// Every shown control of the template with a text: legible on its ground and laid out on a
// plain one. `what` names the dialog's state in failures.
inline void ExpectDialogTextsChecked(Dialog& dialog, const DialogTemplate& dialogTemplate,
                                     const std::string& what) {
    const QImage shown = RenderDialog(dialog);
    ASSERT_FALSE(shown.isNull()) << what << ": the dialog has no window to render";
    if (const char* keep = std::getenv("DASHVIEW_DIALOG_RENDERS"))
        shown.save(QString::fromUtf8(keep) + "/" + QString::fromStdString(what) + ".png");
    for (const ControlTemplate& control : dialogTemplate.controls) {
        // A disabled control's text has no contrast requirement (WCAG 1.4.3: inactive
        // components).
        if (control.kind == ControlClass::StaticBitmap || control.kind == ControlClass::ListView ||
            control.kind == ControlClass::ProgressBar || !Addressable(dialogTemplate, control.id) ||
            !dialog.IsShown(control.id) || !dialog.IsEnabled(control.id))
            continue;
        const std::u16string text = dialog.Text(control.id);
        if (text.empty()) continue;
        const std::string name =
            what + ": control " + std::to_string(control.id) + " \"" + Utf16ToUtf8(text) + "\"";
        EXPECT_TRUE(dialog.SetText(control.id, u""));
        const QImage ground = RenderDialog(dialog);
        EXPECT_TRUE(dialog.SetText(control.id, text));
        if (ground.size() != shown.size()) {
            ADD_FAILURE() << name << ": the dialog changed its size without the text";
            continue;
        }
        // The ink: pixels within the control (and its focus frame) that the text changes
        // clearly (a quarter of the way or more).
        const Rect place = dialog.ControlRect(control.id);
        std::vector<std::pair<int, int>> ink;
        Rect box{shown.width(), shown.height(), 0, 0};
        for (int y = std::max(0, place.top - 2); y < std::min(shown.height(), place.bottom + 2);
             ++y)
            for (int x = std::max(0, place.left - 2); x < std::min(shown.width(), place.right + 2);
                 ++x) {
                const QRgb a = shown.pixel(x, y), b = ground.pixel(x, y);
                const int change =
                    std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
                if (change < 64) continue;
                ink.emplace_back(x, y);
                box = Rect{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                           std::max(box.bottom, y + 1)};
            }
        if (ink.empty()) {
            ADD_FAILURE() << name << ": its text draws no ink";
            continue;
        }
        std::vector<ColorRef> under;
        double sum = 0;
        for (const auto& [x, y] : ink) {
            under.push_back(ColourAt(ground, x, y));
            sum += Luminance(under.back());
        }
        const double groundMean = sum / static_cast<double>(under.size());
        ColorRef colour = 0;
        double farthest = -1;
        for (const auto& [x, y] : ink) {
            const ColorRef c = ColourAt(shown, x, y);
            const double distance = std::abs(Luminance(c) - groundMean);
            if (distance > farthest) {
                farthest = distance;
                colour = c;
            }
        }
        const TextContrast contrast = ContrastOver(colour, under);
        EXPECT_GE(std::min(contrast.toMean, contrast.toMost), kLeastContrast)
            << name << ": contrast " << contrast.toMean << " to the ground's mean, "
            << contrast.toMost << " to 95% of its pixels";
        if (control.kind == ControlClass::GroupBox) continue;
        EXPECT_LE(
            SpreadIn(ground, Rect{box.left - 1, box.top - 1, box.right + 1, box.bottom + 1}).ratio,
            kPlainSpread)
            << name << ": the ground under its ink (" << box.left << "," << box.top << " to "
            << box.right << "," << box.bottom << ") is not plain";
    }
}

// Every shown control but the pictures and the group boxes (which hold other controls) lies on
// a plain part of what is under it; a static text's ground is the surface under it.
inline void ExpectControlsOnPlainGround(Dialog& dialog, const DialogTemplate& dialogTemplate,
                                        const std::string& what) {
    for (const ControlTemplate& control : dialogTemplate.controls) {
        if (control.kind == ControlClass::StaticBitmap || control.kind == ControlClass::GroupBox ||
            !Addressable(dialogTemplate, control.id) || !dialog.IsShown(control.id))
            continue;
        const Rect r = dialog.ControlRect(control.id);
        const std::string name = what + ": control " + std::to_string(control.id) + " at " +
                                 std::to_string(r.left) + "," + std::to_string(r.top) + " (" +
                                 std::to_string(r.Width()) + "x" + std::to_string(r.Height()) + ")";
        const std::u16string text = dialog.Text(control.id);
        EXPECT_TRUE(dialog.SetText(control.id, u""));
        const QImage own = RenderDialog(dialog);
        EXPECT_TRUE(dialog.ShowControl(control.id, false));
        const QImage under = RenderDialog(dialog);
        EXPECT_TRUE(dialog.ShowControl(control.id, true));
        EXPECT_TRUE(dialog.SetText(control.id, text));
        const Spread beneath = SpreadIn(under, r);
        EXPECT_LE(beneath.ratio, kPlainSpread) << name << ": what lies under it is not plain";
        if (control.kind != ControlClass::StaticText) continue;
        EXPECT_LE(ContrastRatio(SpreadIn(own, r).mean, beneath.mean), kPlainSpread)
            << name << ": its ground is a box of another colour than the picture under it";
    }
}

}  // namespace dashview::testing
