#pragma once
// Cameratest: the chase camera, on the camera rig of a game scene (the object
// that carries the main camera, or its parent).
//
// start (its first frame) finds the object tagged "Player" once and hangs an
// empty follow point 2.5 units behind it; so the rig must start after the
// aircraft exists. The aircraft's set-up switches this behaviour on, which is
// when a rig switched off in the scene data has its first frame. Every physics
// step the rig turns toward the aircraft and closes on the follow point, each
// by a fraction of the way. While switched off (the rocket camera) nothing
// runs and the rig stays where others put it.

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Ref.hpp"

namespace game {

class Cameratest : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> distanceObj;
    engine::Ref<engine::Transform> target;
    float speed = 5;            // position follow rate, per second
    float rotationSpeed = 1.5f; // turn rate of the view, per second

    void describe(engine::Fields& f) override;
    void start() override;
    void fixed_update() override;
    // Steps before the aircraft, so that it follows from where the aircraft
    // was at the end of the last step.
    int execution_order() const override { return -10; }
};

} // namespace game
