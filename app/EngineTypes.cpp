/*
 * Fills two process-wide registries, one for component types and one for asset kinds, by handing
 * both to each engine module's own registration function in turn. It belongs before the first load
 * of data that names these types, and a new engine module needs its call added here.
 */
#include "app/EngineTypes.hpp"

#include "engine/anim/RegisterAnim.hpp"
#include "engine/audio/RegisterAudio.hpp"
#include "engine/nav/NavComponents.hpp"
#include "engine/physics/PhysicsComponents.hpp"
#include "engine/render/RenderComponents.hpp"
#include "engine/scene/AssetRegistry.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/ui/UiComponents.hpp"

namespace app {

void register_engine_types() {
    engine::ComponentRegistry& components = engine::component_registry();
    engine::AssetRegistry& assets = engine::asset_registry();
    engine::register_physics_components(components, assets);
    engine::register_nav_components(components, assets);
    engine::register_render_components(components, assets);
    engine::register_ui_components(components, assets);
    engine::register_audio_components(components, assets);
    engine::register_anim_components(components, assets);
}

} // namespace app
