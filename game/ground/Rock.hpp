#pragma once
// Rock: a rock the player's bullets break, whatever its collider's tag;
// rockets burst on it without harm. Below 0 armour it vanishes in an
// explosion.

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Ref.hpp"

namespace game {

class Rock : public engine::Behaviour {
  public:
    float armor = 1;
    engine::Ref<engine::Object> explosion; // "explosion new 1"

    void describe(engine::Fields& f) override;
    void start() override;
    void Kill(float damage);

  private:
    bool destroyed = false; // two hits in one step break it once
};

} // namespace game
