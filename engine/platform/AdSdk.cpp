#include "engine/platform/AdSdk.hpp"

namespace engine {

// Copies, because a handler may subscribe another.

void AdSdk::fire_initialized(bool success, const AdError& error) {
    std::vector<InitializedHandler> handlers = initialized_handlers_;
    for (const auto& handler : handlers)
        handler(success, error);
}

void AdSdk::fire_reward_paid() {
    std::vector<Handler> handlers = reward_handlers_;
    for (const auto& handler : handlers)
        handler();
}

void AdSdk::fire_interstitial_closed() {
    std::vector<Handler> handlers = closed_handlers_;
    for (const auto& handler : handlers)
        handler();
}

} // namespace engine
