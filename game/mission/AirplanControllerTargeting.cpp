// AirplanController's targeting and fire control: the automatic search, the
// selection, the sight marker and the lock rockets fly at.

#include "game/mission/AirplanController.hpp"

#include "game/mission/MissionScene.hpp"
#include "game/state/DataBase.hpp"

namespace game {

using namespace mission_scene;

// Once a second, while the sight marker is hidden, drops the old lock and selects the first
// registered enemy in view and in range, not the nearest.
engine::Sequence AirplanController::ImpulsFindTarget() {
    for (;;) {
        co_await engine::wait_seconds(1);
        if (pricel && pricel->object().active_self()) continue; // something is tracked
        targetZaxvachen = nullptr;
        int in_view = 0;
        for (const Enemies& entry : enemis)
            in_view += entry.view ? 1 : 0;
        // The last target is normally skipped so the search moves on to another enemy. With one or
        // none in view it is forgotten, or a lone enemy could never be selected again.
        if (in_view <= 1) Last_target = nullptr;
        float range = static_cast<float>(Dalnost_pricela) + 5;
        for (const Enemies& entry : enemis) {
            if (!entry.enemi || !entry.view || entry._distance >= range) continue;
            if (Last_target == &entry.enemi->transform()) continue;
            GetTarget(entry.enemi->transform(), entry.ShowEnemy);
            break;
        }
    }
}

void AirplanController::GetTarget(engine::Ref<engine::Transform> target,
                                  engine::Ref<engine::Image> image) {
    if (helper && DataBase::Level == 1) end_tutorial();
    // No selection is made while Cam180 is set, and tracking already under way is left untouched.
    if (Cam180) return;
    set_shown(pricel, false);
    getTarget = false;
    stop_sequence(targetSequence);
    targetSequence = SelectedTarget(std::move(target), std::move(image)).named("SelectedTarget");
    // Must be true before the sequence starts, because SelectedTarget() leaves its loop as soon as
    // it reads false.
    getTarget = true;
    start_sequence(targetSequence);
}

engine::Sequence AirplanController::SelectedTarget(engine::Ref<engine::Transform> target,
                                                   engine::Ref<engine::Image> image) {
    set_shown(pricel, true);
    if (target && image) viewPos = screen_point(image);
    Last_target = target;
    Target = target;
    start_sequence(TargetTrue());
    // Follows the marker until it is parked off screen, the target is gone or
    // tracking is called off.
    while (getTarget && target && image && viewPos.y < screenTop.y - 10) {
        viewPos = screen_point(image);
        if (pricel) pricel->transform().set_position({viewPos.x, viewPos.y, 0});
        co_await engine::next_frame();
    }
    getTarget = false;
    set_shown(pricel, false);
    // Cleared so that a TargetTrue() still in its half-second wait finds no target and sets no
    // lock.
    Target = nullptr;
}

engine::Sequence AirplanController::TargetTrue() {
    if (TargetLocked) TargetLocked->play();
    co_await engine::wait_seconds(0.5f);
    // The lock is granted only if a target is still being tracked after the delay.
    if (Target) targetZaxvachen = Target;
}

} // namespace game
