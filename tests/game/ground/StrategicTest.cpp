// Bases: registration, the turning antenna, the armour facing the player, the
// health bar, the alarm and the failed mission when the base falls.

#include "GroundRig.hpp"

#include "engine/render/WorldSprite.hpp"
#include "game/ground/Strategic.hpp"
#include "tests/CaseName.hpp"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

// A base at (100, 0, 50): a bunker, the armour part, the antenna (child 2),
// the health bar with its sprite, and the remains.
struct BaseRig : GroundRig {
    BaseRig() {
        engine::Object& root = world.create_object("Base");
        root.set_tag("Base");
        root.transform().set_position({100, 0, 50});
        world.create_object("Bunker", &root.transform());
        engine::Object& armour = world.create_object("Armour", &root.transform());
        // Has to be created third under the root, after the bunker and the armour, to become child
        // 2. The bar made next goes under the armour and does not shift this numbering.
        antenna = &world.create_object("Antenna", &root.transform());
        engine::Object& bar = world.create_object("Bar", &armour.transform());
        sprite = &bar.add_component<engine::WorldSprite>();
        // Starts as a child of the base, so it has to be detached when the base falls or it would
        // be destroyed with it.
        remains = &world.create_object("Remains", &root.transform());
        base = &root.add_component<Strategic>();
        base->armor = armour.transform();
        base->_damage = bar.transform();
        base->beton = *remains;
    }
    // All hits land within one step, with no frame between them, so whatever the last one changed
    // can be read before anything is cleaned up.
    void hits(int n) {
        for (int i = 0; i < n; ++i)
            base->Kill();
    }

    Strategic* base = nullptr;
    engine::Object* antenna = nullptr;
    engine::Object* remains = nullptr;
    engine::WorldSprite* sprite = nullptr;
};

TEST(Strategic, RegistersAsAStrategicObjectAfterFourTenthsOfASecond) {
    BaseRig rig;
    // 0.38 s is 19 frames and the 0.04 s below adds 2, so the checks fall at 0.38 s and 0.42 s, on
    // either side of 0.4 s.
    rig.seconds(0.38f);
    EXPECT_TRUE(rig.controller->stObjects.empty());
    rig.seconds(0.04f);
    ASSERT_EQ(rig.controller->stObjects.size(), 1u);
    EXPECT_TRUE(rig.controller->stObjects[0].st == rig.base);
    // The index is the base's place in stObjects, 0 for the first to register.
    EXPECT_EQ(rig.base->index, 0);
    EXPECT_EQ(rig.controller->maxEnemy, 0) << "a base is no enemy";
}

struct RateCase {
    const char* name;
    float fps;
    friend void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }
};

class StrategicRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(StrategicRate, TheAntennaTurnsTwentyDegreesASecond) {
    BaseRig rig;
    rig.frames(1);
    engine::Quat before = rig.antenna->transform().local_rotation();
    // Two seconds are 60, 100 or 288 frames, each a whole number, and 2 x 20 gives the 40 degrees
    // expected below at every rate.
    rig.seconds(2, GetParam().fps);
    engine::Quat turned = before.inverse() * rig.antenna->transform().local_rotation();
    EXPECT_NEAR(turned.euler_angles().y, 40, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Rates, StrategicRate,
                         ::testing::Values(RateCase{"fps30", 30}, RateCase{"fps50", 50},
                                           RateCase{"fps144", 144}),
                         CaseName());

TEST(Strategic, APausedFrameTurnsNothing) {
    BaseRig rig;
    rig.frames(1);
    engine::Quat before = rig.antenna->transform().local_rotation();
    // Set after the first frame, so the base has started and only the lack of passing time can
    // keep the antenna still.
    rig.world.clock().set_time_scale(0);
    rig.frames(10);
    EXPECT_EQ(rig.antenna->transform().local_rotation(), before);
}

TEST(Strategic, TheArmourFacesThePlayerOnceKnown) {
    BaseRig rig;
    rig.seconds(0.5f);
    // Moved after the wait and followed by a single frame, so the armour must follow the player's
    // present place and not the one first found.
    rig.player->transform().set_position({-50, 80, 300});
    rig.frames(1);
    engine::Transform& armour = *rig.base->armor;
    engine::Vec3 wanted = (engine::Vec3{-50, 80, 300} - armour.position()).normalized();
    EXPECT_NEAR(engine::dot(armour.forward(), wanted), 1, 1e-4f);
}

struct BarCase {
    int hits;
    float scale; // the bar's x scale, and 1 - its x position
    friend void PrintTo(const BarCase& c, std::ostream* os) { *os << "hits" << c.hits; }
};

class StrategicBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(StrategicBar, ShrinksAndTurnsFromGreenTowardRedWithEachHit) {
    const BarCase& c = GetParam();
    BaseRig rig;
    // Waits until the base has registered, because a hit before that leaves the bar alone and only
    // lowers the health.
    rig.seconds(0.5f);
    // No frame follows the hits, so even after the twentieth, when the base has fallen, its bar
    // and sprite can still be read.
    rig.hits(c.hits);
    engine::Transform& bar = *rig.base->_damage;
    EXPECT_NEAR(bar.local_scale().x, c.scale, 1e-6f);
    EXPECT_NEAR(bar.local_position().x, 1 - c.scale, 1e-6f);
    EXPECT_NEAR(rig.sprite->color.g, c.scale, 1e-6f);
    EXPECT_NEAR(rig.sprite->color.r, 1 - c.scale, 1e-6f);
}

// Each hit takes a twentieth off the scale: 10 hits give 1 - 10/20 = 0.5, so x, green and red are
// all 0.5. At 20 the scale is 0, x is 1 and the sprite is pure red.
INSTANTIATE_TEST_SUITE_P(Hits, StrategicBar,
                         ::testing::Values(BarCase{1, 0.95f}, BarCase{10, 0.5f}, BarCase{19, 0.05f},
                                           BarCase{20, 0}),
                         CaseName());

TEST(Strategic, EachHitRaisesTheAlarm) {
    BaseRig rig;
    rig.seconds(0.5f);
    rig.hits(1);
    ASSERT_EQ(rig.controller->stObjects.size(), 1u);
    EXPECT_TRUE(rig.controller->stObjects[0].trevoga);
}

TEST(Strategic, HitsBeforeItRegistersOnlyLowerItsHealth) {
    BaseRig rig;
    // One frame is 0.02 s, well before registration at 0.4 s, so there is no entry yet on which to
    // raise an alarm.
    rig.frames(1);
    rig.hits(3);
    // The count starts at 20 and each hit takes 1, so three hits leave 17.
    EXPECT_EQ(rig.base->damage, 17);
    rig.seconds(0.5f);
    ASSERT_EQ(rig.controller->stObjects.size(), 1u);
    // The early hits are not made up for: the entry created later starts without an alarm.
    EXPECT_FALSE(rig.controller->stObjects[0].trevoga);
}

TEST(Strategic, NineteenHitsLeaveItStandingTheTwentiethFailsTheMission) {
    BaseRig rig;
    rig.seconds(0.5f);
    rig.hits(19);
    rig.frames(1);
    EXPECT_EQ(rig.count("Base"), 1);
    EXPECT_EQ(rig.controller->stObjects.size(), 1u);
    rig.hits(1);
    EXPECT_EQ(rig.sprite->color, engine::Color::red());
    // The entry is gone as soon as Kill returns, before the base itself leaves the scene.
    EXPECT_TRUE(rig.controller->stObjects.empty());
    // With no parent left the remains outlive the base, and the position checked after the frame
    // shows that detaching did not move them.
    EXPECT_EQ(rig.remains->transform().parent(), nullptr);
    rig.hits(1); // a hit after the fall in the same frame
    rig.frames(1);
    EXPECT_EQ(rig.count("Base"), 0);
    EXPECT_EQ(rig.count("Remains"), 1);
    EXPECT_EQ(rig.remains->transform().position(), (engine::Vec3{100, 0, 50}));
    EXPECT_TRUE(rig.controller->reLoad);
    // The fall sets reLoad at once, while the outcome, the panel and its text are only checked
    // after this wait.
    rig.seconds(1.1f);
    EXPECT_EQ(rig.controller->outcome, AirplanController::Outcome::failed);
    EXPECT_TRUE(rig.failed_panel->active_self());
    EXPECT_EQ(rig.failed_reason->text, "BASE IS DESTROYED");
}

TEST(Strategic, TheWayOnAfterTheFallReloadsTheScene) {
    BaseRig rig;
    rig.seconds(0.5f);
    rig.hits(20);
    rig.seconds(1.1f);
    // Called once the mission has failed. The objects behind the rig's pointers belong to the
    // scene being replaced, so the checks that follow look things up by name in the world.
    rig.controller->TryAgain();
    rig.seconds(0.5f);
    // The remains have no parent and outlive the base, so their absence shows that the whole scene
    // was replaced.
    EXPECT_EQ(rig.world.find("Remains"), nullptr) << "the old scene is gone";
    EXPECT_NE(rig.world.find("Scene marker"), nullptr) << "the scene is loaded afresh";
}

// Two bases: the second's index still names its own entry once the first is gone.
TEST(Strategic, AFallenBaseLeavesTheOtherBasesAlarmAlone) {
    BaseRig rig;
    engine::Object& second = rig.world.create_object("Second base");
    // Created after the rig's own base, it takes index 1. Its armour, bar and remains are never
    // set, so its Kill has to work without them.
    auto& other = second.add_component<Strategic>();
    rig.seconds(0.5f);
    ASSERT_EQ(other.index, 1);
    other.Kill();
    ASSERT_TRUE(rig.controller->stObjects[1].trevoga);
    // Only the rig's base is felled. Removing its entry moves the other one from place 1 to place
    // 0, and the alarm raised before must move along with it.
    rig.hits(20);
    ASSERT_EQ(rig.controller->stObjects.size(), 1u);
    EXPECT_TRUE(rig.controller->stObjects[0].st == &other);
    EXPECT_TRUE(rig.controller->stObjects[0].trevoga);
}

} // namespace
} // namespace game::testing
