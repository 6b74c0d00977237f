/*
 * Links the game's flow to the advertising SDK. Once the SDK reports success, the hangar's banner
 * is created and the closed, failed and reward listeners are registered. An interstitial, or a
 * rewarded advertisement outside the hangar, stops the game clock until a listener restarts it.
 * The flag `galaxy` carries the choice between continuing the mission and loading the next scene
 * from the request to the interstitial's listener; with no interstitial loaded, that step is taken
 * at once.
 */
#include "game/ads/AdMob.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/SceneManager.hpp"
#include "engine/scene/World.hpp"
#include "game/hangar/Angar.hpp"
#include "game/mission/AirplanController.hpp"
#include "game/state/DataBase.hpp"
#include "game/state/Lookup.hpp"
#include "game/state/SceneContract.hpp"

namespace game {

// Skips controllers that are stepping aside, since a destroyed one can still be found until the
// frame ends.
AdMob* AdMob::of(const engine::World& world) {
    for (AdMob* admob : world.find_objects_of_type<AdMob>()) {
        if (!admob->stepping_aside_) return admob;
    }
    return nullptr;
}

void AdMob::awake() {
    // A scene that carries a controller of its own, loaded after another kept
    // one, would pile controllers up, each with its own subscriptions.
    AdMob* kept = of(world());
    // The search can return this very controller, which must not remove itself.
    if (kept && kept != this) {
        stepping_aside_ = true;
        world().destroy(object());
        return;
    }
    if (auto* scenes = world().system<engine::SceneManager>()) scenes->keep_across_loads(object());
}

void AdMob::start() {
    // A newcomer's object lasts until the frame ends, so start must not let it subscribe or touch
    // the button.
    if (stepping_aside_) return;
    hangar_steps();
    // Subscribing comes before initialize(), so even a result reported immediately finds its
    // listener.
    subscribe_initialization();
    if (engine::AdSdk* ads = sdk()) ads->set_configuration({.privacy_dialog = true});
    if (!DataBase::initialized) {
        DataBase::initialized = true;
        if (engine::AdSdk* ads = sdk()) ads->initialize();
    }
}

void AdMob::scene_loaded(const std::string& scene_name) {
    if (scene_name == scene::Menu) hangar_steps();
}

void AdMob::hangar_steps() {
    stop_all_sequences();
    if (!in_menu()) return;
    engine::Object* button = world().find(name::getMoreRocket);
    rewardButton = button ? button->get_component<engine::Button>() : nullptr;
    if (rewardButton) {
        rewardButton->on_click.add_listener([self = engine::Ref<AdMob>(this)] {
            if (self) self->UserChoseToWatchAd();
        });
    }
    // Must be set before the sequence starts: with `check` still false from an earlier visit, the
    // first pass would enable the button without waiting.
    check = true;
    start_sequence(CheckRewardLoaded());
}

void AdMob::subscribe_initialization() {
    engine::AdSdk* ads = sdk();
    if (!ads) return;
    ads->on_initialized([self = engine::Ref<AdMob>(this)](bool success, const engine::AdError&) {
        if (self) self->on_initialized(success);
    });
}

void AdMob::on_initialized(bool success) {
    if (!success) return;
    // Only the banner depends on the scene; the other listeners are needed in missions too.
    if (in_menu()) InitializeBannerAds();
    InitializeInterstitialAds();
    InitializeRewardedAds();
}

void AdMob::InitializeBannerAds() {
    engine::AdSdk* ads = sdk();
    if (!ads) return;
    if (bannerAdView) ads->destroy_banner(*bannerAdView);
    bannerAdView =
        ads->create_banner(engine::BannerSize::Standard, engine::BannerPosition::TopCentre);
    ads->load_banner(*bannerAdView);
}

void AdMob::DestroyBaner() {
    engine::AdSdk* ads = sdk();
    if (!bannerAdView || !ads) return;
    ads->destroy_banner(*bannerAdView);
    // Clearing the pointer makes a second call do nothing.
    bannerAdView.reset();
}

void AdMob::InitializeInterstitialAds() {
    auto on_closed = [self = engine::Ref<AdMob>(this)] {
        if (self) self->OnInterstitialAdClosedEvent();
    };
    sdk()->on_interstitial_closed(on_closed);
    // No closed event follows a failed show; going on the same way keeps the
    // game from staying paused behind a panel that never came.
    sdk()->on_interstitial_failed(on_closed);
}

void AdMob::InitializeRewardedAds() {
    sdk()->on_reward_paid([self = engine::Ref<AdMob>(this)] {
        if (self) self->OnAdReceivedRewardEvent();
    });
    sdk()->on_rewarded_closed([self = engine::Ref<AdMob>(this)] {
        // Undoes the pause set in UserChoseToWatchAd, whether or not the reward was paid.
        if (self && !self->in_menu()) self->world().clock().set_time_scale(1);
    });
}

// `check` turns false one pass before the sequence ends. If an advertisement is found on the pass
// at 3 s, the button is enabled on the next one, at about 4 s. Leaving the hangar also clears
// `check`, but then the button is left alone.
engine::Sequence AdMob::CheckRewardLoaded() {
    for (;;) {
        if (!check) {
            if (in_menu() && rewardButton) rewardButton->interactable = true;
            co_return;
        }
        engine::AdSdk* ads = sdk();
        if (ads && ads->is_initialized() && ads->is_rewarded_loaded()) check = false;
        if (!in_menu()) check = false;
        co_await engine::wait_seconds(1);
    }
}

// Tests for a loaded advertisement again at the click, as the button's state comes from an earlier
// pass. In the hangar, a click with none loaded does nothing.
void AdMob::UserChoseToWatchAd() {
    engine::AdSdk* ads = sdk();
    if (ads && ads->is_rewarded_loaded()) {
        // The house ad is drawn inside the game: the mission must not fly on
        // unsteered behind it.
        if (!in_menu()) world().clock().set_time_scale(0);
        ads->show_rewarded();
        return;
    }
    if (in_menu()) return;
    if (AirplanController* controller = mission()) controller->NoAds();
}

void AdMob::OnAdReceivedRewardEvent() {
    engine::log_info("a rewarded advertisement paid its reward");
    // The active scene decides who pays: the mission's controller outside the hangar, the hangar
    // itself inside it.
    if (!in_menu()) {
        if (AirplanController* controller = mission()) controller->Reward();
    } else if (auto* hangar = world().find_object_of_type<Angar>()) {
        hangar->Reward();
    }
}

void AdMob::GameOver() {
    // Set before showing, because the closed or failed listener reads it to choose the next step.
    galaxy = false;
    if (show_interstitial()) return;
    if (AirplanController* controller = mission()) controller->Continue();
}

void AdMob::NextLevel() {
    galaxy = true;
    if (show_interstitial()) return;
    load_scene(scene::Galaxy);
}

bool AdMob::show_interstitial() {
    engine::AdSdk* ads = sdk();
    if (!ads || !ads->is_interstitial_loaded()) return false;
    world().clock().set_time_scale(0);
    ads->show_interstitial();
    return true;
}

void AdMob::OnInterstitialAdClosedEvent() {
    // The clock restarts first on both paths, so neither the continued mission nor the next scene
    // begins frozen.
    world().clock().set_time_scale(1);
    if (!galaxy) {
        if (AirplanController* controller = mission()) controller->Continue();
        return;
    }
    galaxy = false;
    load_scene(scene::Galaxy);
}

AirplanController* AdMob::mission() const {
    return world().find_object_of_type<AirplanController>();
}

void AdMob::load_scene(const char* name) {
    if (auto* scenes = world().system<engine::SceneManager>()) scenes->load(name);
}

bool AdMob::in_menu() const {
    return active_scene(world()) == scene::Menu;
}

engine::AdSdk* AdMob::sdk() const {
    return world().system<engine::AdSdk>();
}

} // namespace game
