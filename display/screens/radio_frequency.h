#pragma once
// The frequency of the radio record (0xA9) as the screens read and write it: payload bytes 2
// and 3 hold four BCD digits, FM in tenths of a MHz (1079: 107.9) and AM in kHz (1611).
#include <cstddef>

#include "state/trip_state.h"

namespace dashview {

struct RadioFrequencyDigits {
    int thousands, hundreds, tens, units;
};

RadioFrequencyDigits ReadRadioFrequency(const TripState& state);

// FM "%d.%d" (107.9), AM "%d" (1611); an empty text for any other current source.
void FormatRadioFrequency(const TripState& state, char16_t* text, size_t capacity);

}  // namespace dashview
