#pragma once
// Draws the picture that a manifest row names, antialiased, into a transparent image of the
// row's size. Pictures are either surfaces (grounds and panels that texts are drawn on) or
// symbols (icons, badges, digits, bars) that sit on a surface.
#include <QImage>
#include <string>

#include "art_kit.h"
#include "manifest.h"

namespace bitmaps {

struct ArtContext {
    const Manifest& manifest;
    const Theme& theme;
    const Fonts& fonts;
    const Assets& assets;
};

// False with a message for an unknown picture, bad arguments or a designer file that cannot be
// read or does not fit the slot.
bool DrawArt(const BitmapRow& row, const ArtContext& context, QImage* out, std::string* error);

// The colour the row's picture sits on: its edges are blended against it.
QColor Backdrop(const BitmapRow& row, const ArtContext& context);

// The value of an argument "key=value" of the row; fallback when absent.
std::string Argument(const BitmapRow& row, const std::string& key, const std::string& fallback);
bool HasWord(const BitmapRow& row, const std::string& word);
// "body=X,Y,W,H": where a panel's body lies in its picture (the rest transparent); the whole
// picture without it. For a panel that must stay inside a smaller one drawn over it later.
QRectF PanelBody(const BitmapRow& row);

// Surfaces (art_surfaces.cpp).
// bar: the height of the top bar (source icon, clock, status).
void DrawBackground(QPainter& p, const QRectF& screen, const Theme& theme, double bar = 62);
void DrawStrip(QPainter& p, const QRectF& area, const Theme& theme);
void DrawPanel(QPainter& p, const QRectF& area, const Theme& theme, double headerHeight,
               const QColor& headerColour = QColor());
void DrawPlate(QPainter& p, const QRectF& area, const Theme& theme, bool lit, bool light = false);
void DrawTracks(QPainter& p, const std::string& tracks, const Theme& theme);
// The rows of a panel's horizontal tracks: with names false the band of row `lit` (1 for the
// first track; 0 for none), with names true each row's name ("A|B|C") left of its track.
void DrawTrackRows(QPainter& p, const QRectF& area, const std::string& tracks,
                   const std::string& names, int lit, const ArtContext& context, bool drawNames);
void DrawBand(QPainter& p, const QRectF& area, const Theme& theme);
void DrawButton(QPainter& p, const QRectF& area, const Theme& theme, bool lit);
// from, to: the mark's ends (to <= from: the whole width, a little in from the sides).
void DrawUnderline(QPainter& p, const QRectF& area, const Theme& theme, bool lit, double from = 0,
                   double to = 0);
void DrawRule(QPainter& p, const QRectF& area, const Theme& theme);
bool DrawGrid(QPainter& p, const BitmapRow& row, const ArtContext& context, std::string* error);
void DrawItem(QPainter& p, const BitmapRow& row, const ArtContext& context, bool selected);

// Symbols (art_symbols.cpp).
bool DrawIcon(QPainter& p, const BitmapRow& row, const ArtContext& context, std::string* error);
void DrawBadge(QPainter& p, const BitmapRow& row, const ArtContext& context);
bool DrawDisc(QPainter& p, const BitmapRow& row, const ArtContext& context, std::string* error);
bool DrawFan(QPainter& p, const BitmapRow& row, const ArtContext& context, std::string* error);
bool DrawBars(QPainter& p, const BitmapRow& row, const ArtContext& context, std::string* error);
bool DrawAirflow(QPainter& p, const BitmapRow& row, const ArtContext& context, std::string* error);
void DrawKnob(QPainter& p, const BitmapRow& row, const ArtContext& context);
bool DrawDigits(QPainter& p, const BitmapRow& row, const ArtContext& context, std::string* error);
void DrawText(QPainter& p, const BitmapRow& row, const ArtContext& context);
bool DrawHero(QPainter& p, const BitmapRow& row, const ArtContext& context, std::string* error);
bool DrawBanner(QPainter& p, const BitmapRow& row, const ArtContext& context, std::string* error);

}  // namespace bitmaps
