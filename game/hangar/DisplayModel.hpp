#pragma once
// DisplayModel: the look of a flyable aircraft for the hangar's stand. At
// creation it copies the template's visual part (its child `part`, meshes
// and glows without the flight, physics or sound) under its own object, so
// the stand shows exactly what the mission will fly.

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"

#include <string>

namespace game {

class DisplayModel : public engine::Behaviour {
  public:
    engine::Ref<engine::Object> aircraft; // a template, "template:NAME"
    std::string part = "Model";

    void describe(engine::Fields& f) override;
    void awake() override;
};

} // namespace game
