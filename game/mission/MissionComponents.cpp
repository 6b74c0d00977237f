#include "game/mission/MissionComponents.hpp"

#include "game/mission/AirplanController.hpp"

namespace game {

void register_mission_components(engine::ComponentRegistry& components) {
    components.add<AirplanController>("AirplanController");
}

} // namespace game
