/*
 * Opens an SDL window with a GL context and owns both until destruction. Creation runs in a fixed
 * order: start video, choose the context attributes, make the window, make the context, then load
 * the GL entry points from it. A failure at any step throws, and what was already made is taken
 * down.
 */
#include "engine/render/Window.hpp"

#include "engine/render/detail/Gl.hpp"

#include <SDL.h>

#include <cstring>
#include <stdexcept>

namespace engine {

namespace {

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error("window: " + what + ": " + SDL_GetError());
}

void request_context(bool gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// Drivers SDL falls back to without a display: they draw where nobody sees.
bool shows_nothing(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

[[noreturn]] void fail_to_open(PixelSize size) {
    SDL_DisplayMode desktop{};
    bool known = SDL_GetDesktopDisplayMode(0, &desktop) == 0;
    std::string why = SDL_GetError();
    // With a 1920x1080 desktop, a 2560x1080 request ends here as too large, since one side over is
    // enough.
    if (known && (size.width > desktop.w || size.height > desktop.h))
        throw SizeTooLarge(size, {desktop.w, desktop.h});
    throw std::runtime_error("window: cannot open a window: " + why);
}

} // namespace

std::unique_ptr<Window> Window::create(const std::string& title, PixelSize size) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw NoDisplay(SDL_GetError());
    if (const char* driver = SDL_GetCurrentVideoDriver();
        !SDL_getenv("SDL_VIDEODRIVER") && shows_nothing(driver)) {
        std::string why = std::string("SDL found only its ") + driver + " driver";
        // No Window exists yet whose destructor would stop the subsystem, so it is stopped by
        // hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw NoDisplay(why);
    }
    // From here a throw destroys this object, which balances the SDL_InitSubSystem above.
    std::unique_ptr<Window> made(new Window());
#if defined(__ANDROID__)
    made->gles_ = true;
#endif
    // SDL reads these attributes while making the window and context, so they must be set before
    // both.
    request_context(made->gles_);
    made->window_ = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!made->window_) fail_to_open(size);
    made->context_ = SDL_GL_CreateContext(made->window_);
    if (!made->context_) fail("no GL 3.3 or GLES 3.0 context");
    SDL_GL_SetSwapInterval(1);
    // The lookup needs a current context, which SDL_GL_CreateContext has just made this one.
    gl::load([](const char* name) { return SDL_GL_GetProcAddress(name); });
    return made;
}

Window::~Window() {
    // The context goes before its window, and video stops last; the null checks cover a
    // half-finished create().
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

PixelSize Window::drawable_size() const {
    PixelSize size;
    SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
    return size;
}

void Window::present() {
    SDL_GL_SwapWindow(window_);
}

} // namespace engine
