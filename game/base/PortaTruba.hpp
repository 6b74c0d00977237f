#pragma once
// PortaTruba: the portal pipe. Its two surfaces scroll; the player touching
// it takes damage; an object tagged "Target" reaching it fails the mission
// with a reload and blows the pipe up.

#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Ref.hpp"
#include "game/mission/PortalPipe.hpp"

namespace game {

class AirplanController;

class PortaTruba : public PortalPipe {
  public:
    static constexpr float explosion_lifetime = 5;

    engine::Ref<engine::Object> explosion; // the blast's template
    engine::Ref<engine::MeshRenderer> rend2;

    void describe(engine::Fields& f) override;
    void start() override;
    void update() override;
    // Targets arriving together (or after the pipe went) fail the mission once.
    void on_trigger_enter(engine::Collider& other) override;
    void Kill() override;

  private:
    void target_reached(engine::Object& target);

    engine::Ref<AirplanController> airplanController;
    engine::Ref<engine::MeshRenderer> rend;
    bool destroyed = false;
};

} // namespace game
