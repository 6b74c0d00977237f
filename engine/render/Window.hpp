#pragma once
// Window: an SDL window with its GL context (3.3 core on desktops, GLES 3.0 on
// phones). SDL's video subsystem is started here and stopped with the window.
// SDL falls back to a driver that shows nothing when there is no display; a
// window there is refused unless SDL_VIDEODRIVER asked for that driver.

#include "engine/render/GlContext.hpp"

#include <memory>
#include <stdexcept>
#include <string>

struct SDL_Window;

namespace engine {

// No display to show a window on.
struct NoDisplay : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Window final : public GlContext {
  public:
    // Throws NoDisplay, SizeTooLarge (largest: the display's desktop size), or
    // std::runtime_error with SDL's message when no window or context can be made.
    static std::unique_ptr<Window> create(const std::string& title, PixelSize size);
    ~Window() override;

    bool is_gles() const override { return gles_; }
    bool has_window() const override { return true; }
    PixelSize drawable_size() const override;
    void present() override;

    SDL_Window* sdl_window() const { return window_; }

  private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = false;
};

} // namespace engine
