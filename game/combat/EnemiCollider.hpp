#pragma once
// EnemiCollider: an enemy fighter's hit body. Inert for its first 4 s (its box
// collider starts off); then the ground blows the fighter up, terrain blows it
// up and counts it shot down, and almost anything else shoots it down.
// Leaving the dome sends the fighter back to patrol.

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Sequence.hpp"

namespace game {

class Enemi;

class EnemiCollider : public engine::Behaviour {
  public:
    engine::Ref<Enemi> enemi; // on this object or an ancestor

    void start() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

    engine::Sequence EnabedCollider();
};

} // namespace game
