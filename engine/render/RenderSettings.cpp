/*
 * Lists the environment's values by name, and puts enabled settings in the world's list, from
 * whose front the renderer copies the environment of each frame.
 */
#include "engine/render/RenderSettings.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/scene/World.hpp"

namespace engine {

void Environment::describe(Fields& f) {
    f("sky_zenith", sky_zenith)("sky_horizon", sky_horizon)("sun_direction", sun_direction)(
        "sun_color", sun_color)("ambient_sky", ambient_sky)("ambient_ground", ambient_ground)(
        "fog_start", fog_start, Range::size())("fog_end", fog_end, Range::size());
}

void RenderSettings::on_enable() {
    world().enlist(*this);
}

void RenderSettings::on_disable() {
    world().delist(*this);
}

} // namespace engine
