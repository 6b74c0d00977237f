#pragma once
// Tunel: a target that spins about its own forward axis, 1 degree a frame at
// 50 fps. It counts among the level's enemies (no points) and vanishes when
// its armour reaches 0.

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Ref.hpp"

namespace game {

class AirplanController;

class Tunel : public engine::Behaviour {
  public:
    float armor = 1;
    engine::Ref<AirplanController> airplanController;

    void describe(engine::Fields& f) override;
    void start() override;
    void update() override;
    void Kill(float damage);

  private:
    bool destroyed = false; // two hits in one step report one kill
};

} // namespace game
