// Carriers: their shares of the level's numbers, the pace of their launches
// and drops, replacements while the allowance lasts, the emplacements of
// "Level 2", and the armour bar down to the end of the mission.

#include "CarrierRig.hpp"

#include "engine/render/WorldSprite.hpp"
#include "game/base/Robot.hpp"
#include "game/ground/Nav.hpp"
#include "tests/CaseName.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace game::testing {
namespace {

// Seconds after the carrier's first frame at which each of its first four fighters is out.
TEST(NLO, LaunchesItsStartingFightersAt1_4_7And10SecondsAfterTakingItsShare) {
    // One carrier takes the whole level, so its share is 10 fighters; the first wave of 4 is
    // charged as soon as the share is taken, which leaves the 6 expected below.
    CarrierRig rig({.startEnemi = 4, .maxEnemi = 10});
    NLO& nlo = rig.carrier();
    // The first frame is run apart, so that the delay and the tenths after it are counted from a
    // carrier that has already started.
    rig.frames(1);
    rig.seconds(NLO::shares_delay);
    EXPECT_EQ(nlo.maxEnemi, 6);
    std::vector<int> seen;
    // 130 tenths run 3 s past the fourth launch, so a fifth fighter at the same pace would add an
    // entry and fail the comparison.
    for (int tenth = 1; tenth <= 130; ++tenth) {
        rig.seconds(0.1f);
        // The length of seen doubles as the number of launches noted so far. One entry is added
        // per tenth at most, so two launches in the same tenth would show up as two neighbouring
        // tenths.
        if (static_cast<int>(rig.fighters().size()) > static_cast<int>(seen.size()))
            seen.push_back(tenth);
    }
    // Each launch lands in the tenth of a second that ends just after it.
    EXPECT_EQ(seen, (std::vector<int>{10, 40, 70, 100})) << "tenths of a second after the share";
}

// Of 10 fighters 4 fly at the start, so losses 1 to 6 are each made good and the count returns to
// 4. Losses 7 and 8 find nothing left and bring it to 3 and then 2.
TEST(NLO, ReplacesEachLostFighterASecondLaterUntilTheAllowanceIsUsedUp) {
    CarrierRig rig({.startEnemi = 4, .maxEnemi = 10});
    NLO& nlo = rig.carrier();
    rig.seconds(12);
    ASSERT_EQ(rig.fighters().size(), 4u);
    for (int lost = 1; lost <= 8; ++lost) {
        // This counts as a loss only if the front fighter is still flying, which is why each pass
        // ends by waiting for the wreck to leave the list.
        rig.fighters().front()->Kill(5);
        // The replacement is due after 1 s; the extra tenth keeps the check clear of the frame on
        // which it appears.
        rig.seconds(1.1f);
        // With lost = 7 this gives 3 - 0 = 3, and with lost = 8 it gives 3 - 1 = 2.
        int expected = lost <= 6 ? 4 : 3 - (lost - 7);
        int flying = 0;
        // The fighter just killed can still be listed while it is a wreck, so the list's size
        // would count one too many; only those without kill are flying.
        for (Enemi* e : rig.fighters())
            flying += e->kill ? 0 : 1;
        EXPECT_EQ(flying, expected) << "after losing " << lost;
        rig.seconds(10); // the wreck is gone
    }
    // The six replacements use up the allowance one by one, and the two losses after that must not
    // push it below 0.
    EXPECT_EQ(nlo.maxEnemi, 0);
}

// The cases fill this by position, so the order of the fields matters. The numbers are the whole
// level's, while the four values after them belong to a single carrier.
struct ShareCase {
    const char* name;
    int carriers;
    LevelNumbers numbers;
    int startEnemi, maxEnemi, startrobot, maxRobot; // each carrier's, once taken
    int fighters;                                   // launched in all within 14 s
    friend void PrintTo(const ShareCase& c, std::ostream* os) { *os << c.name; }
};

class NLOShares : public ::testing::TestWithParam<ShareCase> {};

TEST_P(NLOShares, EachCarrierTakesAnEqualShareRoundedDown) {
    const ShareCase& c = GetParam();
    CarrierRig rig(c.numbers);
    std::vector<NLO*> carriers;
    // All carriers exist before the first frame runs, so each share is divided by the full number
    // of them.
    for (int i = 0; i < c.carriers; ++i)
        carriers.push_back(&rig.carrier({static_cast<float>(i) * 200, 300, 0}));
    rig.frames(1);
    rig.seconds(NLO::shares_delay);
    for (NLO* nlo : carriers) {
        EXPECT_EQ(nlo->startEnemi, c.startEnemi);
        EXPECT_EQ(nlo->startrobot, c.startrobot);
        // The expected maxEnemi is the share before anything is launched, so the first wave is
        // taken off here: 10 - 4 = 6 for one carrier, 3 - 3 = 0 for each of two.
        EXPECT_EQ(nlo->maxEnemi, c.maxEnemi - c.startEnemi) << "after the first wave";
        EXPECT_EQ(nlo->maxRobot, c.maxRobot - c.startrobot) << "after the first drop";
    }
    rig.seconds(14);
    // This counts the fighters of all the carriers together. Two carriers with 3 each launch 6 of
    // the level's 7, and the one lost to rounding is never launched.
    EXPECT_EQ(static_cast<int>(rig.fighters().size()), c.fighters);
}

// Shares round down: 7 / 2 gives 3, and 2 / 3 gives 0, so three carriers with a level total of 2
// launch nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, NLOShares,
    ::testing::Values(ShareCase{"one_carrier", 1, {4, 10, 1, 2, 0}, 4, 10, 1, 2, 4},
                      ShareCase{"two_share_seven_as_three", 2, {7, 7, 0, 0, 0}, 3, 3, 0, 0, 6},
                      ShareCase{"three_share_two_as_none", 3, {2, 2, 2, 2, 0}, 0, 0, 0, 0, 0}),
    CaseName());

TEST(NLO, AWaveLargerThanTheAllowanceIsLaunchedWholeAndLeavesItNegative) {
    // With no starting wave, every fighter counted here comes from the InstantEnemi calls below.
    CarrierRig rig({.startEnemi = 0, .maxEnemi = 1});
    NLO& nlo = rig.carrier();
    rig.seconds(1);
    nlo.InstantEnemi(3);
    // The whole wave is charged when it is ordered, before its fighters are out: 1 - 3 = -2. The
    // allowance decides whether a wave may start, not how large it is.
    EXPECT_EQ(nlo.maxEnemi, -2);
    // Three launches at 1, 4 and 7 s fit into 8 s.
    rig.seconds(8);
    EXPECT_EQ(rig.fighters().size(), 3u);
    nlo.InstantEnemi(1);
    // A launch follows its order by 1 s, so 2 s would be enough for a refused fighter to show.
    rig.seconds(2);
    EXPECT_EQ(rig.fighters().size(), 3u) << "an allowance at or below 0 launches nothing";
}

TEST(NLO, OnlyAsManyFightersAttackAsThePoolHolds) {
    // The pool holds one attacker for three fighters. The first one launched takes it, and the
    // other two find it at 0.
    CarrierRig rig({.startEnemi = 3, .maxEnemi = 3, .atacPlayer = 1});
    rig.carrier();
    rig.seconds(8);
    std::vector<Enemi*> out = rig.fighters();
    ASSERT_EQ(out.size(), 3u);
    // The indices rely on fighters() listing them in the order of launch.
    EXPECT_TRUE(out[0]->atacPlayer);
    EXPECT_FALSE(out[1]->atacPlayer);
    EXPECT_FALSE(out[2]->atacPlayer);
    EXPECT_EQ(DataBase::atacPlayer, 0);
}

TEST(NLO, LaunchesFromItsHatchesAndTellsEachFighterItsCarrier) {
    CarrierRig rig({.startEnemi = 4, .maxEnemi = 4});
    NLO& nlo = rig.carrier();
    rig.seconds(12);
    // The carrier's first child holds the hatches as its own children; the second child is the
    // point where robots are dropped.
    engine::Transform& bay = nlo.transform().child(0);
    for (Enemi* e : rig.fighters()) {
        EXPECT_EQ(e->nlo.get(), &nlo);
        bool at_hatch = false;
        // The fighters have been moving since their launch, so each may be as far from a hatch as
        // 12 s at its speed can take it, plus 1 for rounding.
        for (engine::Transform* hatch : bay.children())
            at_hatch = at_hatch || engine::distance(hatch->position(), e->transform().position()) <
                                       e->speed * 12 + 1;
        EXPECT_TRUE(at_hatch);
    }
}

struct GroundForcesCase {
    const char* name;
    const char* scene;
    int nav_positions;
    LevelNumbers numbers;
    int emplacements;
    int robots; // within 2 s
    friend void PrintTo(const GroundForcesCase& c, std::ostream* os) { *os << c.name; }
};

class NLOGroundForces : public ::testing::TestWithParam<GroundForcesCase> {};

// In "Level 2" the number of emplacements is the smaller of the places and maxRobot: 3 places with
// 5 robots give 3, and 4 places with 2 robots give 2. Elsewhere the places are ignored and
// startrobot robots are dropped.
TEST_P(NLOGroundForces, SetsEmplacementsInLevel2AndDropsRobotsElsewhere) {
    const GroundForcesCase& c = GetParam();
    CarrierRig rig(c.numbers, c.scene);
    for (int i = 0; i < c.nav_positions; ++i) {
        engine::Object& p = rig.world.create_object("Nav place");
        // The places are found by this tag, so without it the carrier would have nowhere to set an
        // emplacement.
        p.set_tag("NavPosition");
        p.transform().set_position({static_cast<float>(i) * 50, 0, 100});
    }
    NLO& nlo = rig.carrier();
    rig.seconds(2);
    EXPECT_EQ(rig.live<Nav>(), c.emplacements);
    EXPECT_EQ(rig.live<Robot>(), c.robots);
    // Emplacements stand upright: they may be turned about the vertical axis, but must not lean.
    for (Nav* nav : rig.world.find_objects_of_type<Nav>()) {
        engine::Vec3 e = nav->transform().euler_angles();
        EXPECT_EQ(e.x, 0);
        EXPECT_EQ(e.z, 0);
    }
    for (Robot* robot : rig.world.find_objects_of_type<Robot>()) {
        EXPECT_EQ(robot->nlo.get(), &nlo);
        EXPECT_LT(
            engine::distance(robot->transform().position(), nlo.transform().child(1).position()),
            0.01f);
    }
}

// startrobot plays no part in "Level 2": it is 2 in the first case and 0 in the second, and
// neither changes the count.
INSTANTIATE_TEST_SUITE_P(
    Cases, NLOGroundForces,
    ::testing::Values(
        GroundForcesCase{"level2_three_places_five_robots", "Level 2", 3, {0, 0, 2, 5, 0}, 3, 0},
        GroundForcesCase{"level2_more_places_than_robots", "Level 2", 4, {0, 0, 0, 2, 0}, 2, 0},
        GroundForcesCase{"level1_drops_robots", "Level 1", 3, {0, 0, 1, 3, 0}, 0, 1}),
    CaseName());

TEST(NLO, DropsItsRobotsTenSecondsApart) {
    CarrierRig rig({.startrobot = 2, .maxRobot = 2});
    rig.carrier();
    rig.seconds(1.3f);
    EXPECT_EQ(rig.live<Robot>(), 1);
    // The clock stands at 11.1 s here and at 11.3 s after the next step, so the second robot must
    // appear between the two, 10 s after the first.
    rig.seconds(9.8f);
    EXPECT_EQ(rig.live<Robot>(), 1);
    rig.seconds(0.2f);
    EXPECT_EQ(rig.live<Robot>(), 2);
}

struct ArmorCase {
    const char* name;
    int armor;
    int hit;
    int left;
    bool ends; // the hit ends the mission
    friend void PrintTo(const ArmorCase& c, std::ostream* os) { *os << c.name; }
};

class NLOArmor : public ::testing::TestWithParam<ArmorCase> {};

TEST_P(NLOArmor, AHitLowersTheBarOrEndsTheMission) {
    const ArmorCase& c = GetParam();
    CarrierRig rig;
    NLO& nlo = rig.carrier();
    // The armour is set directly, so that a case can begin close to the end without a long run of
    // hits.
    nlo.armor = c.armor;
    rig.seconds(0.5f);
    nlo.Damage(c.hit);
    rig.seconds(1.1f);
    EXPECT_EQ(nlo.armor, c.left);
    using Outcome = AirplanController::Outcome;
    EXPECT_EQ(rig.controller->outcome, c.ends ? Outcome::accomplished : Outcome::flying);
    // Once the mission has ended the bar is no longer checked, only the armour and the outcome.
    if (c.ends) return;
    // The bar shows the armour as a part of 100. At 45 it is 0.45 wide and moved by 0.55, with red
    // 0.55 and green 0.45.
    float t = static_cast<float>(c.left) / 100;
    EXPECT_FLOAT_EQ(nlo.armorImage->local_scale().x, t);
    EXPECT_FLOAT_EQ(nlo.armorImage->local_position().x, 1 - t);
    engine::Color shown = nlo.armorImage->object().get_component<engine::WorldSprite>()->color;
    // The colour is clamped but the width is not: at armour -3, t is -0.03, so red stops at 1 and
    // green at 0 while the scale really is -0.03.
    EXPECT_FLOAT_EQ(shown.r, std::clamp(1 - t, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(shown.g, std::clamp(t, 0.0f, 1.0f));
}

// What ends the mission is a hit that finds the armour at 1 or less, and that hit takes nothing
// off. A hit of 5 at armour 2 therefore goes to -3 and the mission still runs; the next hit ends
// it.
INSTANTIATE_TEST_SUITE_P(Cases, NLOArmor,
                         ::testing::Values(ArmorCase{"full_one_rocket", 100, 1, 99, false},
                                           ArmorCase{"half_the_key", 50, 5, 45, false},
                                           ArmorCase{"two_left_a_key_goes_negative", 2, 5, -3,
                                                     false},
                                           ArmorCase{"one_left_ends", 1, 1, 1, true},
                                           ArmorCase{"negative_ends", -3, 1, -3, true}),
                         CaseName());

TEST(NLO, TheHundredthRocketEndsTheMissionOnceAndLaterHitsAddNothing) {
    CarrierRig rig;
    NLO& nlo = rig.carrier();
    rig.seconds(0.5f);
    // No frame runs between these hits, so each must take its 1 off at once: 100 - 99 = 1.
    for (int hit = 0; hit < 99; ++hit)
        nlo.Damage(1);
    EXPECT_EQ(nlo.armor, 1);
    rig.seconds(1.1f);
    EXPECT_EQ(rig.controller->outcome, AirplanController::Outcome::flying);
    nlo.Damage(1);
    rig.seconds(1.1f);
    EXPECT_EQ(rig.controller->outcome, AirplanController::Outcome::accomplished);
    EXPECT_EQ(DataBase::Level, 14) << "the newest level flown rises once";
    // Each later hit gets the same 1.1 s that brought the ending, so a second ending would have
    // time to raise the level again.
    for (int hit = 0; hit < 5; ++hit) {
        nlo.Damage(1);
        rig.seconds(1.1f);
    }
    EXPECT_EQ(DataBase::Level, 14);
    EXPECT_EQ(nlo.armor, 1);
}

TEST(NLO, TheKeyLTakesFive) {
    CarrierRig rig;
    NLO& nlo = rig.carrier();
    // The carrier gets its first frame before the key goes down, so the tap meets one that is
    // already running.
    rig.frames(1);
    rig.keys->tap(engine::Key::L);
    rig.frames(2);
    EXPECT_EQ(nlo.armor, 95);
}

TEST(NLO, TheBarFacesThePlayerOnceThePlayerIsKnown) {
    CarrierRig rig;
    NLO& nlo = rig.carrier({0, 300, 0});
    // The rotation is kept from before the first frame, to show that the bar holds still until it
    // has a player to face.
    engine::Quat before = nlo.ArmorObj->rotation();
    rig.frames(2);
    EXPECT_EQ(nlo.ArmorObj->rotation(), before) << "the player is not known yet";
    rig.seconds(0.3f);
    engine::Vec3 to_player = rig.player->transform().position() - nlo.ArmorObj->position();
    // A dot product above 0.999 between unit vectors means the bar points at the player to within
    // about 2.6 degrees.
    EXPECT_GT(engine::dot(nlo.ArmorObj->forward(), to_player.normalized()), 0.999f);
}

} // namespace
} // namespace game::testing
