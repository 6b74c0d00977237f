#pragma once
// Test: shows the calibrated tilt readings as text, for checking the tilt on a
// device. Every frame it writes both readings, to the nearest hundredth,
// unscaled and unclamped, into xyz; it has its own neutral value.

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Operations.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {
class Text;
}

namespace game {

class Test : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> xyz;
    float kalibrovka = 0;

    void describe(engine::Fields& f) override;
    // Kalibrovka, for the calibration button.
    void operations(engine::Operations& o) override;
    void update() override;

    // Its calibration button: the current z becomes neutral.
    void Kalibrovka();
};

} // namespace game
