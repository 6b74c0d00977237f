/*
 * Ties three mission behaviours to the names they are created by; a new behaviour needs its own
 * line here.
 */
#include "game/mission/MissionComponents.hpp"

#include "game/mission/AirplanController.hpp"
#include "game/mission/Map.hpp"
#include "game/mission/SelectTarget.hpp"

namespace game {

void register_mission_components(engine::ComponentRegistry& components) {
    components.add<AirplanController>("AirplanController");
    components.add<Map>("Map");
    components.add<SelectTarget>("SelectTarget");
}

} // namespace game
