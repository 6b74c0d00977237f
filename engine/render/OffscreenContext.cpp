/*
 * Brings up a GL context without a window and takes it down again. The steps depend on each other:
 * display, context, making it current, loading the entry points, and only then asking the driver
 * for its size limit. The display is shared by the whole process, while the context belongs to one
 * object and goes with it. A step that fails throws, except that a failed desktop GL attempt first
 * falls back to GLES.
 */
#include "engine/render/OffscreenContext.hpp"

#include "engine/render/detail/Gl.hpp"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <stdexcept>
#include <string>

namespace engine {

namespace {

// eglGetError tells only about this thread's latest EGL call and then resets, so call this right
// after the step that failed.
[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error("offscreen GL: " + what + " (EGL error 0x" +
                             std::to_string(eglGetError()) + ")");
}

// The display is the process's: initialised once and never terminated, as
// terminating it unloads Mesa's driver with some of its memory still held.
EGLDisplay surfaceless_display() {
    static EGLDisplay display = EGL_NO_DISPLAY;
    if (display != EGL_NO_DISPLAY) return display;
    // An extension function, so it is looked up by name at run time and may be absent.
    auto get_display = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!get_display) fail("EGL has no eglGetPlatformDisplayEXT");
    EGLDisplay made = get_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (made == EGL_NO_DISPLAY) fail("no surfaceless EGL display");
    if (!eglInitialize(made, nullptr, nullptr)) fail("eglInitialize failed");
    // Stored only once initialised, so after a failure the next call tries again from the start.
    display = made;
    return display;
}

EGLConfig choose_config(EGLDisplay display, EGLint renderable) {
    // The surface type must be named: left out, EGL asks for window support, which a platform
    // without windows can't match. The colour and depth sizes are minimums.
    const EGLint attributes[] = {EGL_SURFACE_TYPE,
                                 EGL_PBUFFER_BIT,
                                 EGL_RENDERABLE_TYPE,
                                 renderable,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_DEPTH_SIZE,
                                 24,
                                 EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig can succeed with no match, hence the count test. Null lets the caller try
    // another API or fail with its own message.
    if (!eglChooseConfig(display, attributes, &config, 1, &count) || count == 0) return nullptr;
    return config;
}

// Desktop GL 3.3 core first; GLES 3.0 where the driver has only that.
EGLContext make_context(EGLDisplay display, bool& gles) {
    // The bound API decides which kind of context eglCreateContext makes, so it is bound first. A
    // failure inside this block falls through to GLES.
    if (eglBindAPI(EGL_OPENGL_API)) {
        if (EGLConfig config = choose_config(display, EGL_OPENGL_BIT)) {
            const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                         3,
                                         EGL_CONTEXT_MINOR_VERSION,
                                         3,
                                         EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                         EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                         EGL_NONE};
            EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
            if (context != EGL_NO_CONTEXT) {
                gles = false;
                return context;
            }
        }
    }
    // Replaces the desktop binding that may be left from the attempt above; from here on failures
    // throw.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) fail("neither GL nor GLES can be bound");
    EGLConfig config = choose_config(display, EGL_OPENGL_ES3_BIT);
    if (!config) fail("no GL 3.3 or GLES 3.0 config");
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) fail("no GL 3.3 or GLES 3.0 context");
    gles = true;
    return context;
}

void* lookup(const char* name) {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

} // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::create(PixelSize size) {
    if (size.width <= 0 || size.height <= 0) throw std::runtime_error("offscreen GL: empty size");
    // Owned before the steps that can throw, so the destructor releases whatever was made by then.
    // The constructor is private, which rules out make_unique.
    std::unique_ptr<OffscreenContext> made(new OffscreenContext());
    made->size_ = size;
    made->display_ = surfaceless_display();
    made->context_ = make_context(made->display_, made->gles_);
    if (!eglMakeCurrent(made->display_, EGL_NO_SURFACE, EGL_NO_SURFACE, made->context_))
        fail("eglMakeCurrent without a surface failed");
    gl::load(lookup);
    // Stays 0 if the query writes nothing, and the size check is then skipped. With a limit of
    // 4096, a width of 8192 throws SizeTooLarge offering 4096x4096.
    GLint largest = 0;
    gl::GetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    if (largest > 0 && (size.width > largest || size.height > largest))
        throw SizeTooLarge(size, {largest, largest});
    return made;
}

void OffscreenContext::present() {
    gl::Finish();
}

OffscreenContext::~OffscreenContext() {
    // Null when create() failed before it had a display; there is nothing to release then.
    if (!display_) return;
    // Released first, since EGL puts off destroying a context that is still current.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display_, context_);
}

} // namespace engine
