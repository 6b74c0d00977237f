// AirplanController's end of the mission: the end panels, the saved progress
// and stars, the portal, and the ways on (continue, reload, back to the menu).

#include "game/mission/AirplanController.hpp"

#include "engine/audio/AudioSystem.hpp"
#include "engine/platform/SceneManager.hpp"
#include "game/controls/Cameratest.hpp"
#include "game/mission/MissionScene.hpp"
#include "game/state/DataBase.hpp"
#include "game/state/Lookup.hpp"
#include "game/state/SavedKeys.hpp"
#include "game/state/SceneContract.hpp"

#include <string>

namespace game {

using namespace mission_scene;

void AirplanController::GameOver(bool accomplished, const std::string& info, engine::Vec3 pos,
                                 engine::Quat Q, engine::Vec3 cam_pos, engine::Quat cam_Q,
                                 bool reload) {
    // A mission ends once: the first call wins until a continue flies on.
    if (ending) return;
    ending = true;
    if (!accomplished) {
        tryAgain = true;
        _position = pos;
        _rotation = Q;
        cam_position = cam_pos;
        cam_rotation = cam_Q;
        if (audioSourse) { // replaces a running radar alarm
            audioSourse->set_clip(boomClip);
            audioSourse->set_loop(false);
            audioSourse->play();
        }
        reLoad = reload;
    }
    start_sequence(_GameOver(accomplished, info));
}

engine::Sequence AirplanController::_GameOver(bool accomplished, std::string info) {
    co_await engine::wait_seconds(1);
    if (!accomplished) {
        set_shown(missionFailed, true);
        if (missionFailedText) missionFailedText->text = info;
        world().clock().set_time_scale(0);
        outcome = Outcome::failed;
        co_return;
    }
    outcome = Outcome::accomplished;
    std::string active = active_scene(world());
    if (active == scene::Galaxy || active == scene::Otum) {
        set_shown(missionAccomplished, true);
        DataBase::GeneralScore += Score - ScoreMinuse;
        write_pref(world(), saved::GeneralScore, DataBase::GeneralScore);
        co_return;
    }
    // A level scene: progress rises only for the newest level, flown without a reload.
    if (DataBase::Level < 100 && DataBase::Level == DataBase::curentLevel && !reLoad) {
        DataBase::Level += 1;
        write_pref(world(), saved::Level, DataBase::Level);
    }
    if (portal) {
        portal->set_active(true);
        start_sequence(ShowPortalPos(portal->transform().position()));
    }
}

// The advertising controller may show an interstitial first; a scene without
// one continues at once rather than staying on the stopped failed panel.
void AirplanController::TryAgain() {
    if (admob) {
        admob->GameOver();
    } else {
        Continue();
    }
    forsageValue = false;
}

void AirplanController::Continue() {
    world().clock().set_time_scale(1);
    set_shown(missionFailed, false);
    if (!tryAgain) return load_scene(scene::Menu);
    if (reLoad) return load_scene(active_scene(world()));
    tryAgain = false;
    ending = false;
    outcome = Outcome::flying;
    if (cameratest) cameratest->transform().set_pose(cam_position, cam_rotation);
    if (playerPlan) {
        playerPlan->set_pose(_position, _rotation);
        playerPlan->object().set_active(true);
    }
}

void AirplanController::BackMenu() {
    // The hangar's waits count scaled time and its music must play.
    world().clock().set_time_scale(1);
    if (auto* audio = world().system<engine::AudioSystem>()) audio->resume_all();
    load_scene(scene::Menu);
}

void AirplanController::load_scene(const std::string& name) {
    if (auto* scenes = world().system<engine::SceneManager>()) scenes->load(name);
}

} // namespace game
