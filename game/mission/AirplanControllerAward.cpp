// AirplanController's next-aircraft award: once a mission, the first scoring
// kill whose score and stars pay for the next aircraft of the catalogue
// turns them into it, and the game almost stops behind the notice.

#include "game/mission/AirplanController.hpp"

#include "game/mission/MissionScene.hpp"
#include "game/state/DataBase.hpp"
#include "game/state/Language.hpp"
#include "game/state/SavedKeys.hpp"

#include <string>

namespace game {

using namespace mission_scene;

void AirplanController::award_next_plane() {
    if (Score + DataBase::GeneralScore < DataBase::NextPlanePrice) return;
    // Only a notice's close button gives the time back.
    if (NotificationGetPlane) world().clock().set_time_scale(0.01f);
    NotPlaneShow = true;
    ScoreMinuse = Score;
    DataBase::GeneralScore += Score;
    DataBase::GeneralScore -= DataBase::NextPlanePrice;
    write_pref(world(), saved::GeneralScore, DataBase::GeneralScore);
    set_shown(NotificationGetPlane, true);
    if (NotPlaneImage) NotPlaneImage->sprite = DataBase::NextPlaneSprite;
    if (NotPlaneText)
        NotPlaneText->text = DataBase::NextPlaneName + Language::LANg(lang, "  is now available!");
    auto& jingle = object().add_component<engine::AudioSource>();
    jingle.set_play_on_awake(false);
    jingle.set_loop(false);
    jingle.set_clip(getPlaneClip);
    jingle.play();
    write_pref(world(), saved::plane(DataBase::nextPlaneId).c_str(), 1);
    // Only the hangar knows which aircraft comes next; until it says, the
    // missions after this one (through the portal, a reload) sell it no more.
    DataBase::NextPlanePrice = DataBase::no_next_plane_price;
}

void AirplanController::ExitNotificationGetPlane() {
    set_shown(NotificationGetPlane, false);
    world().clock().set_time_scale(1);
}

} // namespace game
