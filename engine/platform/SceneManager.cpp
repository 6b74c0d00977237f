/*
 * Swaps the world's content for a named scene; a deferred request is taken up in end_frame, which
 * runs the same load_now as direct callers but catches its DataError.
 */
#include "engine/platform/SceneManager.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>

namespace engine {

void SceneManager::load_now(const std::string& name) {
    // Staged first because this can throw: the world, kept_ and active_ are still untouched then.
    std::unique_ptr<World> staged = resources_.load_scene(name);
    std::erase_if(kept_, [](const Ref<Object>& kept) { return !kept; });
    world_.clear_except([this](const Object& root) { return kept_across_loads(root); });
    active_ = name;

    std::vector<Object*> roots;
    for (Transform* root : staged->roots())
        roots.push_back(&root->object());
    world_.hold_activation();
    world_.clone(roots);
    world_.release_activation();
    world_.scene_loaded(name);
}

void SceneManager::keep_across_loads(Object& object) {
    Object& root = object.transform().root().object();
    if (!kept_across_loads(root)) kept_.emplace_back(root);
}

bool SceneManager::kept_across_loads(const Object& object) const {
    return std::any_of(kept_.begin(), kept_.end(),
                       [&](const Ref<Object>& kept) { return kept.get() == &object; });
}

void SceneManager::end_frame(World& world) {
    if (!requested_ || &world != &world_) return;
    std::string name = std::move(*requested_);
    // Cleared before loading, so a failed load is not retried every frame and a load requested by
    // an awake during it survives.
    requested_.reset();
    try {
        load_now(name);
        failed_.reset();
    } catch (const DataError& error) {
        log_error(error.what());
        failed_ = error;
    }
}

} // namespace engine
