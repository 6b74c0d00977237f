/*
 * Registers the physics component types, each under the name that data files use. The asset
 * registry parameter is left unnamed because nothing here adds to it.
 */
#include "engine/physics/PhysicsComponents.hpp"

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/scene/AssetRegistry.hpp"
#include "engine/scene/ComponentRegistry.hpp"

namespace engine {

void register_physics_components(ComponentRegistry& components, AssetRegistry&) {
    components.add<Rigidbody>("Rigidbody");
    components.add<BoxCollider>("BoxCollider");
    components.add<SphereCollider>("SphereCollider");
    components.add<MeshCollider>("MeshCollider");
}

} // namespace engine
