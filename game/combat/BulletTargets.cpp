/*
 * Holds two tables of damage callbacks, one for each camp, filled through set and run by hit in
 * enum order.
 */
#include "game/combat/BulletTargets.hpp"

#include <array>
#include <cstddef>

namespace game::bullet_targets {

namespace {

std::array<BulletHit, static_cast<std::size_t>(PlayerBulletTarget::count)>& player_rows() {
    // Built on the first call, so a set made during static initialisation already finds its table.
    static std::array<BulletHit, static_cast<std::size_t>(PlayerBulletTarget::count)> rows;
    return rows;
}

std::array<BulletHit, static_cast<std::size_t>(EnemyBulletTarget::count)>& enemy_rows() {
    static std::array<BulletHit, static_cast<std::size_t>(EnemyBulletTarget::count)> rows;
    return rows;
}

template <class Rows>
void run(const Rows& rows, engine::Object& other) {
    // No stop at a match, so several rows may act; unfilled slots are skipped, as calling an empty
    // function throws.
    for (const BulletHit& row : rows)
        if (row) row(other);
}

} // namespace

void set(PlayerBulletTarget slot, BulletHit hit) {
    player_rows()[static_cast<std::size_t>(slot)] = std::move(hit);
}

void set(EnemyBulletTarget slot, BulletHit hit) {
    enemy_rows()[static_cast<std::size_t>(slot)] = std::move(hit);
}

void hit(bool air, engine::Object& other) {
    if (air)
        run(player_rows(), other);
    else
        run(enemy_rows(), other);
}

} // namespace game::bullet_targets
