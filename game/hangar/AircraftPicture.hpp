#pragma once
// AircraftPicture: the catalogue card's picture of an aircraft, drawn once
// from its template into the Image beside it. Runs without a renderer
// (headless) draw nothing and leave the card's own sprite.

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"

namespace game {

class AircraftPicture : public engine::Behaviour {
  public:
    engine::Ref<engine::Object> aircraft; // a template, "template:NAME"

    void describe(engine::Fields& f) override;
    void start() override;
};

} // namespace game
