#pragma once
// OverlayPainter: adds a widget's shapes to an Overlay, carrying points from
// the widget's local units to screen pixels through its Transform, and
// cutting them to the clip box in force (ClipRect.hpp), if any.

#include "engine/overlay/Overlay.hpp"
#include "engine/ui/ClipBox.hpp"

#include <memory>
#include <optional>
#include <span>

namespace engine {

class Transform;

class OverlayPainter {
  public:
    explicit OverlayPainter(Overlay& overlay) : overlay_(overlay) {}

    void set_clip(std::optional<ClipBox> clip) { clip_ = clip; }

    // An axis-aligned rectangle of the widget's local space.
    void quad(const Transform& transform, Vec2 min, Vec2 max, Vec2 uv_min, Vec2 uv_max, Color color,
              const std::shared_ptr<const OverlayTexture>& texture);
    // Triangles already in local space (three vertices each).
    void triangles(const Transform& transform, std::span<const OverlayVertex> local,
                   const std::shared_ptr<const OverlayTexture>& texture);

  private:
    Overlay& overlay_;
    std::optional<ClipBox> clip_;
};

} // namespace engine
