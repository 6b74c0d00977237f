// AirplanController's afterburner button and its fuel gauge: a full gauge
// burns for 10 s and refills from empty in 5 s.

#include "game/mission/AirplanController.hpp"

#include "game/aircraft/Aeroplan.hpp"

namespace game {

void AirplanController::Forsage() {
    Aeroplan* plane = flying_aircraft();
    if (!plane) return;
    if (forsageValue) {
        forsageValue = false; // the burn stops on its next frame
        return;
    }
    forsageValue = true;
    start_sequence(FORSAGE().named("FORSAGE"));
    plane->Forsage(true);
}

engine::Sequence AirplanController::FORSAGE() {
    while (forsageValue && _forsage > 0) {
        _forsage -= delta_time() * 0.1f;
        show_forsage();
        co_await engine::next_frame();
    }
    forsageValue = false;
    if (aeroplan) aeroplan->Forsage(false);
    // A new burn runs its own sequence, which ends this refill.
    while (!forsageValue && _forsage < 1) {
        _forsage += delta_time() * 0.2f;
        show_forsage();
        co_await engine::next_frame();
    }
}

void AirplanController::show_forsage() {
    if (ForsageImage) ForsageImage->set_fill_amount(_forsage);
}

} // namespace game
