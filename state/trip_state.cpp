#include "state/trip_state.h"

#include <atomic>

namespace dashview {
namespace {

std::atomic<TripState*> current{nullptr};

}  // namespace

TripState::TripState() {
    current.store(this);
}

TripState::~TripState() {
    link.Close();
    TripState* self = this;
    current.compare_exchange_strong(self, nullptr);
}

TripState* TripState::Current() {
    return current.load();
}

}  // namespace dashview
