/*
 * Looks the part up by name and clones it in awake; a missing template or part adds nothing to the
 * stand.
 */
#include "game/hangar/DisplayModel.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/scene/World.hpp"

namespace game {

void DisplayModel::describe(engine::Fields& f) {
    f("aircraft", aircraft)("part", part);
}

void DisplayModel::awake() {
    if (!aircraft) return;
    engine::Transform* look = aircraft->transform().find(part);
    if (look) world().clone(look->object(), &transform());
}

} // namespace game
