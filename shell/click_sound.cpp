#include "shell/click_sound.h"

#include "platform/sound.h"

namespace dashview {

constexpr uint16_t kClickSoundId = 143;

void playClickSound(const Module& resourceInstance) {
    std::optional<Resource> wave = resourceInstance.FindResource(kClickSoundId, kResourceWave);
    if (!wave || wave->data == nullptr) return;
    PlaySoundAsync(std::span<const uint8_t>(wave->data, wave->size));
}

}  // namespace dashview
