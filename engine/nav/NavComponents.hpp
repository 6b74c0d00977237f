#pragma once
// The navigation component types under their data-file names.

namespace engine {

class ComponentRegistry;
class AssetRegistry;

// NavSurface and NavAgent. Surfaces name meshes ("mesh:...") that geometry provides.
void register_nav_components(ComponentRegistry& components, AssetRegistry& assets);

} // namespace engine
