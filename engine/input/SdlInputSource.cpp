/*
 * Drains SDL's event queue once per poll and turns it into engine events, with positions in
 * drawable pixels counted from the bottom left. The window size is refreshed before the events
 * because touch and mouse positions are scaled by it. Touches and the mouse share one set of
 * finger ids, kept apart by fingers_ and mouse_down_. Acceleration is read last, from the sensor
 * or else from keys and stick.
 */
#include "engine/input/SdlInputSource.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>

namespace engine {

namespace {

constexpr float stand_in_tilt_amount = 0.3f; // a little past a full control axis

// Letters and digits are mapped by offset, since SDL's codes for them run in sequence: SDLK_c is 2
// past SDLK_a and gives Key::A + 2, Key::C. The Key enum must keep A to Z and Digit0 to Digit9
// unbroken and in order.
Key key_of(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    }
    switch (code) {
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
        return Key::Return;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_LSHIFT:
        return Key::LeftShift;
    case SDLK_RSHIFT:
        return Key::RightShift;
    case SDLK_LCTRL:
        return Key::LeftControl;
    case SDLK_RCTRL:
        return Key::RightControl;
    default:
        // Other keys are still reported by handle, as Unknown, so receivers have to expect it.
        return Key::Unknown;
    }
}

SDL_Sensor* open_accelerometer() {
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) return SDL_SensorOpen(i);
    }
    return nullptr;
}

} // namespace

SdlInputSource::SdlInputSource(SDL_Window* window) : window_(window) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_SENSOR | SDL_INIT_GAMECONTROLLER) != 0) {
        // A failure is only logged, and the object stays usable without a sensor or controller.
        log_warning("input: SDL events, sensors or controllers unavailable: ", SDL_GetError());
    }
    sensor_ = open_accelerometer();
    // Stops at the first controller that opens; one that fails to open leaves controller_ null and
    // the next is tried.
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
        open_controller(i);
}

SdlInputSource::~SdlInputSource() {
    // Devices are closed while their subsystems still run. The window is not destroyed here, as it
    // belongs to the caller.
    if (controller_) SDL_GameControllerClose(controller_);
    if (sensor_) SDL_SensorClose(sensor_);
    SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_SENSOR | SDL_INIT_GAMECONTROLLER);
}

void SdlInputSource::open_controller(int device_index) {
    // Keeps the controller already in use when another is plugged in. SDL's device-added event
    // carries a device index, the same kind of number the constructor's loop passes.
    if (controller_ || !SDL_IsGameController(device_index)) return;
    controller_ = SDL_GameControllerOpen(device_index);
}

void SdlInputSource::poll(InputEvents& out) {
    if (window_) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        // If no drawable size is given, window points stand in for pixels; if that is empty too,
        // the last good size stays.
        if (w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
        if (w > 0 && h > 0) pixels_ = {static_cast<float>(w), static_cast<float>(h)};
        out.screen_size = pixels_;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event, out);
    out.acceleration = acceleration();
}

void SdlInputSource::handle(const SDL_Event& event, InputEvents& out) {
    switch (event.type) {
    case SDL_QUIT:
        quit_requested_ = true;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Keys held down make SDL send repeats; only the real press and release pass.
        if (event.key.repeat == 0)
            out.keys.push_back({key_of(event.key.keysym.sym), event.type == SDL_KEYDOWN});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handle_touch(event.tfinger, out);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        handle_mouse_button(event.button, out);
        break;
    case SDL_MOUSEMOTION:
        // Without the button held the mouse is no finger, so plain hovering reports nothing.
        if (mouse_down_ && event.motion.which != SDL_TOUCH_MOUSEID) {
            out.fingers.push_back({FingerEvent::Type::Move, 0,
                                   window_point_to_pixels(event.motion.x, event.motion.y)});
        }
        break;
    case SDL_CONTROLLERDEVICEADDED:
        open_controller(event.cdevice.which);
        break;
    default:
        break;
    }
}

// Returns the id already given to an SDL finger, or -1 for an unknown one unless assign is set. A
// new finger gets the lowest free id: with 0 and 2 held it gets 1. While the mouse button is down,
// 0 counts as taken.
int SdlInputSource::finger_id(SDL_FingerID sdl_id, bool assign) {
    for (const Finger& f : fingers_) {
        if (f.sdl_id == sdl_id) return f.finger_id;
    }
    if (!assign) return -1;
    int id = 0;
    auto taken = [&](int candidate) {
        if (candidate == 0 && mouse_down_) return true;
        return std::any_of(fingers_.begin(), fingers_.end(),
                           [&](const Finger& f) { return f.finger_id == candidate; });
    };
    while (taken(id))
        ++id;
    fingers_.push_back({sdl_id, id});
    return id;
}

void SdlInputSource::handle_touch(const SDL_TouchFingerEvent& event, InputEvents& out) {
    // Only a down may assign an id, so a motion or up whose down was not seen gets -1 and is
    // dropped.
    int id = finger_id(event.fingerId, event.type == SDL_FINGERDOWN);
    if (id < 0) return;
    // SDL gives 0..1 across the window from the top left.
    Vec2 position{event.x * pixels_.x, (1 - event.y) * pixels_.y};
    FingerEvent::Type type = event.type == SDL_FINGERDOWN ? FingerEvent::Type::Down
                             : event.type == SDL_FINGERUP ? FingerEvent::Type::Up
                                                          : FingerEvent::Type::Move;
    out.fingers.push_back({type, id, position});
    // Frees the id only after the up has been reported with it.
    if (type == FingerEvent::Type::Up) {
        std::erase_if(fingers_, [&](const Finger& f) { return f.sdl_id == event.fingerId; });
    }
}

void SdlInputSource::handle_mouse_button(const SDL_MouseButtonEvent& event, InputEvents& out) {
    if (event.which == SDL_TOUCH_MOUSEID || event.button != SDL_BUTTON_LEFT) return;
    bool down = event.type == SDL_MOUSEBUTTONDOWN;
    bool finger_zero_busy = std::any_of(fingers_.begin(), fingers_.end(),
                                        [](const Finger& f) { return f.finger_id == 0; });
    // A press while a touch holds finger 0 is ignored and leaves mouse_down_ false, so its release
    // matches that state and is ignored too. Finger 0 thus gets no up without a down from the
    // mouse.
    if (down == mouse_down_ || finger_zero_busy) return;
    mouse_down_ = down;
    out.fingers.push_back({down ? FingerEvent::Type::Down : FingerEvent::Type::Up, 0,
                           window_point_to_pixels(event.x, event.y)});
}

Vec2 SdlInputSource::window_point_to_pixels(int x, int y) const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    // Window points differ from drawable pixels on high-density screens.
    float sx = w > 0 ? pixels_.x / static_cast<float>(w) : 1;
    // In a 640x360 window with 1280x720 pixels both scales are 2, so point (100, 60) becomes (200,
    // 720 - 120) = (200, 600). A window without a size scales by 1.
    float sy = h > 0 ? pixels_.y / static_cast<float>(h) : 1;
    return {static_cast<float>(x) * sx, pixels_.y - static_cast<float>(y) * sy};
}

Vec3 SdlInputSource::acceleration() const {
    if (!sensor_) return stand_in_tilt();
    float data[3] = {0, 0, 0};
    if (SDL_SensorGetData(sensor_, data, 3) != 0) return stand_in_tilt();
    // SDL reports m/s^2 pointing away from the earth in portrait axes; the game
    // wants units of g pointing toward it, x across the screen as it is held.
    Vec3 device = Vec3{data[0], data[1], data[2]} * (-1.0f / SDL_STANDARD_GRAVITY);
    // Turns x and y with the screen and leaves z alone: in landscape, (0.3, 0.1, -0.9) becomes
    // (0.1, -0.3, -0.9). Portrait and unknown orientations need no turn.
    switch (SDL_GetDisplayOrientation(0)) {
    case SDL_ORIENTATION_LANDSCAPE:
        return {device.y, -device.x, device.z};
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
        return {-device.y, device.x, device.z};
    case SDL_ORIENTATION_PORTRAIT_FLIPPED:
        return {-device.x, -device.y, device.z};
    default:
        return device;
    }
}

// Builds a tilt around (0, 0, -1), a device lying flat. D alone gives x 0.3, S alone gives z -0.7,
// and opposite keys cancel out. Scancodes name places on the keyboard, so the four keys keep their
// positions on other layouts.
Vec3 SdlInputSource::stand_in_tilt() const {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    float side = static_cast<float>(keys[SDL_SCANCODE_D] - keys[SDL_SCANCODE_A]);
    float pitch = static_cast<float>(keys[SDL_SCANCODE_S] - keys[SDL_SCANCODE_W]);
    if (controller_) {
        constexpr float full = 32767.0f;
        side += SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTX) / full;
        pitch += SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTY) / full;
    }
    // Key and stick add up, and the stick's lowest value, -32768, falls just below -1, so both
    // sums are cut to one full tilt.
    side = std::clamp(side, -1.0f, 1.0f);
    pitch = std::clamp(pitch, -1.0f, 1.0f);
    return Vec3{side * stand_in_tilt_amount, 0, -1 + pitch * stand_in_tilt_amount};
}

} // namespace engine
