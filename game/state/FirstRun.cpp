/*
 * Seeds a new player's save: the "Level" entry is both the test and the first value written, so a
 * second call returns false.
 */
#include "game/state/FirstRun.hpp"

#include "engine/platform/PreferenceStore.hpp"
#include "game/state/DataBase.hpp"
#include "game/state/SavedKeys.hpp"

namespace game {

bool set_up_first_run(engine::PreferenceStore& store) {
    if (store.get_int(saved::Level) != 0) return false;
    store.set_int(saved::Level, 1);
    store.set_int(saved::Lang, 0);
    store.set_int(saved::GeneralScore, 5);
    store.set_int(saved::plane(0), 1);
    DataBase::bonusRocket = 0;
    return true;
}

} // namespace game
