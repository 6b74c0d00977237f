#pragma once
// Map: keeps the minimap's ground picture under the player. The object carries
// a MeshRenderer whose material shows the ground; this object follows the
// player's x and z at its own height and scrolls the picture's "_MainTex"
// offset with the player.
//
// start (its first frame) finds the object tagged "Player" once, so the
// aircraft must exist by then: the mission controller clones it on its own
// first frame, so Map must come after the controller in the scene.

#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Ref.hpp"

namespace game {

class Map : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> player;
    // The ground picture's material is rend's own copy (MeshRenderer::material()),
    // asked for each frame rather than kept, so it can never outlive the renderer.
    engine::Ref<engine::MeshRenderer> rend;
    float y = 0; // the height this object keeps; its own height from the first frame on

    void describe(engine::Fields& f) override;
    void start() override;
    void update() override;
};

} // namespace game
