#pragma once
// cast_ray: the nearest collider along a ray in a Bullet world (what
// PhysicsWorld::ray_cast answers once the layout is up to date).

#include "engine/math/Vec3.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/RaycastHit.hpp"

#include <optional>

namespace engine {

struct BulletWorld;

std::optional<RaycastHit> cast_ray(const BulletWorld& bullet, Vec3 origin, Vec3 direction,
                                   float max_distance, TriggerHits triggers, LayerMask layers);

} // namespace engine
