#pragma once
// Camera: a perspective view from its object's pose, looking along the
// object's +Z with +Y up.
//
// The main camera is the first enabled camera on an active object tagged
// "MainCamera", in creation order; if no camera is tagged so, the first enabled
// camera. The renderer draws every enabled camera, lowest depth first, each
// into its rect (fractions of the screen from the bottom left).

#include "engine/math/Mat4.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/math/Vec4.hpp"
#include "engine/render/GlContext.hpp"
#include "engine/scene/Component.hpp"

namespace engine {

class Camera : public Component {
  public:
    float field_of_view = 60; // vertical, degrees
    float near_clip = 0.3f;
    float far_clip = 3000;
    float depth = 0;
    Vec4 rect{0, 0, 1, 1}; // x, y, width, height as fractions of the screen

    void describe(Fields& f) override;
    std::string data_problem() const override;
    // Joins and leaves the world's list the renderer draws from.
    void on_enable() override;
    void on_disable() override;

    // The screen the rect is a part of, in pixels. The renderer sets it every
    // frame; until then (and headless) it is 1280x720.
    PixelSize screen_size() const { return screen_; }
    void set_screen_size(PixelSize size) { screen_ = size; }
    float aspect() const;

    Mat4 projection_matrix() const;
    // World to camera space from the true pose (scale ignored).
    Mat4 view_matrix() const;
    static Mat4 view_from_pose(const Mat4& pose);

    // x and y from 0 to 1 across the camera's view from its bottom left; z the
    // distance in front of the camera along its forward axis (negative behind,
    // where x and y come out mirrored and mean nothing on screen).
    Vec3 world_to_viewport_point(Vec3 world) const;
    // The same in screen pixels from the bottom left; z unchanged.
    Vec3 world_to_screen_point(Vec3 world) const;

    static Camera* main(const World& world);

  private:
    PixelSize screen_{1280, 720};
};

} // namespace engine
