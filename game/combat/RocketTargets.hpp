#pragma once
// RocketTargets: whom a rocket damages, by the tag of what it touched and the
// behaviour found there, in a fixed order; a collider that matches several
// rows damages each. Receivers that live in other folders (ground targets,
// robots, crawlers, the UFO) fill their own row when their library registers
// its components, so rockets need none of them.

#include "engine/scene/Object.hpp"

#include <functional>

namespace game {

// The rows in the order they are checked, with the damage each deals.
enum class RocketTargetRow {
    Robot,       // "Enemy", Robot in the parents, 1.1
    Emplacement, // "Enemy", Nav in the parents, 2
    Tunnel,      // "Enemy", Tunel on the object, 1.1
    Boulder,     // "Enemy", Balvanka on the object, 1.1
    Turret,      // "Enemy", Turel on the object, 1.1
    Crawler,     // "Tarakan", Tarakan on the object, 5
    Building,    // "Home", BuildCrash in the parents, 2.1
    Fighter,     // "EnemyBody", Enemi in the parents, 1.1
    Ufo,         // "NLO", the UFO on the object, 1
    count
};

// Damages what `other` carries when it matches its row; nothing otherwise.
using RocketHit = std::function<void(engine::Object& other)>;

namespace rocket_targets {

void set(RocketTargetRow row, RocketHit hit);
// Every filled row, in order.
void hit(engine::Object& other);

} // namespace rocket_targets

} // namespace game
