#pragma once
// Asteroid: a ring of rocks turning slowly about its centre's up axis. A ring
// that holds only its model rock (child 0) is filled on its first frame with
// fifty copies from the run's seeded random numbers and merged into one mesh,
// so the ring costs one draw.

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Ref.hpp"

namespace game {

class Asteroid : public engine::Behaviour {
  public:
    static constexpr int rocks = 50;
    static constexpr float ring_radius = 280;
    static constexpr float spread = 20; // radius and height either way
    static constexpr float smallest = 1;
    static constexpr float largest = 3;

    float speed = 2; // degrees a second

    void describe(engine::Fields& f) override;
    void start() override;
    void update() override;

  private:
    void CreateRock();
    engine::Quat random_rotation() const;

    engine::Ref<engine::Object> rock;
};

} // namespace game
