#include "display/hangul_code_table.h"

namespace dashview {

uint16_t LookupHangulCode(uint16_t code) {
    for (uint16_t i = 0; HangulCodeTable[i].code != kHangulTableEnd; ++i) {
        if (HangulCodeTable[i].code == code) return i;
    }
    return kHangulCodeNotFound;
}

}  // namespace dashview
