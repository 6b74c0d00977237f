/*
 * Runs the handlers subscribed to an ad event in the order they were added; one added during an
 * event first runs at the next.
 */
#include "engine/platform/AdSdk.hpp"

namespace engine {

// Copies, because a handler may subscribe another.

namespace {

void fire(const std::vector<AdSdk::Handler>& subscribed) {
    // Looping over the member itself would leave dangling iterators if a handler's subscription
    // made the vector reallocate.
    std::vector<AdSdk::Handler> handlers = subscribed;
    for (const auto& handler : handlers)
        handler();
}

} // namespace

void AdSdk::fire_initialized(bool success, const AdError& error) {
    std::vector<InitializedHandler> handlers = initialized_handlers_;
    for (const auto& handler : handlers)
        handler(success, error);
}

void AdSdk::fire_reward_paid() {
    fire(reward_handlers_);
}

void AdSdk::fire_interstitial_closed() {
    fire(closed_handlers_);
}

void AdSdk::fire_interstitial_failed() {
    fire(failed_handlers_);
}

void AdSdk::fire_rewarded_closed() {
    fire(rewarded_closed_handlers_);
}

} // namespace engine
