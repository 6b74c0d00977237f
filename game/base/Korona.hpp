#pragma once
// Korona: the hovering crown. It drifts in a new random direction and spin
// every 1 to 3 s, and a spring along world up holds it near 50 units over
// whatever is below it: pushed up with up to 150 when low, pulled down with
// up to 100 when high.

#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Sequence.hpp"

namespace game {

class Korona : public engine::Behaviour {
  public:
    static constexpr float hover_height = 50;
    static constexpr float lowest_correction = -20;
    static constexpr float highest_correction = 30;
    static constexpr float force_per_unit = 5;

    int speed = 10;  // drift speed
    float dist = 0;  // the last hover correction; kept while nothing is below

    void describe(engine::Fields& f) override;
    void start() override;
    // The ray and the force belong to the physics step, so the hover is the same at any frame rate.
    void fixed_update() override;

  private:
    engine::Sequence Move();

    engine::Ref<engine::Rigidbody> rb;
};

} // namespace game
