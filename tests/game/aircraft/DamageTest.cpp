// Damage, contacts and crash: which contacts destroy the aircraft, the armour,
// the hard knock, the landing notice and what the mission is told.

#include "AircraftRig.hpp"

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collision.hpp"
#include "game/state/SavedKeys.hpp"
#include "tests/CaseName.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace game::testing {
namespace {

// The rig with a failed panel's reason text for the controller to fill, and a
// trigger volume to touch.
struct DamageRig : AircraftRig {
    // Runs one frame after wiring the text, so the aircraft's set-up is over when a test begins
    // and does not overwrite the values the test writes.
    explicit DamageRig(RigOptions options = {}) : AircraftRig(options) {
        reason = &world.create_object("reason").add_component<engine::Text>();
        controller->missionFailedText = *reason;
        frames(1);
    }

    // Makes a new object at each call. The tests pass it straight to the aircraft's trigger
    // handlers, so a contact happens at a chosen moment and no physics step is needed.
    engine::Collider& volume(const char* tag, const char* name = "Volume") {
        engine::Object& o = world.create_object(name);
        o.set_tag(tag);
        o.transform().set_position({0, 0, 500}); // far away: only the calls below touch it
        auto& box = o.add_component<engine::BoxCollider>();
        box.is_trigger = true;
        return box;
    }
    void gear(bool down) { animator->set_bool("Shassy", down); }
    // The reason the failed panel shows, a second after the crash.
    std::string shown_reason() {
        // Runs 51 frames, one past the full second, so the panel has certainly been filled. It
        // moves time on, so checks on the moment of the crash belong before it. Without a crash
        // the text stays empty.
        seconds(1.02f);
        return reason->text;
    }
    int explosions() const {
        // An explosion already marked for destruction is left out, even if the world still lists
        // it, so the count is of those still alive.
        int n = 0;
        for (const auto& o : world.objects())
            n += o->name() == "ExplosionAnim_0" && !o->is_destroying() ? 1 : 0;
        return n;
    }

    engine::Text* reason = nullptr;
};

// One contact and its outcome. The name feeds both the test's name and the printed parameter.
struct ContactCase {
    const char* name;
    const char* tag;
    bool gear_down;
    bool crashes;
    friend void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.name; }
};

class TriggerEnter : public ::testing::TestWithParam<ContactCase> {};

TEST_P(TriggerEnter, OnlyTheWrongTagsAndTheGroundWithTheGearUpCrash) {
    const ContactCase& c = GetParam();
    DamageRig rig;
    rig.gear(c.gear_down);
    // The handler acts at once: the aircraft is off, the controller told and the explosion made
    // before any further frame runs.
    rig.plane->on_trigger_enter(rig.volume(c.tag));
    EXPECT_EQ(rig.aircraft->active_self(), !c.crashes);
    EXPECT_EQ(rig.controller->tryAgain, c.crashes);
    EXPECT_EQ(rig.explosions(), c.crashes ? 1 : 0);
    // Comes last because it runs a second of frames.
    EXPECT_EQ(rig.shown_reason(), c.crashes ? "PLANE CRASH" : "");
}

// Crashing is the rule and the listed tags are the exceptions, as the untagged case shows. The
// gear matters for Ground: Terrain destroys the aircraft even with the gear down.
INSTANTIATE_TEST_SUITE_P(Tags, TriggerEnter,
                         ::testing::Values(ContactCase{"groundGearDown", "Ground", true, false},
                                           ContactCase{"groundGearUp", "Ground", false, true},
                                           ContactCase{"radar", "Radar", false, false},
                                           ContactCase{"target", "Target", false, false},
                                           ContactCase{"finish", "Finish", false, false},
                                           ContactCase{"enemyBullet", "enemy bulet", false, false},
                                           ContactCase{"dome", "Cupol", false, false},
                                           ContactCase{"corona", "Corona", false, false},
                                           ContactCase{"terrainGearDown", "Terrain", true, true},
                                           ContactCase{"enemy", "Enemy", true, true},
                                           ContactCase{"untagged", "Untagged", true, true}),
                         CaseName{});

// The explosion lasts 3 s of scaled time; the failed panel stops time until a continue.
TEST(Crash, HandsTheMissionThePreviousSavedPosesAndExplodesForThreeSeconds) {
    DamageRig rig(RigOptions().at({10, 20, 30}));
    rig.controller->playerPlan = rig.aircraft->transform();
    // Recognisable values put in place of the saved poses, so the checks below can tell that Kill
    // passes these on and not the aircraft's present position.
    rig.plane->_position2 = {1, 2, 3};
    rig.plane->cam_position2 = {4, 5, 6};
    rig.plane->Kill("GONE");
    EXPECT_EQ(rig.controller->_position, (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(rig.controller->cam_position, (engine::Vec3{4, 5, 6}));
    EXPECT_FALSE(rig.controller->reLoad);
    EXPECT_FLOAT_EQ(rig.plane->ForsageSpeed, 0);
    ASSERT_EQ(rig.explosions(), 1);
    EXPECT_LT(engine::distance(rig.world.find("ExplosionAnim_0")->transform().position(),
                               rig.aircraft->transform().position()),
              1e-4f);
    // Long enough for the failed panel to come up and stop time. Without the Continue that
    // follows, the explosion's clock would stand still and it would never end.
    rig.seconds(1.02f);
    rig.controller->Continue();
    // 1.02 + 1.86 is 2.88 s of running time, just short of the explosion's 3; the further 0.2 s
    // makes 3.08 and takes it past the end.
    rig.seconds(1.86f);
    EXPECT_EQ(rig.explosions(), 1);
    rig.seconds(0.2f);
    EXPECT_EQ(rig.explosions(), 0);
}

TEST(Crash, WithinTheFirstFiveSecondsTheContinuePointIsTheSpawn) {
    DamageRig rig(RigOptions().at({10, 20, 30}).held());
    // With the frame the rig has already run this is 4.02 s, still under five. The aircraft is
    // held, so it does not sink from the spawn height meanwhile.
    rig.seconds(4);
    rig.plane->on_trigger_enter(rig.volume("Terrain"));
    EXPECT_EQ(rig.controller->_position, (engine::Vec3{10, 20, 30}));
}

TEST(Crash, ASecondKillOfAnAircraftAlreadyOffDoesNothing) {
    DamageRig rig;
    rig.plane->_position2 = {1, 2, 3};
    rig.plane->Kill("FIRST");
    // Changed between the two kills, so a second handover would show up as (7, 7, 7) in the
    // controller.
    rig.plane->_position2 = {7, 7, 7};
    rig.plane->Kill("SECOND");
    EXPECT_EQ(rig.explosions(), 1);
    EXPECT_EQ(rig.controller->_position, (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(rig.shown_reason(), "FIRST");
}

TEST(Crash, LeavingTheDomeIsOutOfTheBoundaryInTheAircraftsLanguage) {
    DamageRig rig;
    rig.plane->lang = 1;
    // Leaving is what counts here: entering the same tag is harmless, as the dome case above
    // shows. Language 1 selects the Russian text.
    rig.plane->on_trigger_exit(rig.volume("Cupol"));
    EXPECT_FALSE(rig.aircraft->active_self());
    EXPECT_EQ(rig.shown_reason(), "ВНЕ ГРАНИЦЫ");
}

TEST(Crash, TheGroundWithTheGearUpIsAPlaneCrashInRussianToo) {
    DamageRig rig;
    rig.plane->lang = 1;
    // The same contact as the groundGearUp case, so only the language of the reason differs.
    rig.gear(false);
    rig.plane->on_trigger_enter(rig.volume("Ground"));
    EXPECT_EQ(rig.shown_reason(), "КРУШЕНИЕ САМОЛЕТА");
}

TEST(Contacts, LeavingTheGroundMakesTheGearButtonUsable) {
    DamageRig rig;
    rig.gear_button->interactable = false;
    // A control: leaving some other volume must not free the button, so the change after the
    // second call is due to the Ground tag.
    rig.plane->on_trigger_exit(rig.volume("Radar"));
    EXPECT_FALSE(rig.gear_button->interactable);
    rig.plane->on_trigger_exit(rig.volume("Ground"));
    EXPECT_TRUE(rig.gear_button->interactable);
    EXPECT_TRUE(rig.aircraft->active_self());
}

// Both of the aircraft's colliders touch the zone in the same physics step.
TEST(Contacts, TheLandingZoneShowsItsNoticeOnceAndIsGone) {
    DamageRig rig;
    engine::Object* shown_line = &rig.world.create_object("worning_text");
    // The notice is written to a Text component on a child of the line object, so the test builds
    // that same two-level shape.
    auto& line =
        rig.world.create_object("Text", &shown_line->transform()).add_component<engine::Text>();
    rig.controller->worning_text = *shown_line;
    engine::Collider& zone = rig.volume("Finish", "Sar enter");
    rig.plane->on_trigger_enter(zone);
    // No frame runs between the calls, so the zone still exists for the second one. The count of 1
    // shows that the second contact is ignored, and the zone is gone after the next frame.
    rig.plane->on_trigger_enter(zone);
    EXPECT_EQ(rig.controller->sarKrakelCout, 1);
    EXPECT_EQ(line.text, "Landing here is allowed!");
    rig.frames(1);
    EXPECT_EQ(rig.world.find("Sar enter"), nullptr);
    EXPECT_TRUE(rig.aircraft->active_self());
}

// left is the armour after the hit and may be negative: 0.3 less 0.4 leaves -0.1. The bar is
// compared with that value cut off at 0.
struct ArmourCase {
    const char* name;
    float armour, damage;
    bool destroyed;
    float left;
    friend void PrintTo(const ArmourCase& c, std::ostream* os) { *os << c.name; }
};

class Hit : public ::testing::TestWithParam<ArmourCase> {};

TEST_P(Hit, TakesTheDamageAndDestroysAtZero) {
    const ArmourCase& c = GetParam();
    DamageRig rig;
    rig.plane->_armor = c.armour;
    rig.plane->_damage = c.damage;
    rig.plane->Damage();
    EXPECT_NEAR(rig.plane->_armor, c.left, 1e-6f);
    EXPECT_NEAR(rig.armour_bar->fill_amount(), std::max(c.left, 0.0f), 1e-6f);
    EXPECT_EQ(rig.aircraft->active_self(), !c.destroyed);
}

// The limit belongs to the destroyed side: 0.4 less 0.4 destroys, while the 0.01 left of 0.41 is
// enough to survive.
INSTANTIATE_TEST_SUITE_P(Armour, Hit,
                         ::testing::Values(ArmourCase{"exactlyZero", 0.4f, 0.4f, true, 0},
                                           ArmourCase{"justAbove", 0.41f, 0.4f, false, 0.01f},
                                           ArmourCase{"belowZero", 0.3f, 0.4f, true, -0.1f}),
                         CaseName{});

struct KnockCase {
    const char* name;
    float speed;
    bool immune;
    friend void PrintTo(const KnockCase& c, std::ostream* os) { *os << c.name; }
};

class Knock : public ::testing::TestWithParam<KnockCase> {};

TEST_P(Knock, AHardOneLeavesTheAircraftFlyingButNoLongerDestroyedByHits) {
    DamageRig rig;
    engine::Collision hit;
    // The knock's strength is the one field of the collision this test fills in.
    hit.relative_speed = GetParam().speed;
    rig.plane->on_collision_enter(hit);
    EXPECT_TRUE(rig.aircraft->active_self());
    // Three hits of 0.4 take 1.2, more than a full armour of 1, so the armour ends below zero in
    // each case. After a hard knock it still drops, but reaching zero no longer switches the
    // aircraft off.
    rig.plane->_damage = 0.4f;
    for (int i = 0; i < 3; ++i)
        rig.plane->Damage();
    EXPECT_LT(rig.plane->_armor, 0);
    EXPECT_EQ(rig.aircraft->active_self(), GetParam().immune);
}

// The limit is strict: a relative speed of exactly 2 gives no protection, 2.5 does.
INSTANTIATE_TEST_SUITE_P(Speeds, Knock,
                         ::testing::Values(KnockCase{"hard", 2.5f, true},
                                           KnockCase{"exactlyTwo", 2.0f, false},
                                           KnockCase{"soft", 1.0f, false}),
                         CaseName{});

TEST(Crash, AContinueBringsTheAircraftBackWholeAndMortal) {
    DamageRig rig;
    rig.controller->playerPlan = rig.aircraft->transform();
    // Well below full, so the 1 read at the end can only come from the continue restoring it.
    rig.plane->_armor = 0.2f;
    engine::Collision hit;
    hit.relative_speed = 3;
    rig.plane->on_collision_enter(hit);
    // Called directly, because after a knock at speed 3 the hits would no longer destroy the
    // aircraft.
    rig.plane->Kill("GONE");
    rig.seconds(1.02f);
    rig.controller->Continue();
    EXPECT_TRUE(rig.aircraft->active_self());
    // The knock had ended the aircraft's destruction by hits; this flag being true again is how
    // the test sees that the continue undid it.
    EXPECT_TRUE(rig.plane->active);
    EXPECT_FLOAT_EQ(rig.plane->_armor, 1);
}

} // namespace
} // namespace game::testing
