/*
 * Supplies the scripted initialisation result and shared banner records.
 */
#include "engine/platform/ScriptedAdSdk.hpp"

namespace engine {

void ScriptedAdSdk::finish_initialization(bool success, AdError error) {
    // Set before the event fires, so its handlers already see the new state.
    initialized_ = success;
    fire_initialized(success, error);
}

std::shared_ptr<BannerView> ScriptedAdSdk::create_banner(BannerSize size, BannerPosition position) {
    auto banner = std::make_shared<BannerView>(BannerView{size, position});
    banners_.push_back(banner);
    return banner;
}

} // namespace engine
