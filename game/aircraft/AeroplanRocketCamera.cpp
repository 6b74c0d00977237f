// Aeroplan's rocket camera: the chase camera's rig rides the last rocket and,
// after a rocket that touched something, looks at where it ended.

#include "game/aircraft/Aeroplan.hpp"

#include "game/controls/Cameratest.hpp"

namespace game {

void Aeroplan::CameraTargetRocket() {
    if (!rocketActive || !cameratest) return;
    cameratest->set_enabled(false);
    engine::Transform& rig = cameratest->transform();
    rig.set_parent(&rocketActive->transform(), false);
    rig.set_local_pose({0, -0.22f, -1}, engine::Quat::identity());
}

// Called from a rocket's destruction, so the rig leaves the rocket's tree
// before it goes and survives it.
void Aeroplan::CameraTargetPlayer(bool kpav) {
    if (!cameratest) return;
    engine::Transform& rig = cameratest->transform();
    // A switched-off aircraft runs no sequence: the view returns at once.
    bool flying = object().active_in_hierarchy();
    if (kpav && rig.parent() && flying) {
        start_sequence(CameraReturn().named("CameraReturn"));
    } else {
        cameratest->set_enabled(true);
    }
    rig.set_parent(nullptr, true);
}

engine::Sequence Aeroplan::CameraReturn() {
    engine::Transform& rig = cameratest->transform();
    engine::Vec3 p = rig.position();
    rig.set_position({p.x - 70, p.y + 20, p.z});
    rig.look_at(p, engine::Vec3::up());
    co_await engine::wait_seconds(2);
    if (cameratest) cameratest->set_enabled(true);
}

// A crash during the impact view stopped CameraReturn with the rig loose:
// a continue brings the chase view back.
void Aeroplan::resume_chase_view() {
    if (cameratest && !cameratest->transform().parent()) cameratest->set_enabled(true);
}

} // namespace game
