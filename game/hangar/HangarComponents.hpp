#pragma once
// The hangar's component types, registered by name for scenes and templates.

namespace engine {
class ComponentRegistry;
}

namespace game {

void register_hangar_components(engine::ComponentRegistry& components);

} // namespace game
