/*
 * Turns keyboard and pad state into HUD touches once a frame. before_frame sums both devices into
 * stick axes and a throttle direction for ControlFingers, then passes the d-pad on as scripted
 * arrow keys and holds the HUD buttons. Pads are looked for only in start_pressed, so that call
 * has to keep running for a pad to be opened or dropped. Without a pad its readers return zero or
 * false, and the keyboard works alone.
 */
#include "app/DesktopControls.hpp"

#include "engine/input/Key.hpp"
#include "engine/math/Scalar.hpp"

#include <cmath>
#include <iterator>

namespace app {

namespace {

constexpr float pad_dead_zone = 0.15f;

struct Arrow {
    SDL_GameControllerButton button;
    engine::Key key;
};
constexpr Arrow arrows[4] = {
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, engine::Key::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, engine::Key::Right},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, engine::Key::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, engine::Key::Down},
};

struct ButtonKey {
    HudButton button;
    SDL_Scancode key;
    SDL_GameControllerButton pad;
};
// A row's position is also its finger slot, so each button keeps its own finger and several can be
// held at once.
constexpr ButtonKey button_keys[] = {
    {HudButton::Gun, SDL_SCANCODE_SPACE, SDL_CONTROLLER_BUTTON_A},
    {HudButton::Rocket, SDL_SCANCODE_RETURN, SDL_CONTROLLER_BUTTON_B},
    {HudButton::RearView, SDL_SCANCODE_C, SDL_CONTROLLER_BUTTON_Y},
    {HudButton::Afterburner, SDL_SCANCODE_LSHIFT, SDL_CONTROLLER_BUTTON_X},
    {HudButton::Gear, SDL_SCANCODE_G, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
};
static_assert(std::size(button_keys) <= ControlFingers::button_fingers);

float held(const Uint8* keys, SDL_Scancode code) {
    return keys[code] ? 1.0f : 0.0f;
}

} // namespace

DesktopControls::~DesktopControls() {
    if (pad_) SDL_GameControllerClose(pad_);
}

// A pad plugged in or pulled out while playing.
void DesktopControls::find_pad() {
    if (pad_ && !SDL_GameControllerGetAttached(pad_)) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
    }
    // Searches only while no pad is open; a failed open leaves null and the search goes on.
    for (int i = 0; !pad_ && i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i)) pad_ = SDL_GameControllerOpen(i);
    }
}

void DesktopControls::before_frame(engine::World& world, float unscaled_delta) {
    engine::Vec2 axes = stick();
    // Centred axes become nullopt, which lifts the finger instead of holding the knob at its
    // centre.
    fingers_.set_stick(world, axes == engine::Vec2{} ? std::nullopt : std::optional(axes));
    float direction = throttle_direction();
    std::optional<float> now = fingers_.throttle(world);
    if (direction != 0 && now) {
        // Each step starts from the slider's current value: at full direction, a 0.02 s frame
        // moves 0.5 to 0.515.
        float wanted = engine::clamp01(*now + direction * throttle_per_second * unscaled_delta);
        fingers_.set_throttle(world, wanted);
    } else {
        fingers_.set_throttle(world, std::nullopt);
    }
    press_arrows();
    press_buttons(world);
}

void DesktopControls::press_buttons(engine::World& world) {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    for (std::size_t i = 0; i < std::size(button_keys); ++i) {
        const ButtonKey& k = button_keys[i];
        bool down = keys[k.key] != 0 || pad_button(k.pad);
        fingers_.press(world, static_cast<int>(i), buttons_.shown(world, k.button), down);
    }
}

engine::Vec2 DesktopControls::stick() const {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    engine::Vec2 axes{held(keys, SDL_SCANCODE_D) - held(keys, SDL_SCANCODE_A),
                      held(keys, SDL_SCANCODE_S) - held(keys, SDL_SCANCODE_W)};
    // Stick forward (SDL's negative y) pushes the nose down, as W does.
    axes.x += pad_axis(SDL_CONTROLLER_AXIS_LEFTX);
    axes.y += pad_axis(SDL_CONTROLLER_AXIS_LEFTY);
    // W together with a pad pushed fully forward sums to -2 and is cut to -1.
    return {engine::clamp(axes.x, -1, 1), engine::clamp(axes.y, -1, 1)};
}

float DesktopControls::throttle_direction() const {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    float direction = held(keys, SDL_SCANCODE_R) - held(keys, SDL_SCANCODE_F);
    direction += pad_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    direction -= pad_axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    return engine::clamp(direction, -1, 1);
}

// The d-pad stands in for the arrow keys, pressed and released with it.
void DesktopControls::press_arrows() {
    for (int i = 0; i < 4; ++i) {
        bool down = pad_button(arrows[i].button);
        // Only a change sends an event, so a held direction presses its key once.
        if (down == arrows_down_[i]) continue;
        arrows_down_[i] = down;
        if (down) {
            script_.press(arrows[i].key);
        } else {
            script_.release(arrows[i].key);
        }
    }
}

bool DesktopControls::start_pressed() {
    find_pad();
    bool down = pad_button(SDL_CONTROLLER_BUTTON_START);
    bool pressed = down && !start_down_;
    start_down_ = down;
    return pressed;
}

float DesktopControls::pad_axis(SDL_GameControllerAxis axis) const {
    if (!pad_) return 0;
    float value = static_cast<float>(SDL_GameControllerGetAxis(pad_, axis)) / 32767.0f;
    // Small readings become exactly zero, because before_frame lets go of the stick only when both
    // axes equal zero; slight drift would otherwise hold it.
    return std::fabs(value) < pad_dead_zone ? 0.0f : value;
}

bool DesktopControls::pad_button(SDL_GameControllerButton button) const {
    return pad_ && SDL_GameControllerGetButton(pad_, button) != 0;
}

} // namespace app
