#pragma once
// AdMob: the game's only link to the advertising SDK (the world's AdSdk). One
// controller serves the whole run, on a scene object of its own that survives
// scene loads; AdMobKeeper makes it where a scene loads without one.
//
// Lifecycle:
//   awake    keeps its object across scene loads; a newcomer that finds a
//            controller already there removes its own object instead
//   start    the hangar steps (below) when the scene is "Menu"; subscribes to
//            the SDK's initialisation, asks for the privacy dialog, and
//            initialises the SDK once per process (DataBase::initialized)
// Hangar steps, on its first frame and whenever "Menu" loads again: stop its
// sequences, find the "get more rocket" button, listen to its clicks, and
// make it interactable a second after a rewarded advertisement is ready. The
// button needs no click binding in data: the scene's copy is new each visit.
//
// What it calls back finds its receiver by type when the event comes, and
// does nothing when the receiver's scene is gone.

#include "engine/platform/AdSdk.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Sequence.hpp"
#include "engine/ui/Button.hpp"
#include "game/state/Advertising.hpp"

#include <memory>
#include <string>

namespace game {

class AirplanController;

class AdMob : public Advertising {
  public:
    // The controller of `world` that is staying, or null.
    static AdMob* of(const engine::World& world);

    void awake() override;
    void start() override;
    // From AdMobKeeper once a scene has loaded around a controller that has started.
    void scene_loaded(const std::string& scene_name);

    // Replaces the banner with a new one at the top centre and loads it.
    void InitializeBannerAds();

    // --- Advertising ---
    // The hangar's play: removes the banner, if any.
    void DestroyBaner() override;
    void GameOver() override;
    void NextLevel() override;
    // A rewarded advertisement when one is loaded; otherwise, outside the
    // hangar, the mission's consolation.
    void UserChoseToWatchAd() override;

    // One pass a second until a rewarded advertisement is ready, then the
    // reward button becomes interactable if the hangar is still active.
    engine::Sequence CheckRewardLoaded();

    // --- State, for whoever needs to look ---
    bool showing_banner() const { return bannerAdView && bannerAdView->showing(); }
    bool going_to_galaxy() const { return galaxy; }

  private:
    void hangar_steps();
    void subscribe_initialization();
    void on_initialized(bool success);
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void OnAdReceivedRewardEvent();
    void OnInterstitialAdClosedEvent();
    // Pauses the game under an interstitial; false when none is loaded.
    bool show_interstitial();
    AirplanController* mission() const;
    void load_scene(const char* name);
    bool in_menu() const;
    engine::AdSdk* sdk() const;

    std::shared_ptr<engine::BannerView> bannerAdView;
    engine::Ref<engine::Button> rewardButton;
    bool galaxy = false;          // the interstitial on screen leads to "Galaxy"
    bool check = true;            // CheckRewardLoaded still waits for an advertisement
    bool stepping_aside_ = false; // a newcomer; its object goes at the end of the frame
};

} // namespace game
