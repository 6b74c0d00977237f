#pragma once
// Raket: the player's homing rocket, cloned by the aircraft's launch.
//
//   GetData       before the first frame: target, speed, collider in 0.5 s
//   start         finds the mission controller, ends itself in 30 s, takes its
//                 turn rate from the rocket rating
//   update        turns toward the target by at most the turn rate, never
//                 rolls, and flies on at constant speed
//   trigger enter bursts on anything but the pass-through volumes, damaging
//                 what it hit (RocketTargets.hpp)
//   on_destroy    however it ends: one rocket fewer in flight, the camera back
//                 to the player (the rig leaves the rocket before it goes)

#include "engine/math/Vec3.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Sequence.hpp"
#include "game/aircraft/HomingRocket.hpp"

#include <string>

namespace game {

class AirplanController;

class Raket : public HomingRocket {
  public:
    // --- Fields, in the game's declaration order (`target` is HomingRocket's) ---
    engine::Ref<engine::Object> explosion; // burst effect template
    engine::Vec3 targetDirection;
    float speed = 0;
    engine::Ref<AirplanController> airplanController;
    float rotationSpeed = 0; // radians a second
    bool kpav = false;       // it touched a trigger volume

    void describe(engine::Fields& f) override;

    void GetData(engine::Ref<engine::Transform> _target, float _speed) override;
    engine::Sequence ActivateCollider();

    void start() override;
    void update() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_destroy() override;

    // The notice a hit on the mountain base shows, by the saved "Lang".
    static std::string base_notice(int lang);

  private:
    void burst();
};

} // namespace game
