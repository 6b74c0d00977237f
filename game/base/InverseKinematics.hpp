#pragma once
// InverseKinematics: bends a two-bone limb (upper arm, forearm, hand) after
// every frame so the hand reaches toward a target, in the plane the elbow
// hint sets. A target out of reach leaves the arm almost straight toward it;
// one too close to the shoulder for the bones to meet it takes the nearest
// bend (straight or folded); one at the shoulder itself leaves the limb as it is.

#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Ref.hpp"

namespace game {

class InverseKinematics : public engine::Behaviour {
  public:
    static constexpr float reach = 0.999f; // never asks for a fully straight arm

    engine::Ref<engine::Transform> upperArm;
    engine::Ref<engine::Transform> forearm;
    engine::Ref<engine::Transform> hand;
    engine::Ref<engine::Transform> elbow;
    engine::Ref<engine::Transform> target;
    engine::Vec3 uppperArm_OffsetRotation;
    engine::Vec3 forearm_OffsetRotation;
    engine::Vec3 hand_OffsetRotation;
    bool handMatchesTargetRotation = true;

    // Working values of the last solve.
    float angle = 0; // the upper arm's bend, degrees
    float upperArm_Length = 0;
    float forearm_Length = 0;
    float arm_Length = 0;
    float targetDistance = 0;
    float adyacent = 0;

    void describe(engine::Fields& f) override;
    void late_update() override;

  private:
    void solve();
};

} // namespace game
