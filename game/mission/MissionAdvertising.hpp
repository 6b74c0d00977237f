#pragma once
// MissionAdvertising: what a game scene asks of the advertising controller.
// The controller implements it, so the mission and the exit portal find it by
// this type and need nothing of the ads folder. Each call ends back in the
// mission (AirplanController::Continue, Reward or NoAds) or in a scene load.

#include "engine/scene/Behaviour.hpp"

namespace game {

class MissionAdvertising : public engine::Behaviour {
  public:
    // After a try-again: an interstitial if one is loaded, then Continue.
    virtual void GameOver() = 0;
    // Through the exit portal: an interstitial if one is loaded, then "Galaxy".
    virtual void NextLevel() = 0;
    // The reward window's button: a rewarded advertisement, or the consolation.
    virtual void UserChoseToWatchAd() = 0;
};

} // namespace game
