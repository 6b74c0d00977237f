/*
 * Compares levels once on waking: with level 8, a current level of 7 switches the object off.
 */
#include "game/ground/FromLevel.hpp"

#include "engine/scene/World.hpp"
#include "game/state/DataBase.hpp"

namespace game {

void FromLevel::describe(engine::Fields& f) {
    f("level", level, engine::Range::from(1, 1000));
}

void FromLevel::awake() {
    if (DataBase::curentLevel < level) object().set_active(false);
}

} // namespace game
