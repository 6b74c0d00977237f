#pragma once
// CollisionLayer: the layer a collider sits on and the layers it meets, named
// in data as "layer:NAME" (CollisionLayerTable.hpp lists them).
//
// Two colliders touch, push and report contacts only when each one's layer is
// among the layers the other meets. A collider without a layer sits on the
// default layer, which meets every layer. Ray casts take a mask of the layers
// they see: a layer's meets() casts as that layer would touch.

#include "engine/scene/Asset.hpp"

#include <cstdint>

namespace engine {

using LayerMask = std::uint32_t;
constexpr LayerMask all_layers = ~LayerMask{0};
constexpr LayerMask default_layer = 1;

class CollisionLayer : public Asset {
  public:
    static constexpr const char* kind = "layer";

    CollisionLayer(LayerMask bit, LayerMask meets) : bit_(bit), meets_(meets) {}

    const char* asset_kind() const override { return kind; }
    // This layer's own bit.
    LayerMask bit() const { return bit_; }
    // The bits of the layers this one meets.
    LayerMask meets() const { return meets_; }

  private:
    LayerMask bit_;
    LayerMask meets_;
};

} // namespace engine
