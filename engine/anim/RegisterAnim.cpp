#include "engine/anim/RegisterAnim.hpp"

#include "engine/anim/Animator.hpp"

namespace engine {

// Controllers live inside each Animator's fields, so there is no asset kind to add.
void register_anim_components(ComponentRegistry& components, AssetRegistry&) {
    components.add<Animator>("Animator");
}

} // namespace engine
