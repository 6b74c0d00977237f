#pragma once
// RenderSettings: a scene's sky, sun, ambient light and fog. The renderer uses
// the first active one in the world, or these defaults when there is none.
//
// The sky is a gradient from `sky_horizon` (pale) up to `sky_zenith` (deep),
// with a warm glow around the sun; far surfaces fade into the horizon colour
// between `fog_start` and `fog_end` (distance from the camera).

#include "engine/math/Color.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Component.hpp"

namespace engine {

struct Environment {
    Color sky_zenith = Color::rgb(40, 96, 196);
    Color sky_horizon = Color::rgb(200, 222, 240);
    Vec3 sun_direction{0.45f, 0.55f, 0.35f}; // toward the sun; need not be unit
    Color sun_color = Color::rgb(255, 236, 200);
    Color ambient_sky = Color::rgb(112, 128, 150);
    Color ambient_ground = Color::rgb(82, 72, 60);
    float fog_start = 250;
    float fog_end = 1600;

    void describe(Fields& f);
};

class RenderSettings : public Component {
  public:
    Environment environment;

    void describe(Fields& f) override { environment.describe(f); }
    // Joins and leaves the world's list the renderer takes the first of.
    void on_enable() override;
    void on_disable() override;
};

} // namespace engine
