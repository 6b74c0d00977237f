#pragma once
// Advertising: what the game's scenes ask of the advertising controller. The
// controller implements it, so the mission, the exit portal and the hangar
// find it by this type and need nothing of the ads folder, which calls them
// back (AirplanController::Continue, Reward, NoAds; Angar::Reward).

#include "engine/scene/Behaviour.hpp"

namespace game {

class Advertising : public engine::Behaviour {
  public:
    // After a try-again: an interstitial if one is loaded, then Continue.
    virtual void GameOver() = 0;
    // Through the exit portal: an interstitial if one is loaded, then "Galaxy".
    virtual void NextLevel() = 0;
    // A rewarded advertisement, or in a mission the consolation.
    virtual void UserChoseToWatchAd() = 0;
    // A mission is about to load from the hangar: the banner goes.
    virtual void DestroyBaner() = 0;
};

} // namespace game
