/*
 * Keeps one handler slot per rocket target row and passes a touched object through the filled
 * ones.
 */
#include "game/combat/RocketTargets.hpp"

#include <array>
#include <cstddef>

namespace game::rocket_targets {

namespace {

std::array<RocketHit, static_cast<std::size_t>(RocketTargetRow::count)>& rows() {
    // Built on first use, so it exists whenever set is first called.
    static std::array<RocketHit, static_cast<std::size_t>(RocketTargetRow::count)> table;
    return table;
}

} // namespace

void set(RocketTargetRow row, RocketHit hit) {
    rows()[static_cast<std::size_t>(row)] = std::move(hit);
}

void hit(engine::Object& other) {
    for (const RocketHit& row : rows()) {
        if (row) row(other);
    }
}

} // namespace game::rocket_targets
