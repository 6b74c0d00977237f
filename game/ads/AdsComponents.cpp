/*
 * Ties two names used in scene data to the component types they create.
 */
#include "game/ads/AdsComponents.hpp"

#include "game/ads/AdBaner.hpp"
#include "game/ads/AdMob.hpp"

namespace game {

void register_ads_components(engine::ComponentRegistry& components) {
    components.add<AdMob>("AdMob");
    components.add<AdBaner>("AdBaner");
}

} // namespace game
