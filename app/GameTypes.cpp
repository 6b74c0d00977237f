/*
 * Adds the game's own components to the process-wide registry that the engine's types also go
 * into, with one call per game folder except base, which has two. It registers component types
 * only, no asset kinds. It has to run before data naming a game component is loaded, and a new
 * group needs its call here.
 */
#include "app/GameTypes.hpp"

#include "engine/scene/ComponentRegistry.hpp"
#include "game/ads/AdsComponents.hpp"
#include "game/aircraft/AircraftComponents.hpp"
#include "game/base/BaseComponents.hpp"
#include "game/base/FixtureComponents.hpp"
#include "game/combat/CombatComponents.hpp"
#include "game/controls/ControlsComponents.hpp"
#include "game/ground/GroundComponents.hpp"
#include "game/hangar/HangarComponents.hpp"
#include "game/mission/MissionComponents.hpp"

namespace app {

void register_game_types() {
    engine::ComponentRegistry& components = engine::component_registry();
    game::register_aircraft_components(components);
    game::register_controls_components(components);
    game::register_mission_components(components);
    game::register_ads_components(components);
    game::register_combat_components(components);
    game::register_ground_components(components);
    game::register_hangar_components(components);
    game::register_base_components(components);
    game::register_fixture_components(components);
}

} // namespace app
