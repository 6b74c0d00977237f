// AirplanController's rocket reward window and the HUD's pause, music and gear
// buttons.

#include "game/mission/AirplanController.hpp"

#include "engine/audio/AudioSystem.hpp"
#include "engine/platform/NetworkStatus.hpp"
#include "game/aircraft/Aeroplan.hpp"
#include "game/mission/MissionScene.hpp"
#include "game/state/DataBase.hpp"

namespace game {

using namespace mission_scene;

void AirplanController::RewardWindow() {
    set_shown(GetRocketWind, true);
    auto* network = world().system<engine::NetworkStatus>();
    if (Notification) {
        // A world without the network system gets the offline text too.
        Notification->text = network && network->reachable()
                                 ? "No Rocket"
                                 : "No Rocket \n  Pleese Check internet connection!";
    }
    // Scaled time runs at a hundredth behind the window, so a 1 s wait lasts 100 s, until
    // RewardShow or CloseReward restores it.
    world().clock().set_time_scale(0.01f);
}

// The advertising controller ends in Reward or NoAds; without one no
// advertisement can be loaded, so the consolation comes at once.
void AirplanController::RewardShow() {
    // Restored here because grant_rockets, where Reward and NoAds both end, closes the window
    // without touching the time scale.
    world().clock().set_time_scale(1);
    if (admob) {
        admob->UserChoseToWatchAd();
    } else {
        NoAds();
    }
}

void AirplanController::Reward() {
    grant_rockets(15);
}

void AirplanController::NoAds() {
    grant_rockets(8);
}

void AirplanController::grant_rockets(int count) {
    // Adds to the stock rather than replacing it: from 0, Reward leaves 15 and NoAds 8.
    DataBase::maxRocket += count;
    show_rockets();
    set_shown(TimerText, false);
    set_shown(GetRocketWind, false);
}

void AirplanController::CloseReward() {
    world().clock().set_time_scale(1);
    set_shown(GetRocketWind, false);
}

void AirplanController::PlayPause(bool v) {
    world().clock().set_time_scale(v ? 1.0f : 0.0f);
    if (auto* audio = world().system<engine::AudioSystem>()) {
        if (v) {
            audio->resume_all();
        } else {
            audio->pause_all();
        }
    }
    set_shown(pausePanel, !v);
}

void AirplanController::Music(engine::Object* x) {
    if (!audioSourseMusic) return;
    // Read before the switch, so x ends up shown exactly when this call stopped the music.
    bool playing = audioSourseMusic->is_playing();
    if (playing) {
        audioSourseMusic->stop();
    } else {
        audioSourseMusic->play();
    }
    if (x) x->set_active(playing);
}

void AirplanController::Shassy() {
    // Needs only an existing aircraft, not an active one as Fire does.
    if (aeroplan) aeroplan->Shassy();
}

} // namespace game
