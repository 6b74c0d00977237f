#pragma once
// The physics component types under their data-file names.

namespace engine {

class ComponentRegistry;
class AssetRegistry;

// Rigidbody, BoxCollider, SphereCollider, MeshCollider. Physics owns no asset
// kind: mesh colliders name meshes ("mesh:...") that geometry provides.
void register_physics_components(ComponentRegistry& components, AssetRegistry& assets);

} // namespace engine
