#pragma once
// Explosion: a blast's object removes itself 3 s (game time) after its first frame.

#include "engine/scene/Behaviour.hpp"

namespace game {

class Explosion : public engine::Behaviour {
  public:
    static constexpr float lifetime = 3;

    void start() override;
};

} // namespace game
