#pragma once
// Platform-internal: what a Font handle holds.
#include <QFont>
#include <string>

#include "platform/font.h"

namespace dashview {

struct FontData {
    FontRequest request;
    QFont font;  // em size in pixels, the face and the Korean fallback
    int cellHeight = 0;
    int ascent = 0;
    std::string file;
    int tag = 0;
};

// What a face name resolved to: the family registered for it and the face's metrics.
struct ResolvedFace {
    QString family;
    std::string file;  // empty: the system's choice
    double unitsPerEm = 2048;
    double winAscent = 0;  // font units
    double winDescent = 0;
};
const ResolvedFace& ResolveFace(std::u16string_view face);
// The family of the Korean face every font falls back to.
QString HangulFallbackFamily();

}  // namespace dashview
