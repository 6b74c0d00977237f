#pragma once
// LevelStart: the scene a run starts in. The hangar "Menu" sets the game state
// itself; it opens when no option asks for a mission (--scene, --level,
// --progress, --aircraft, --autopilot) or --scene names it. A mission started
// from the command line gets the game state a mission reads, set from the
// saves as the hangar sets it when the player presses Play. Before the scene loads:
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

// Returns the scene to load: "Menu" when the hangar opens; otherwise sets the
// game state and returns --scene, else the one the level table
// (game/hangar/LevelScenes.hpp) gives for DataBase::curentLevel. Throws UsageError (no such
// aircraft, no scene for the level) or engine::DataError (bad catalogue,
// missing template).
std::string start_level(const Options& options, engine::Resources& resources,
                        engine::PreferenceStore& saves);

} // namespace app
