#include "display/screens/radio_frequency.h"

#include "platform/wide_format.h"

namespace dashview {

RadioFrequencyDigits ReadRadioFrequency(const TripState& state) {
    const uint8_t high = PayloadOf(state, kRecordRadio, 2);
    const uint8_t low = PayloadOf(state, kRecordRadio, 3);
    return {high >> 4, high & 0x0F, low >> 4, low & 0x0F};
}

void FormatRadioFrequency(const TripState& state, char16_t* text, size_t capacity) {
    if (capacity == 0) return;
    text[0] = 0;
    const RadioFrequencyDigits d = ReadRadioFrequency(state);
    if (IsFmSource(state.audioSource))
        FormatWide(text, capacity, u"%d.%d", d.thousands * 100 + d.hundreds * 10 + d.tens, d.units);
    else if (state.audioSource == kSourceAm)
        FormatWide(text, capacity, u"%d",
                   d.thousands * 1000 + d.hundreds * 100 + d.tens * 10 + d.units);
}

}  // namespace dashview
