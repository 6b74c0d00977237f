#pragma once
// LevelStart: the game state a mission reads, set from the saves as the hangar
// sets it when the player presses Play, from the command line instead (until
// the hangar exists). Before the scene loads:
//   the saves             a first run's set-up when "Level" reads 0, as the
//                         hangar's start writes it
//   DataBase::Level,      the saved "Level" and "GeneralScore";
//   GeneralScore          --progress N replaces the level
//   DataBase::curentLevel --level N, else the progress (the level the hangar selects)
//   the ratings maxSpeed, rotationSpeed, acceleration, armor, rocket and the
//   template Airplane     catalogue entry --aircraft I, else the highest-index
//                         owned aircraft, which the hangar presents by itself,
//                         when the data has a catalogue (Catalogue.hpp); without
//                         one the ratings stay as they are and the scene's
//                         DefaultPlane flies
//   DataBase::nextPlaneId, the first aircraft not owned, its price and name;
//   NextPlanePrice, Name  id 0, price 10000000 and entry 0's name when every one
//                         is owned or there is no catalogue
//   DataBase::bonusRocket 0, as every hangar start sets it
// Language and control mode are read from the saves by the mission itself.

#include "app/CommandLine.hpp"
#include "engine/data/Resources.hpp"

#include <string>

namespace engine {
class PreferenceStore;
}

namespace app {

// Sets the game state and returns the scene to load: --scene, else the one the
// level table gives for DataBase::curentLevel. Throws UsageError (no such
// aircraft, no scene for the level) or engine::DataError (bad catalogue,
// missing template).
std::string start_level(const Options& options, engine::Resources& resources,
                        engine::PreferenceStore& saves);

// The hangar's level table: the scene that plays a level.
std::string scene_for_level(int level);

} // namespace app
