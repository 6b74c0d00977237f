#pragma once
// LevelStart: the game state a mission reads, set as the hangar sets it when
// the player presses Play, from the command line instead (until the hangar
// exists). Before the scene loads:
//   DataBase::Level        --progress N, else 2 (past the first level's tutorial)
//   DataBase::curentLevel  --level N, else the progress (the level the hangar selects)
//   the ratings maxSpeed, rotationSpeed, acceleration, armor, rocket and the
//   template Airplane      catalogue entry --aircraft I, else entry 0, when the
//                          data has a catalogue (Catalogue.hpp); without one the
//                          ratings stay as they are and the scene's DefaultPlane flies
// Saved progress is not touched.

#include "app/CommandLine.hpp"
#include "engine/data/Resources.hpp"

#include <string>

namespace app {

// Sets the game state and returns the scene to load: --scene, else the one the
// level table gives for DataBase::curentLevel. Throws UsageError (no such
// aircraft) or engine::DataError (bad catalogue, missing template).
std::string start_level(const Options& options, engine::Resources& resources);

// The hangar's level table: the scene that plays a level.
std::string scene_for_level(int level);

} // namespace app
