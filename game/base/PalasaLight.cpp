/*
 * Gathers the renderers once, then runs a band of light along them without end by switching the
 * material's emission keyword. Each step of Margat() changes just two lights in a group, the
 * band's tail and its new head.
 */
#include "game/base/PalasaLight.hpp"

#include "engine/scene/Object.hpp"
#include "game/state/SceneContract.hpp"

namespace game {

void PalasaLight::start() {
    for (engine::MeshRenderer* light : object().get_components_in_children<engine::MeshRenderer>())
        lights.emplace_back(*light);
    start_sequence(Margat().named("PalasaLight Margat"));
}

engine::Sequence PalasaLight::Margat() {
    for (;;) {
        // With c at 8, light 8 goes off and light 1 comes on, which leaves 9, 0 and 1 lit.
        c = (c + 1) % group;
        int d = (c + 3) % group;
        for (int g = 0; g < groups; ++g) {
            set_lit(c + g * group, false);
            set_lit(d + g * group, true);
        }
        co_await engine::wait_seconds(step_seconds);
    }
}

void PalasaLight::set_lit(int index, bool lit) {
    if (index >= static_cast<int>(lights.size())) return;
    const engine::Ref<engine::MeshRenderer>& light = lights[static_cast<std::size_t>(index)];
    if (!light) return;
    if (lit)
        light->material().enable_keyword(property::EMISSION);
    else
        light->material().disable_keyword(property::EMISSION);
}

} // namespace game
