// Aeroplan's rocket slots.

#include "game/aircraft/Aeroplan.hpp"

namespace game {

engine::Sequence Aeroplan::Vozdux_Vozdux(int i) {
    auto slot = static_cast<std::size_t>(i);
    if (slot >= rocket_images.size() || !rocket_images[slot]) co_return;
    float t = rocket_images[slot]->fill_amount();
    while (t < 1) {
        t = t + 0.2f * delta_time();
        if (rocket_images[slot]) rocket_images[slot]->set_fill_amount(t);
        co_await engine::next_frame();
    }
    if (slot < VozduxVozduxRaket.size() && VozduxVozduxRaket[slot])
        VozduxVozduxRaket[slot]->set_active(true);
    if (slot < vozduxValue.size()) vozduxValue[slot] = true;
}

} // namespace game
