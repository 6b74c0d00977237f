/*
 * Adds NavSurface and NavAgent to the component registry, each under a string equal to its class
 * name.
 */
#include "engine/nav/NavComponents.hpp"

#include "engine/nav/NavAgent.hpp"
#include "engine/nav/NavSurface.hpp"
#include "engine/scene/AssetRegistry.hpp"
#include "engine/scene/ComponentRegistry.hpp"

namespace engine {

void register_nav_components(ComponentRegistry& components, AssetRegistry&) {
    components.add<NavSurface>("NavSurface");
    components.add<NavAgent>("NavAgent");
}

} // namespace engine
