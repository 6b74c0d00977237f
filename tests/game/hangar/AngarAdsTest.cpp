// The hangar and the one advertising controller: Play takes its banner down.

#include "tests/game/hangar/HangarRig.hpp"

#include "game/ads/AdMob.hpp"
#include "game/state/SavedKeys.hpp"

namespace game {
namespace {

using testing::HangarRig;

TEST(HangarAds, PlayTakesTheBannerDown) {
    HangarRig rig({{saved::Level, 2}}, true);
    rig.frames(1);
    rig.sdk->finish_initialization(true);
    AdMob* admob = AdMob::of(rig.world);
    ASSERT_TRUE(admob);
    EXPECT_EQ(rig.angar->admob.get(), admob) << "found on the first frame";
    ASSERT_TRUE(admob->showing_banner());
    rig.angar->PlayScene();
    EXPECT_FALSE(admob->showing_banner());
}

} // namespace
} // namespace game
