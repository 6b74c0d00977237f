#pragma once
// Tarakan: a six-legged crawler. It drives without pause around the loop of
// "Point" way points, from the nearest, turning its heading toward the next
// at 30 degrees a second while keeping its pitch and roll. Four bullets leave
// it standing, the fifth or one rocket throws its wreck up; no points.

#include "engine/anim/Animator.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Sequence.hpp"

#include <vector>

namespace game {

class AirplanController;

class Tarakan : public engine::Behaviour {
  public:
    static constexpr float turn_rate = 30;      // degrees a second
    static constexpr float search_range = 5000; // way points beyond it are not sought
    static constexpr float wreck_lifetime = 5;

    engine::Ref<engine::Animator> animator;
    float speed = 2; // along its nose every physics step
    float armore = 1.2f;
    engine::Ref<engine::Object> tarakanKill; // the wreck
    engine::Ref<AirplanController> airplanController;
    engine::Ref<engine::Rigidbody> rb;
    std::vector<engine::Ref<engine::Object>> points;
    int num = 0;

    void describe(engine::Fields& f) override;
    void start() override;
    void fixed_update() override;
    void on_trigger_enter(engine::Collider& other) override;

    // Bullets take 0.3, rockets 5; it is destroyed once its armour is below 0.
    void Kill(float damage);

  private:
    engine::Sequence Start();
    void steer();

    bool destroyed = false; // two hits in one step destroy it once
};

} // namespace game
