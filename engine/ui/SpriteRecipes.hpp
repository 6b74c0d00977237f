#pragma once
// Procedural sprites, drawn from vector shapes into RGBA: white shapes with
// soft (supersampled) edges, so an image's colour tints them.
//
//   circle, ring, rounded_rect (sliced, 24 texel corners), arrow (pointing up),
//   star, lock, hand (pointing up), cross

#include "engine/ui/Sprite.hpp"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

const std::vector<std::string_view>& sprite_recipe_names();

// The sprite of that recipe, drawn once and shared; null for an unknown name.
std::shared_ptr<Sprite> recipe_sprite(std::string_view name);

} // namespace engine
