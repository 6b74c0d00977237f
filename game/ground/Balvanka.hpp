#pragma once
// Balvanka: a dummy target, one of the level's enemies (2 points). Every hit
// lights its smoke; at 0 armour it tips over, falls and is removed 10 s later.

#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Ref.hpp"

namespace game {

class AirplanController;

class Balvanka : public engine::Behaviour {
  public:
    static constexpr int score = 2;

    engine::Ref<AirplanController> airplanController;
    float armor = 1;
    engine::Ref<engine::Object> explosion; // scene data; the dummy shows none
    engine::Ref<engine::Object> smooke;
    engine::Ref<engine::Rigidbody> rb;

    void describe(engine::Fields& f) override;
    void start() override;
    // Bullets take 0.2, rockets 1.1.
    void Kill(float damage);

  private:
    bool destroyed = false; // two hits in one step report one kill
};

} // namespace game
