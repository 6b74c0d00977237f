#pragma once
// The first-run set-up of the saved progress, run by the hangar when it starts.

namespace engine {
class PreferenceStore;
}

namespace game {

// When "Level" reads 0 (a fresh install, or the player started over): writes
// "Level" = 1, "Lang" = 0, "GeneralScore" = 5 and "0" = 1 (the first aircraft
// is always owned) and sets DataBase::bonusRocket to 0. Otherwise changes
// nothing. Returns whether it ran, so the hangar can show the bonus and select
// level 1 as well.
bool set_up_first_run(engine::PreferenceStore& store);

} // namespace game
