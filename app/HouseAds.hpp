#pragma once
// HouseAds: the run's advertising, all offline: the house-ad SDK promoting
// the catalogue's aircraft (the dearest first: what there is to earn), its
// view drawn over every scene, each promotion with its aircraft's picture
// when the run renders, and the keeper of the game's one advertising
// controller. Its words follow the language saved when the run starts.
// Nothing reaches the network.

#include "engine/data/Resources.hpp"
#include "engine/scene/World.hpp"

namespace app {

// After the platform services (it needs the scene manager) and, when the run
// renders, after the renderer (pictures need its GL context). A missing
// catalogue promotes nothing; a bad one throws engine::DataError.
void add_house_ads(engine::World& world, engine::Resources& resources, bool pictures);

} // namespace app
