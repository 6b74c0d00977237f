/*
 * Hands the sprite's fields to a Fields object, each under a fixed name.
 */
#include "engine/render/WorldSprite.hpp"

#include "engine/scene/Fields.hpp"

namespace engine {

void WorldSprite::describe(Fields& f) {
    f("size", size)("color", color)("background", background)("fill", fill);
    f("additive", additive)("texture", texture);
}

} // namespace engine
