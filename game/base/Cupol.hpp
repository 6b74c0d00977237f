#pragma once
// Cupol: the dome's glass, on the dome object itself. While the player is
// inside, its distortion falls 10 a second until the glass vanishes; once the
// player leaves, the glass shows again and its distortion climbs back to 200
// at 100 a second.

#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Sequence.hpp"

namespace game {

class Cupol : public engine::Behaviour {
  public:
    static constexpr float fall_rate = 10;
    static constexpr float rise_rate = 100;
    static constexpr float rest_distortion = 200;

    bool enter = false; // the player is inside

    void start() override;
    // Each crossing stops the other way's run, so only one changes the glass.
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

  private:
    engine::Sequence GlassEnter();
    engine::Sequence GlassExit();
    float distortion() const;
    void set_distortion(float v);

    engine::Ref<engine::MeshRenderer> meshRenderer;
};

} // namespace game
