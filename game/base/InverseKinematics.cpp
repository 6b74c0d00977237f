/*
 * Poses a two-bone arm with the law of cosines. late_update() calls solve() only when all five
 * transforms are set. solve() aims the upper arm at the goal, swings it aside by the shoulder
 * angle, aims the forearm and last turns the hand. The order matters, since later steps read
 * positions and rotations that the earlier turns change.
 */
#include "game/base/InverseKinematics.hpp"

#include "engine/math/Scalar.hpp"
#include "engine/scene/Transform.hpp"

#include <algorithm>
#include <cmath>

namespace game {

void InverseKinematics::describe(engine::Fields& f) {
    f("upperArm", upperArm)("forearm", forearm)("hand", hand)("elbow", elbow)("target", target);
    f("uppperArm_OffsetRotation", uppperArm_OffsetRotation);
    f("forearm_OffsetRotation", forearm_OffsetRotation);
    f("hand_OffsetRotation", hand_OffsetRotation);
    f("handMatchesTargetRotation", handMatchesTargetRotation);
}

void InverseKinematics::late_update() {
    if (upperArm && forearm && hand && elbow && target) solve();
}

void InverseKinematics::solve() {
    engine::Vec3 shoulder = upperArm->position();
    engine::Vec3 goal = target->position();
    float to_goal = engine::distance(shoulder, goal);
    if (to_goal == 0) return; // no direction to aim at

    upperArm->look_at(goal, elbow->position() - shoulder);
    upperArm->rotate(uppperArm_OffsetRotation, engine::Space::Self);

    // Normal to the plane through the shoulder, the hint and the forearm's start; the upper arm
    // bends about it.
    engine::Vec3 n =
        engine::cross(elbow->position() - shoulder, forearm->position() - shoulder);
    upperArm_Length = engine::distance(shoulder, forearm->position());
    forearm_Length = engine::distance(forearm->position(), hand->position());
    arm_Length = upperArm_Length + forearm_Length;
    // With bones of 3 and 2, a goal 10 away is treated as 4.995 away.
    targetDistance = std::min(to_goal, arm_Length * reach);
    if (targetDistance == 0) return; // bones of no length
    // How far along the line to the goal the elbow's perpendicular falls. Bones of 3 and 3 with
    // the goal at 4 give 2, a cosine of 2/3 and an angle of about 48 degrees.
    adyacent = (upperArm_Length * upperArm_Length - forearm_Length * forearm_Length +
                targetDistance * targetDistance) /
               (2 * targetDistance);
    // A target nearer the shoulder than the bones' difference has no triangle: take the nearest bend.
    float cosine = upperArm_Length > 0 ? engine::clamp(adyacent / upperArm_Length, -1, 1) : 1;
    angle = std::acos(cosine) * engine::rad_to_deg;
    // A positive turn about n would go from the hint toward the arm, so the minus sign bends the
    // elbow to the hint's side.
    upperArm->set_rotation(engine::Quat::angle_axis(-angle, n) * upperArm->rotation());

    forearm->look_at(goal, n);
    forearm->rotate(forearm_OffsetRotation, engine::Space::Self);

    if (!handMatchesTargetRotation) return;
    hand->set_rotation(target->rotation());
    hand->rotate(hand_OffsetRotation, engine::Space::Self);
}

} // namespace game
