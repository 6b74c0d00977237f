// The aircraft is drawn moving evenly, frame after frame, while a manoeuvre
// turns it in frame time between the physics steps that fly it.

#include "AircraftRig.hpp"

#include <gtest/gtest.h>

#include <string>

namespace game::testing {
namespace {

class DrawnDuringALoop : public ::testing::TestWithParam<int> {};

TEST_P(DrawnDuringALoop, AdvancesEvenlyEveryFrame) {
    float fps = static_cast<float>(GetParam());
    AircraftRig rig(RigOptions().rated(0.5f).at_fps(fps).held());
    rig.frames(1);
    rig.full_speed();
    Aeroplan& a = *rig.plane;
    rig.seconds(0.5f);
    a.start_sequence(a.PetliUp());
    rig.seconds(0.5f);
    ASSERT_TRUE(a.go);
    engine::Transform& t = rig.aircraft->transform();
    auto drawn = [&] {
        return t.interpolated_local_to_world(rig.world.interpolation_alpha()).translation_part();
    };
    engine::Vec3 before = drawn();
    float even = a.maxSpeed / fps; // units a frame
    for (int i = 0; i < GetParam(); ++i) {
        rig.frames(1);
        engine::Vec3 now = drawn();
        EXPECT_NEAR(engine::distance(before, now), even, 0.1f * even) << "frame " << i;
        before = now;
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, DrawnDuringALoop, ::testing::Values(60, 120, 144),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

} // namespace
} // namespace game::testing
