#pragma once
// Piramid: the pyramid's glow pulses from nothing to twice its colour and
// back, `speed` units of the pulse a second.

#include "engine/math/Color.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Ref.hpp"

namespace game {

class Piramid : public engine::Behaviour {
  public:
    static constexpr float peak = 2;

    engine::Color _color = engine::Color::white(); // the glow at full strength
    float speed = 1;
    float intensity = 0; // the last pulse value

    void describe(engine::Fields& f) override;
    void start() override;
    void update() override;

  private:
    engine::Ref<engine::MeshRenderer> rend;
};

} // namespace game
