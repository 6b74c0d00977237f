/*
 * Turns a camera's pose, lens settings and rect into matrices, then uses them to carry world
 * points to viewport fractions and on to screen pixels. The projection depends on the aspect,
 * which depends on the screen size last set, so results are only as current as that size. Finding
 * the main camera is a separate scan over the world's cameras.
 */
#include "engine/render/Camera.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/scene/World.hpp"

#include <cmath>

namespace engine {

std::string Camera::data_problem() const {
    // Asked this way round, a NaN in either distance fails the test and is reported too.
    if (far_clip > near_clip) return {};
    return "far_clip " + Range::number_text(far_clip) + " is not beyond near_clip " +
           Range::number_text(near_clip);
}

void Camera::on_enable() {
    world().enlist(*this);
}

void Camera::on_disable() {
    world().delist(*this);
}

void Camera::describe(Fields& f) {
    f("field_of_view", field_of_view, Range::above(0, 179))("near_clip", near_clip,
                                                            Range::above(0, Range::largest));
    f("far_clip", far_clip, Range::above(0, Range::largest))("depth", depth, Range::world())("rect",
                                                                                             rect);
}

float Camera::aspect() const {
    float w = rect.z * static_cast<float>(screen_.width);
    float h = rect.w * static_cast<float>(screen_.height);
    // The default rect on 1280x720 gives about 1.78; a rect half as wide gives 0.89. A zero height
    // falls back to 1 instead of dividing by zero.
    return h > 0 ? w / h : 1.0f;
}

Mat4 Camera::projection_matrix() const {
    return Mat4::perspective(field_of_view, aspect(), near_clip, far_clip);
}

Mat4 Camera::view_from_pose(const Mat4& pose) {
    // Only the three axis columns are normalized; the position column stays, so a scaled parent
    // moves the camera but doesn't stretch its view.
    Mat4 unscaled = pose;
    for (int col = 0; col < 3; ++col) {
        Vec3 axis = Vec3{pose.at(0, col), pose.at(1, col), pose.at(2, col)}.normalized();
        unscaled.at(0, col) = axis.x;
        unscaled.at(1, col) = axis.y;
        unscaled.at(2, col) = axis.z;
    }
    return unscaled.inverse();
}

Mat4 Camera::view_matrix() const {
    return view_from_pose(transform().local_to_world());
}

Vec3 Camera::world_to_viewport_point(Vec3 world) const {
    Vec3 eye = view_matrix().transform_point(world);
    Vec4 clip = projection_matrix() * Vec4{eye.x, eye.y, eye.z, 1};
    // A point on the camera's own plane has no direction on screen: keep it finite.
    float w = std::fabs(clip.w) < 1e-6f ? (clip.w < 0 ? -1e-6f : 1e-6f) : clip.w;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, eye.z};
}

Vec3 Camera::world_to_screen_point(Vec3 world) const {
    Vec3 v = world_to_viewport_point(world);
    float w = static_cast<float>(screen_.width), h = static_cast<float>(screen_.height);
    // With rect x 0.5 and width 0.5 on a 1280 pixel screen, v.x 0.5 gives (0.5 + 0.25) * 1280 =
    // 960.
    return {(rect.x + v.x * rect.z) * w, (rect.y + v.y * rect.w) * h, v.z};
}

Camera* Camera::main(const World& world) {
    Camera* first = nullptr;
    for (Camera* camera : world.find_objects_of_type<Camera>()) {
        if (!camera->enabled()) continue;
        if (camera->object().compare_tag("MainCamera")) return camera;
        // Only a fallback: the scan goes on because a tagged camera may come later. With no
        // enabled camera the result is null.
        if (!first) first = camera;
    }
    return first;
}

} // namespace engine
