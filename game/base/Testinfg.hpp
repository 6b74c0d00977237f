#pragma once
// Testinfg: turns about the vertical to face its target at 30 degrees a
// second, keeping its pitch and roll.

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Ref.hpp"

namespace game {

class Testinfg : public engine::Behaviour {
  public:
    static constexpr float turn_rate = 30; // degrees a second

    engine::Ref<engine::Transform> target;

    void describe(engine::Fields& f) override;
    void update() override;
};

} // namespace game
