#pragma once
// NloBronya: the carrier's armour shell. Touched by the player, a rocket or a
// player's bullet it shimmers for 2 s, its light map scrolling with the game
// clock; a touch while it shimmers makes the 2 s start again.

#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Sequence.hpp"

namespace game {

class NloBronya : public engine::Behaviour {
  public:
    static constexpr float shimmer_time = 2;

    float _time = 0;
    engine::Ref<engine::MeshRenderer> mat; // the shell, its own material scrolled

    void describe(engine::Fields& f) override;
    void on_trigger_enter(engine::Collider& other) override;

  private:
    engine::Sequence Shimmer();
};

} // namespace game
