#pragma once
// FromLevel: keeps its object, and everything under it, out of the levels
// before `level`: a base, say, that the level table brings from level 8 on.
// It decides when the object first wakes, before anything under it starts.

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Fields.hpp"

namespace game {

class FromLevel : public engine::Behaviour {
  public:
    int level = 1;

    void describe(engine::Fields& f) override;
    void awake() override;
};

} // namespace game
