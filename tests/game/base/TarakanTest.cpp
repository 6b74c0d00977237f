// Crawlers: the loop of way points from the nearest, the heading turn, the
// hits that destroy one once and the wreck it throws up.

#include "BaseRig.hpp"

#include "game/base/Tarakan.hpp"
#include "game/combat/BulletTargets.hpp"
#include "game/combat/RocketTargets.hpp"
#include "tests/CaseName.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace game::testing {
namespace {

// Drives a crawler through a bare base world and checks its route, its turning and its end. Way
// points are numbered from 0 in the order they are created, and the crawler's num holds the number
// of its present target. Tests create the points first, then the crawler, then run frames so that
// its search can pick one. Contacts come from the physics on the loop and are called directly
// elsewhere, with speed 0 to keep the crawler in place.
struct CrawlerRig : BaseRig {
    // Way points tagged "Point", each a trigger sphere the crawler drives into.
    engine::Object& point(engine::Vec3 at) {
        engine::Object& p = world.create_object("Point");
        p.set_tag("Point");
        p.transform().set_position(at);
        auto& volume = p.add_component<engine::BoxCollider>();
        volume.is_trigger = true;
        volume.size = {12, 12, 12};
        return p;
    }
    Tarakan& crawler(engine::Vec3 at, float speed = 0.2f) {
        engine::Object& c = world.create_object("Crawler");
        c.set_tag("Tarakan");
        c.transform().set_position(at);
        c.add_component<engine::Rigidbody>().is_kinematic = true;
        c.add_component<engine::BoxCollider>().size = {2, 1, 3};
        Tarakan& t = c.add_component<Tarakan>();
        t.speed = speed;
        return t;
    }
};

TEST(Tarakan, DrivesItsLoopOfWayPointsFromTheNearest) {
    CrawlerRig rig;
    rig.point({0, 0, 100});
    rig.point({200, 0, 100});
    rig.point({200, 0, -100});
    Tarakan& crawler = rig.crawler({0, 0, 0}, 0.4f);
    std::vector<int> visits;
    // Notes num when it changes rather than at each frame, so the list is the order of targets;
    // its fourth entry is the wrap from 2 back to 0. The step limit, 90 s at 50 steps a second,
    // ends the loop if the crawler gets stuck.
    for (int step = 0; step < 50 * 90 && visits.size() < 5; ++step) {
        rig.frames(1);
        if (visits.empty() || visits.back() != crawler.num) visits.push_back(crawler.num);
    }
    EXPECT_EQ(visits, (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST(Tarakan, TurnsItsHeadingAt30DegreesASecondAndKeepsPitchAndRoll) {
    CrawlerRig rig;
    rig.point({1000, 0, 0}); // due right
    Tarakan& crawler = rig.crawler({0, 0, 0}, 0);
    crawler.transform().set_euler_angles({5, 0, 10});
    // The wanted yaw is 90 degrees, so the turn is still under way when it is read: 1 + 50 steps
    // of 0.6 make 30.6. The tolerance of 0.7 allows one step more or less.
    rig.frames(1);
    rig.seconds(1);
    engine::Vec3 e = crawler.transform().euler_angles();
    EXPECT_NEAR(e.y, 30.6f, 0.7f) << "51 steps of 0.6 degrees";
    EXPECT_NEAR(e.x, 5, 0.01f);
    EXPECT_NEAR(e.z, 10, 0.01f);
}

struct NumCase {
    const char* name;
    std::vector<engine::Vec3> points;
    int scene_num;
    int num; // after the search
    friend void PrintTo(const NumCase& c, std::ostream* os) { *os << c.name; }
};

class TarakanNearest : public ::testing::TestWithParam<NumCase> {};

TEST_P(TarakanNearest, StartsFromTheNearestWayPointWithin5000) {
    const NumCase& c = GetParam();
    CrawlerRig rig;
    for (engine::Vec3 p : c.points)
        rig.point(p);
    Tarakan& crawler = rig.crawler({0, 0, 0}, 0);
    crawler.num = c.scene_num;
    rig.seconds(1.1f);
    EXPECT_EQ(crawler.num, c.num);
}

// The first two cases start from the number that must not win, so a search that has not run fails
// them. In the third, point 0 lies at exactly 5000: a limit that let it in would change num from 1
// to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, TarakanNearest,
    ::testing::Values(
        NumCase{"nearest_second", {{300, 0, 0}, {0, 0, 40}, {0, 0, 900}}, 0, 1},
        NumCase{"tie_keeps_the_lower", {{0, 0, 50}, {0, 0, -50}}, 1, 0},
        NumCase{"all_at_5000_or_more_keep_the_scene_num", {{5000, 0, 0}, {0, 0, 6000}}, 1, 1}),
    CaseName());

TEST(Tarakan, AWayPointOtherThanItsOwnLeavesItsTargetAlone) {
    CrawlerRig rig;
    rig.point({0, 0, 50});
    engine::Object& second = rig.point({0, 0, 400});
    rig.point({0, 0, 800});
    Tarakan& crawler = rig.crawler({0, 0, 0}, 0);
    rig.seconds(1.1f);
    ASSERT_EQ(crawler.num, 0);
    crawler.on_trigger_enter(*second.get_component<engine::Collider>());
    EXPECT_EQ(crawler.num, 0);
}

struct CrawlerHits {
    const char* name;
    bool rocket;
    int hits_survived;
    friend void PrintTo(const CrawlerHits& c, std::ostream* os) { *os << c.name; }
};

class TarakanHits : public ::testing::TestWithParam<CrawlerHits> {};

TEST_P(TarakanHits, FallsToTheHitAfterTheOnesItSurvives) {
    const CrawlerHits& c = GetParam();
    CrawlerRig rig;
    Tarakan& crawler = rig.crawler({0, 0, 0}, 0);
    // The template stays in a world of its own, so a wreck found by name in rig.world can only be
    // the copy thrown up by the crawler.
    engine::World wrecks{engine::World::Lifecycle::Dormant};
    engine::Object& wreck = wrecks.create_object("Crawler wreck");
    wreck.add_component<engine::Rigidbody>().use_gravity = false;
    crawler.tarakanKill = wreck;
    rig.frames(1);
    auto hit = [&] {
        if (c.rocket)
            rocket_targets::hit(crawler.object());
        else
            bullet_targets::hit(true, crawler.object());
    };
    // Bullets: four hits leave it standing and the fifth destroys it. Rocket: none is survived, so
    // this loop does not run and the first hit destroys it.
    for (int i = 0; i < c.hits_survived; ++i)
        hit();
    EXPECT_FALSE(crawler.object().is_destroying());
    hit();
    hit(); // in the same step, as two bullets may
    EXPECT_TRUE(crawler.object().is_destroying());
    EXPECT_EQ(rig.controller->kills, 1) << "reported once";
    EXPECT_EQ(rig.controller->Score, 0);
    engine::Object* thrown = rig.world.find("Crawler wreck");
    ASSERT_NE(thrown, nullptr);
    // The crawler stood at the origin facing +Z, so the wreck starts 1 above it and flies up and
    // forward.
    EXPECT_EQ(thrown->transform().position(), (engine::Vec3{0, 1, 0}));
    EXPECT_EQ(thrown->get_component<engine::Rigidbody>()->velocity(), (engine::Vec3{0, 30, 30}));
    rig.seconds(5.1f);
    EXPECT_EQ(rig.world.find("Crawler wreck"), nullptr) << "gone after 5 s";
}

INSTANTIATE_TEST_SUITE_P(Cases, TarakanHits,
                         ::testing::Values(CrawlerHits{"bullets", false, 4},
                                           CrawlerHits{"rocket", true, 0}),
                         CaseName());

} // namespace
} // namespace game::testing
