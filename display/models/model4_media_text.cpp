// Model 4: the layout of the media text block (the texts of the 0xA6 record).
#include "display/models/media_text_layout.h"

namespace dashview {

const MediaTextLayout kModel4MediaText = {};

}  // namespace dashview
