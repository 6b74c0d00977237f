/*
 * Makes sure a controller exists after a scene load and passes the scene's name to one already
 * running.
 */
#include "game/ads/AdMobKeeper.hpp"

#include "engine/scene/World.hpp"
#include "game/ads/AdMob.hpp"

namespace game {

void AdMobKeeper::scene_loaded(engine::World& world, const std::string& scene_name) {
    AdMob* admob = AdMob::of(world);
    if (!admob) {
        world.create_object("AdMob").add_component<AdMob>(); // starts on the first frame
        return;
    }
    // A controller not yet started runs its hangar steps in start; running them here too would add
    // a second click listener.
    if (admob->has_started()) admob->scene_loaded(scene_name);
}

} // namespace game
