#pragma once
// MeshRenderer: draws a mesh with a material at its object's pose.
//
// Materials: `shared_material` may be shared by many renderers (a template's,
// a data file's). The first call to material() gives this renderer a private
// copy, and from then on it draws with that copy, so a colour, offset or
// keyword set through material() never shows on another renderer.
// set_shared_material() drops the private copy.
//
// Static renderers (scenery that never moves) are merged by the Renderer with
// the other static ones of equal shading, so they cost almost no draw calls.
// Moving one, or changing its mesh or material, is noticed and re-merged.

#include "engine/geometry/Mesh.hpp"
#include "engine/render/Material.hpp"
#include "engine/scene/Component.hpp"

#include <memory>

namespace engine {

class MeshRenderer : public Component {
  public:
    std::shared_ptr<Mesh> mesh;
    bool is_static = false;

    void describe(Fields& f) override;
    // Joins and leaves the world's list the renderer draws from.
    void on_enable() override;
    void on_disable() override;

    // This renderer's own material, copied from the shared one on first use
    // (a default material when there is none).
    Material& material();
    // What it draws with: its own copy if it has one, else the shared material (may be null).
    const Material* drawn_material() const;
    const std::shared_ptr<Material>& shared_material() const { return shared_material_; }
    void set_shared_material(std::shared_ptr<Material> material);
    bool has_own_material() const { return own_material_ != nullptr; }

    // The mesh's bounds at the object's current world pose (an enclosing box).
    Bounds world_bounds() const;

  private:
    std::shared_ptr<Material> shared_material_;
    std::shared_ptr<Material> own_material_;
};

} // namespace engine
