// AirplanController's fire control: the gun and rocket buttons, the rockets in
// flight with the rocket camera, and the rear view.

#include "game/mission/AirplanController.hpp"

#include "game/aircraft/Aeroplan.hpp"
#include "game/mission/MissionScene.hpp"
#include "game/state/DataBase.hpp"

namespace game {

using namespace mission_scene;

// The aircraft is set 0.5 s after the spawn, and a wreck stays switched off
// until a continue: neither fires nor steers the view.
Aeroplan* AirplanController::flying_aircraft() const {
    Aeroplan* plane = aeroplan.get();
    return plane && plane->object().active_in_hierarchy() ? plane : nullptr;
}

void AirplanController::Fire() {
    Aeroplan* plane = flying_aircraft();
    if (!plane) return;
    if (DataBase::maxRocket < 1) {
        RewardWindow();
        return;
    }
    plane->RocketFire(targetZaxvachen);
    show_rockets();
    getTarget = false;
    invoke(&AirplanController::Ushacum, 0.2f);
}

void AirplanController::Ushacum() {
    set_shown(pricel, false);
}

void AirplanController::FirePulemet() {
    if (Aeroplan* plane = flying_aircraft()) plane->Fire();
}

// Releasing the button stops a gun that a crash left set, too.
void AirplanController::StopPulemet() {
    if (aeroplan) aeroplan->FireStop();
}

void AirplanController::RocketActive() {
    RocketActiveCount += 1;
    set_shown(CameraButton, true);
}

void AirplanController::RocketInActive() {
    RocketActiveCount -= 1;
    if (RocketActiveCount <= 0) set_shown(CameraButton, false);
}

void AirplanController::CameraTargetRocket() {
    if (Aeroplan* plane = flying_aircraft()) plane->CameraTargetRocket();
}

void AirplanController::CameraTargetPlayer(bool kpav) {
    if (aeroplan) aeroplan->CameraTargetPlayer(kpav);
}

void AirplanController::Camera180() {
    if (!flying_aircraft() || !cam || !CameraAir180) return;
    cam->transform().set_parent(CameraAir180.get(), false);
    cam->transform().set_local_pose(engine::Vec3::zero(), engine::Quat::identity());
    Cam180 = true;
}

void AirplanController::Camera000() {
    if (!cam || !CameraNormal) return;
    cam->transform().set_parent(CameraNormal.get(), false);
    cam->transform().set_local_pose(engine::Vec3::zero(), engine::Quat::identity());
    Cam180 = false;
}

} // namespace game
