#pragma once
// BulletTargets: whom a bullet damages, by the tag of what it touched and the
// behaviour found there. Each camp checks its rows in a fixed order, and a
// collider that matches several rows damages each. Receivers that live in
// other folders (ground targets, robots, crawlers, bases) fill their own slot
// when their library registers its components, so bullets need none of them.

#include "engine/scene/Object.hpp"

#include <functional>

namespace game {

// The player's bullets ("Bulet Air"), in the order they are checked.
enum class PlayerBulletTarget {
    Building,    // "Home", BuildCrash in the parents, 0.07
    Rock,        // any tag, Rock in the parents, 0.2
    Fighter,     // "EnemyBody", Enemi in the parents, 0.2
    Robot,       // "Enemy", Robot in the parents, 0.2
    Emplacement, // "Enemy", Nav in the parents, 0.2
    Tunnel,      // "Enemy", Tunel on the object, 0.2
    Boulder,     // "Enemy", Balvanka on the object, 0.2
    Turret,      // "Enemy", Turel on the object, 0.2
    Crawler,     // "Tarakan", Tarakan on the object, 0.3
    count
};

// The enemies' bullets ("Bulet"), in the order they are checked.
enum class EnemyBulletTarget {
    Player, // "Player", Aeroplan on the object, one Damage per hit
    Base,   // "Base", Strategic on the object, one Kill per hit
    count
};

// Damages what `other` carries when it matches its row; nothing otherwise.
using BulletHit = std::function<void(engine::Object& other)>;

namespace bullet_targets {

void set(PlayerBulletTarget slot, BulletHit hit);
void set(EnemyBulletTarget slot, BulletHit hit);
// Every filled row of the camp, in order: `air` for the player's bullets.
void hit(bool air, engine::Object& other);

// A row for a behaviour T found on the other or its ancestors; a null tag
// matches any tag.
template <class T>
BulletHit in_parents(const char* tag, std::function<void(T&)> apply) {
    return [tag, apply = std::move(apply)](engine::Object& other) {
        if (tag && !other.compare_tag(tag)) return;
        if (T* found = other.get_component_in_parent<T>()) apply(*found);
    };
}

// A row for a behaviour T found on the other's own object.
template <class T>
BulletHit on_object(const char* tag, std::function<void(T&)> apply) {
    return [tag, apply = std::move(apply)](engine::Object& other) {
        if (!other.compare_tag(tag)) return;
        if (T* found = other.get_component<T>()) apply(*found);
    };
}

} // namespace bullet_targets

} // namespace game
