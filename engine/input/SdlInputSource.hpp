#pragma once
// SdlInputSource: live input from SDL.
//
// Fingers from SDL touch events get the lowest free finger id; the left mouse
// button acts as finger 0 (mouse events SDL makes up from touches are skipped).
// Acceleration comes from the device's accelerometer where it has one; on a
// desktop, W/A/S/D or a game controller's left stick tilt a stand-in device.
// It polls every SDL event, so it also notes when the user asks to quit.

#include "engine/input/InputSource.hpp"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

class SdlInputSource : public InputSource {
  public:
    // The window whose pixels positions are counted in; null for none.
    explicit SdlInputSource(SDL_Window* window);
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    void poll(InputEvents& out) override;

    bool quit_requested() const { return quit_requested_; }
    bool has_accelerometer() const { return sensor_ != nullptr; }

  private:
    void handle(const SDL_Event& event, InputEvents& out);
    void handle_touch(const SDL_TouchFingerEvent& event, InputEvents& out);
    void handle_mouse_button(const SDL_MouseButtonEvent& event, InputEvents& out);
    void open_controller(int device_index);
    Vec2 window_point_to_pixels(int x, int y) const;
    Vec3 acceleration() const;
    Vec3 stand_in_tilt() const;

    struct Finger {
        SDL_FingerID sdl_id;
        int finger_id;
    };
    int finger_id(SDL_FingerID sdl_id, bool assign);

    SDL_Window* window_;
    Vec2 pixels_{1280, 720};
    SDL_Sensor* sensor_ = nullptr;
    SDL_GameController* controller_ = nullptr;
    std::vector<Finger> fingers_;
    bool mouse_down_ = false;
    bool quit_requested_ = false;
};

} // namespace engine
