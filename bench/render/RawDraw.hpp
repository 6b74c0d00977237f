#pragma once
// RawDraw: the last frame's picture drawn without the renderer's per-frame work:
// the meshes the camera sees merged by shading and ground cell into GPU meshes
// once, the HUD's triangles captured once, then each frame only the GL calls,
// through the engine's own passes (the same shaders, textures and GL state).
// Particles are left out. Needs the renderer's context to be current.

#include "engine/render/Camera.hpp"
#include "engine/render/detail/GpuCache.hpp"
#include "engine/render/detail/GpuMesh.hpp"
#include "engine/render/Material.hpp"
#include "engine/overlay/Overlay.hpp"
#include "engine/render/detail/OverlayPass.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/detail/SkyPass.hpp"
#include "engine/render/detail/StreamMeshes.hpp"
#include "engine/render/detail/SurfacePass.hpp"
#include "engine/scene/World.hpp"

#include <memory>
#include <vector>

class RawDraw {
  public:
    RawDraw(engine::World& world, const engine::Camera& camera, engine::PixelSize screen);

    // Draws the frame and waits for the GPU to finish it.
    void draw_frame();
    std::size_t triangles() const { return triangles_; }

  private:
    struct Group {
        engine::Material::Shading shading;
        std::unique_ptr<engine::GpuMesh> gpu;
        engine::Vec3 center;
    };

    void merge_visible(engine::World& world);

    engine::PixelSize screen_;
    engine::Environment environment_;
    engine::Mat4 view_proj_;
    engine::Vec3 eye_;
    float time_;
    engine::GpuCache cache_;
    engine::StreamMeshes stream_;
    engine::SurfacePass surfaces_{false, cache_};
    engine::SkyPass sky_{false};
    engine::OverlayPass overlay_pass_{false, cache_, stream_};
    engine::Overlay overlay_;
    std::vector<Group> groups_;
    std::size_t triangles_ = 0;
};
