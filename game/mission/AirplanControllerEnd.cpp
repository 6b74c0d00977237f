// AirplanController's end of the mission: the end panels, the saved progress
// and stars, and the portal.

#include "game/mission/AirplanController.hpp"

#include "game/mission/MissionScene.hpp"
#include "game/state/DataBase.hpp"
#include "game/state/SavedKeys.hpp"
#include "game/state/SceneContract.hpp"

#include <string>

namespace game {

using namespace mission_scene;

void AirplanController::GameOver(bool accomplished, const std::string& info, engine::Vec3 pos,
                                 engine::Quat Q, engine::Vec3 cam_pos, engine::Quat cam_Q,
                                 bool reload) {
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
        co_return;
    }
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

} // namespace game
