/*
 * Runs the ads' countdowns from begin_frame and turns their outcome into the events of the base
 * class. A kind's Loader counts down to loaded, show spends that and puts up the single panel_,
 * and close takes it down and starts the Loader again. Initialisation requests and interstitials
 * that could not be shown are only flagged, then answered in a later begin_frame.
 */
#include "engine/platform/HouseAdSdk.hpp"

#include "engine/platform/NetworkStatus.hpp"
#include "engine/scene/World.hpp"

namespace engine {

namespace {
// Frame deltas are 32-bit floats: 30 frames of 0.1 s must make 3 s.
constexpr float tolerance = 1e-4f;
} // namespace

void HouseAdSdk::Loader::advance(float seconds) {
    if (!seconds_to_load) return;
    *seconds_to_load -= seconds;
    if (*seconds_to_load > tolerance) return;
    seconds_to_load.reset();
    loaded = true;
}

HouseAdSdk::HouseAdSdk(std::vector<std::string> promotions, Timing timing)
    : promotions_(std::move(promotions)), timing_(timing) {}

void HouseAdSdk::initialize() {
    initialize_requested_ = true;
}

void HouseAdSdk::begin_frame(World& world) {
    const auto* network = world.system<NetworkStatus>();
    bool reachable = !network || network->reachable();
    float seconds = world.clock().unscaled_delta_time();
    // The loaders advance before initialisation finishes below, so a load time set in this frame
    // is not shortened by this frame's delta.
    if (reachable) {
        interstitial_.advance(seconds);
        rewarded_.advance(seconds);
    }
    if (panel_ && panel_->seconds_left > 0) {
        panel_->seconds_left -= seconds;
        if (panel_->seconds_left <= tolerance) panel_->seconds_left = 0;
        if (panel_->kind == PanelKind::Rewarded && panel_->seconds_left <= 0 && !reward_paid_) {
            // Set before firing, and panel_ is not read again after it in this frame, so a handler
            // may close the panel.
            reward_paid_ = true;
            fire_reward_paid();
        }
    }
    if (interstitial_failed_) {
        interstitial_failed_ = false;
        fire_interstitial_failed();
    }
    if (initialize_requested_ && !initialized_) finish_initialization(reachable);
}

void HouseAdSdk::finish_initialization(bool reachable) {
    // Dropped on failure too, so another initialize() is needed to try again.
    initialize_requested_ = false;
    if (!reachable) return fire_initialized(false, {1, "no network"});
    initialized_ = true;
    interstitial_.seconds_to_load = timing_.load_seconds;
    rewarded_.seconds_to_load = timing_.load_seconds;
    fire_initialized(true, {});
}

void HouseAdSdk::show_interstitial() {
    if (!show(PanelKind::Interstitial, interstitial_, timing_.interstitial_seconds))
        interstitial_failed_ = true;
}

bool HouseAdSdk::show(PanelKind kind, Loader& loader, float seconds) {
    if (!loader.loaded || panel_) return false;
    loader.loaded = false;
    // With three promotions the index runs 0, 1, 2, 0; the test for an empty list also avoids a
    // modulo by zero.
    std::string promotion =
        promotions_.empty() ? "" : promotions_[next_promotion_++ % promotions_.size()];
    panel_ = Panel{kind, std::move(promotion), seconds};
    reward_paid_ = false;
    return true;
}

bool HouseAdSdk::close() {
    if (!panel_ || !panel_->can_close()) return false;
    // The kind is copied because reset() destroys the panel. Panel and loader are settled before
    // the event fires, so a handler finds no panel up and may show the other kind at once.
    PanelKind kind = panel_->kind;
    panel_.reset();
    Loader& loader = kind == PanelKind::Interstitial ? interstitial_ : rewarded_;
    loader.seconds_to_load = timing_.load_seconds;
    if (kind == PanelKind::Interstitial) {
        fire_interstitial_closed();
    } else {
        fire_rewarded_closed();
    }
    return true;
}

std::shared_ptr<BannerView> HouseAdSdk::create_banner(BannerSize size, BannerPosition position) {
    auto banner = std::make_shared<BannerView>(BannerView{size, position});
    std::erase_if(banners_, [](const auto& old) { return old.expired(); });
    banners_.push_back(banner);
    return banner;
}

std::shared_ptr<BannerView> HouseAdSdk::banner() const {
    // Searched from the back, so the newest showing banner wins.
    for (auto it = banners_.rbegin(); it != banners_.rend(); ++it) {
        if (auto banner = it->lock(); banner && banner->showing()) return banner;
    }
    return nullptr;
}

} // namespace engine
