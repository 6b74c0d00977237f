#pragma once
// UiSystem: lays out canvases, routes pointers to widgets and draws them.
//
// Add it after Input (it reads that frame's touches) and, when drawing, before
// the renderer (render() fills the overlay the renderer then draws):
//   dispatch_input  (after Input's begin_frame and the start of new
//                behaviours) the screen size (from Input, else set_screen_size)
//                goes to every canvas; canvases that are new or whose size
//                changed are laid out, then rects marked dirty; then this
//                frame's touches are routed (PointerRouter.hpp), so pointer
//                handlers run before the frame's physics steps and updates.
//   render       if an overlay is set, fill() it.
// Headless, with no overlay, layout and pointers work the same.
//
// Canvases draw by sort_order, then in the order they were made; inside a
// canvas, widgets draw in hierarchy order (parents under their children).
// Below a ClipRect, graphics draw and are hit only inside its box.

#include "engine/overlay/Overlay.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/System.hpp"
#include "engine/ui/ClipBox.hpp"
#include "engine/ui/PointerRouter.hpp"

#include <optional>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class RectTransform;

class UiSystem : public System {
  public:
    void set_overlay(Overlay* overlay) { overlay_ = overlay; }
    // Used when the world has no Input system.
    void set_screen_size(Vec2 size) { screen_size_ = size; }
    Vec2 screen_size() const { return screen_size_; }

    void request_layout(RectTransform& rect);

    // Adds every visible graphic of the world's overlay canvases to `overlay`.
    void fill(World& world, Overlay& overlay);
    // The topmost raycast target under a screen point, or null.
    Graphic* raycast(World& world, Vec2 point);
    const PointerRouter& pointers() const { return router_; }

    void dispatch_input(World& world) override;
    void render(World& world, float alpha) override;

  private:
    struct Drawn {
        Graphic* graphic;
        std::optional<ClipBox> clip;
    };

    void lay_out(World& world);
    std::vector<Canvas*> canvases(World& world) const;
    std::vector<Drawn> graphics(World& world) const;

    Overlay* overlay_ = nullptr;
    Vec2 screen_size_{1280, 720};
    std::vector<Ref<RectTransform>> dirty_;
    PointerRouter router_;
};

} // namespace engine
