/*
 * Ties each hangar class to the name that scenes and templates use for it, so changing a string
 * here breaks data still carrying the old one.
 */
#include "game/hangar/HangarComponents.hpp"

#include "engine/scene/ComponentRegistry.hpp"
#include "game/hangar/AircraftPicture.hpp"
#include "game/hangar/Angar.hpp"
#include "game/hangar/DisplayModel.hpp"
#include "game/hangar/PanelSwitch.hpp"

namespace game {

void register_hangar_components(engine::ComponentRegistry& components) {
    components.add<Angar>("Angar");
    components.add<DisplayModel>("DisplayModel");
    components.add<AircraftPicture>("AircraftPicture");
    components.add<PanelSwitch>("PanelSwitch");
}

} // namespace game
