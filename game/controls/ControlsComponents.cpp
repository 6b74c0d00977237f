#include "game/controls/ControlsComponents.hpp"

#include "game/controls/Cameratest.hpp"

namespace game {

void register_controls_components(engine::ComponentRegistry& components) {
    components.add<Cameratest>("Cameratest");
}

} // namespace game
