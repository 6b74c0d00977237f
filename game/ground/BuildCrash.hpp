#pragma once
// BuildCrash: a building that collapses under the player's fire (bullets
// 0.07, rockets 2.1). Below 0 armour its collapsed version (its first child,
// inactive until then) takes its place with the pieces flung about, a debris
// cloud ("Zibil") bursts 10 units above it and an explosion shows. The pieces
// lose their rigid bodies 10 s later and stay where they came to rest.

#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Ref.hpp"

namespace game {

class BuildCrash : public engine::Behaviour {
  public:
    float armor = 1;
    engine::Ref<engine::Object> BCrash;
    engine::Ref<engine::Object> explosion; // "explosion new 1"
    engine::Ref<engine::Object> zibil;     // "Zibil"

    void describe(engine::Fields& f) override;
    void start() override;
    void Kill(float damage);

  private:
    void fling(engine::Rigidbody& body);

    bool destroyed = false; // two hits in one step collapse it once
};

} // namespace game
