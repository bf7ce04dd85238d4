#include "display/models/model_profile.h"

namespace dashview {

const ModelProfile* ProfileFor(uint8_t model) {
    for (const ModelProfile* profile : {&kModel4Profile, &kModel6Profile, &kModel8Profile})
        if (profile->model == model) return profile;
    return nullptr;
}

}  // namespace dashview
