/*
 * Registers Aeroplan under the type name by which data files know it.
 */
#include "game/aircraft/AircraftComponents.hpp"

#include "game/aircraft/Aeroplan.hpp"

namespace game {

void register_aircraft_components(engine::ComponentRegistry& components) {
    components.add<Aeroplan>("Aeroplan");
}

} // namespace game
