#pragma once
// Sprite: a picture for images, shared as an asset ("sprite:star").
// One texel is one canvas unit; `border` texels on each side keep their size
// when a sliced image stretches the sprite (rounded corners stay round).

#include "engine/overlay/Overlay.hpp"
#include "engine/scene/Asset.hpp"

#include <memory>

namespace engine {

class Sprite : public Asset {
  public:
    static constexpr const char* kind = "sprite";
    const char* asset_kind() const override { return kind; }

    explicit Sprite(std::shared_ptr<const OverlayTexture> texture, float border = 0)
        : texture_(std::move(texture)), border_(border) {}

    const std::shared_ptr<const OverlayTexture>& texture() const { return texture_; }
    float border() const { return border_; }
    Vec2 size() const {
        return {static_cast<float>(texture_->width), static_cast<float>(texture_->height)};
    }

  private:
    std::shared_ptr<const OverlayTexture> texture_;
    float border_;
};

} // namespace engine
