// The base fixtures: the running light strip, the pulsing pyramid, the
// hovering crown, the dome's glass, the follower zone, the portal pipe and
// the exit portal.

#include "BaseRig.hpp"

#include "engine/physics/SphereCollider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/base/Cupol.hpp"
#include "game/base/Korona.hpp"
#include "game/base/PalasaLight.hpp"
#include "game/base/Piramid.hpp"
#include "game/base/Portal.hpp"
#include "game/base/PortaTruba.hpp"
#include "game/base/Prpur.hpp"
#include "game/state/Advertising.hpp"
#include "game/state/SceneContract.hpp"
#include "tests/CaseName.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace game::testing {
namespace {

// --- Light strip ---

struct Strip {
    // Both this pointer and those in `lights` refer to components in the rig's world, so a Strip
    // must not outlive its rig.
    PalasaLight* strip = nullptr;
    std::vector<engine::MeshRenderer*> lights;
};

// Lights as children of the strip, all lit at first so a switch-off shows.
Strip light_strip(BaseRig& rig, int count) {
    Strip s;
    engine::Object& root = rig.world.create_object("Strip");
    for (int i = 0; i < count; ++i) {
        auto& light =
            rig.world.create_object("Light", &root.transform()).add_component<engine::MeshRenderer>();
        light.material().enable_keyword(property::EMISSION);
        s.lights.push_back(&light);
    }
    // Added last, when every light is already a child of the strip.
    s.strip = &root.add_component<PalasaLight>();
    return s;
}

// Reads the material the renderer draws with, so the tests see what a player would see.
bool lit(const engine::MeshRenderer* light) {
    return light->drawn_material()->is_keyword_enabled(property::EMISSION);
}

// Before each frame every light is set as pass `next` expects to find it (its
// lights to switch off lit, those to switch on dark, the rest lit); a frame
// that changes anything must be that pass, doing exactly its switches.
// Returns whether passes 1 to `last` all came so.
::testing::AssertionResult passes_switch_as_expected(BaseRig& rig, const Strip& s, int last) {
    // Pass n switches place n % 10 off and place (n + 3) % 10 on in each group of ten. Passes are
    // recognised by their effect and not by time, so the check does not depend on which frame a
    // pass falls in.
    int next = 1;
    // A hundred frames are two seconds. With a pass every 0.08 s, or four frames, ten passes fit
    // easily, and a strip that never switches ends the loop instead of hanging the test.
    for (int frame = 0; frame < 100 && next <= last; ++frame) {
        int off = next % 10;
        int on = (next + 3) % 10;
        // Resetting before every frame makes each switch visible. A light left dark by an earlier
        // pass would hide a missing switch-off, and one already lit would hide a missing
        // switch-on.
        for (std::size_t i = 0; i < s.lights.size(); ++i) {
            if (static_cast<int>(i % 10) == on)
                s.lights[i]->material().disable_keyword(property::EMISSION);
            else
                s.lights[i]->material().enable_keyword(property::EMISSION);
        }
        rig.frames(1);
        bool changed = false;
        for (std::size_t i = 0; i < s.lights.size(); ++i) {
            int place = static_cast<int>(i % 10);
            bool expected_after = place != off;
            bool before = place != on;
            if (lit(s.lights[i]) != before) changed = true;
            // Catches a light that should have been left alone but changed. Lights looked at
            // before the first change was noticed slip through here, which is why the full
            // comparison follows.
            if (changed && lit(s.lights[i]) != expected_after && lit(s.lights[i]) != before)
                return ::testing::AssertionFailure() << "light " << i << " in pass " << next;
        }
        // A frame that changed nothing lies between two passes, so the same pass is still awaited.
        if (!changed) continue;
        // Every light must now be in its final state: all lit except place `off`. This also fails
        // a pass that did only part of its switches.
        for (std::size_t i = 0; i < s.lights.size(); ++i) {
            int place = static_cast<int>(i % 10);
            if (lit(s.lights[i]) != (place != off))
                return ::testing::AssertionFailure()
                       << "pass " << next << " left light " << i << (lit(s.lights[i]) ? " lit" : " dark");
        }
        ++next;
    }
    if (next <= last) return ::testing::AssertionFailure() << "only " << next - 1 << " passes ran";
    return ::testing::AssertionSuccess();
}

class LightStripPass : public ::testing::TestWithParam<int> {};

// Pass 1 switches light 1 off and 4 on (and 11/14, 21/24, 31/34); pass 7
// switches 7 off and 0 on; pass 10 switches 0 off and 3 on.
TEST_P(LightStripPass, SwitchesOneLightOffAndTheThirdAfterItOnInEveryGroup) {
    BaseRig rig;
    Strip s = light_strip(rig, 40);
    EXPECT_TRUE(passes_switch_as_expected(rig, s, GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Passes, LightStripPass, ::testing::Values(1, 7, 10));

TEST(LightStrip, TheBandMovesOnePlaceEvery80Milliseconds) {
    BaseRig rig;
    Strip s = light_strip(rig, 40);
    rig.seconds(1.0f); // passes at 0, 0.08, ..., 0.96: thirteen, the last switching 3 off and 6 on
    // By place: passes 10 to 13 switched 0, 1, 2 and 3 off, passes 7 to 9 switched 7, 8 and 9 off,
    // and passes 11 to 13 switched 4, 5 and 6 on. That leaves a lit band of three.
    for (std::size_t i = 0; i < s.lights.size(); ++i) {
        int place = static_cast<int>(i % 10);
        EXPECT_EQ(lit(s.lights[i]), place == 4 || place == 5 || place == 6) << "light " << i;
    }
}

// A strip short of forty lights switches the lights it has and reaches past none.
TEST(LightStrip, AShortStripSwitchesTheLightsItHas) {
    BaseRig rig;
    // The third group has only places 0 to 4, so a pass that wants light 25 or later finds none
    // there, while the two full groups must still switch as usual.
    Strip s = light_strip(rig, 25);
    rig.seconds(1.0f);
    for (std::size_t i = 0; i < s.lights.size(); ++i) {
        int place = static_cast<int>(i % 10);
        EXPECT_EQ(lit(s.lights[i]), place == 4 || place == 5 || place == 6) << "light " << i;
    }
}

// --- Pyramid ---

struct PulseCase {
    // At speed 1 the intensity climbs from 0 to 2 and falls back, a period of four seconds: 3 s is
    // on the way down at 1, and 4 s is back at 0.
    float seconds;
    float intensity;
    friend void PrintTo(const PulseCase& c, std::ostream* os) { *os << c.seconds << "s"; }
};

class PyramidPulse : public ::testing::TestWithParam<PulseCase> {};

TEST_P(PyramidPulse, GlowsWithThePingPongOfTime) {
    const PulseCase& c = GetParam();
    BaseRig rig;
    engine::Object& o = rig.world.create_object("Pyramid");
    auto& glass = o.add_component<engine::MeshRenderer>();
    Piramid& p = o.add_component<Piramid>();
    // Red and blue differ, so a glow that ignored the colour or mixed up these channels would
    // show.
    p._color = {0.5f, 0.25f, 1, 1};
    p.speed = 1;
    rig.seconds(c.seconds);
    // The tolerance covers one frame of 0.02 s. The glow below is compared with the component's
    // own intensity instead, so it can be held much tighter.
    EXPECT_NEAR(p.intensity, c.intensity, 0.03f);
    engine::Color glow = glass.drawn_material()->color(property::EmissionColor);
    EXPECT_NEAR(glow.r, 0.5f * p.intensity, 1e-5f);
    EXPECT_NEAR(glow.b, p.intensity, 1e-5f);
    EXPECT_NEAR(glow.a, p.intensity, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Times, PyramidPulse,
                         ::testing::Values(PulseCase{1, 1}, PulseCase{2, 2}, PulseCase{3, 1},
                                           PulseCase{4, 0}, PulseCase{0.5f, 0.5f}),
                         CaseName());

// --- Crown ---

struct HoverCase {
    const char* name;
    float height;    // over the ground
    // Near the target this is 50 minus the height, as in 50 - 30 = 20. Further off it is held
    // back: at 80 the difference is -30 but -20 is expected, and at 10 it is 40 but 30 is
    // expected.
    float dist;      // the correction
    friend void PrintTo(const HoverCase& c, std::ostream* os) { *os << c.name; }
};

class CrownHover : public ::testing::TestWithParam<HoverCase> {};

// One step's push over the ground at that height, without gravity: dist x 5
// along world up on a body of mass 1.
TEST_P(CrownHover, PushesTowardFiftyUnitsOverTheGround) {
    const HoverCase& c = GetParam();
    BaseRig rig;
    // The box is two units high and centred on the origin, so its top lies at y = 1. Hence the 1
    // added to the crown's height below.
    rig.world.create_object("Ground").add_component<engine::BoxCollider>().size = {1000, 2, 1000};
    engine::Object& o = rig.world.create_object("Crown");
    o.transform().set_position({0, 1 + c.height, 0});
    auto& body = o.add_component<engine::Rigidbody>();
    body.mass = 1;
    // Without drag the velocity after one step is the push alone: a correction of 20 gives 20 * 5
    // * 0.02 = 2 units a second.
    body.drag = 0;
    o.add_component<engine::SphereCollider>().radius = 1;
    Korona& k = o.add_component<Korona>();
    rig.frames(1);
    EXPECT_NEAR(k.dist, c.dist, 0.05f);
    EXPECT_NEAR(body.velocity().y, c.dist * 5 * 0.02f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Heights, CrownHover,
                         ::testing::Values(HoverCase{"low_30", 30, 20}, HoverCase{"high_80", 80, -20},
                                           HoverCase{"very_low_10", 10, 30}),
                         CaseName());

TEST(Crown, SettlesNearFiftyUnitsOverTheGroundUnderGravity) {
    BaseRig rig;
    engine::PhysicsWorld::of(rig.world).set_gravity({0, -9.81f, 0});
    rig.world.create_object("Ground").add_component<engine::BoxCollider>().size = {4000, 2, 4000};
    engine::Object& o = rig.world.create_object("Crown");
    o.transform().set_position({0, 20, 0});
    auto& body = o.add_component<engine::Rigidbody>();
    body.mass = 1;
    // Drag damps the swing; the push acts like a spring, and without damping the crown would keep
    // bobbing around its resting height.
    body.drag = 1;
    o.add_component<engine::SphereCollider>().radius = 1;
    // A speed of zero takes out the sideways drift, so only the height changes.
    o.add_component<Korona>().speed = 0;
    rig.seconds(30);
    // Gravity on a mass of 1 balances a correction of about 2, so it rests near 48.
    EXPECT_NEAR(o.transform().position().y - 1, 48, 3);
}

TEST(Crown, KeepsItsLastCorrectionWhenNothingIsBelow) {
    BaseRig rig;
    auto& ground = rig.world.create_object("Ground");
    ground.add_component<engine::BoxCollider>().size = {1000, 2, 1000};
    engine::Object& o = rig.world.create_object("Crown");
    // The ground's top is at y = 1, so the crown starts 30 above it and its first correction is
    // 20.
    o.transform().set_position({0, 31, 0});
    o.add_component<engine::Rigidbody>().mass = 1;
    Korona& k = o.add_component<Korona>();
    rig.frames(1);
    ASSERT_NEAR(k.dist, 20, 0.05f);
    rig.world.destroy(ground);
    // Gives the removal time to take effect and the crown a step with nothing below. A correction
    // reset to zero would fail the next check.
    rig.frames(2);
    EXPECT_NEAR(k.dist, 20, 0.05f);
}

TEST(Crown, DriftsWithinItsSpeedAfterOneToThreeSeconds) {
    BaseRig rig;
    engine::Object& o = rig.world.create_object("Crown");
    o.transform().set_position({0, 50, 0});
    auto& body = o.add_component<engine::Rigidbody>();
    body.mass = 1;
    body.drag = 0;
    o.add_component<Korona>().speed = 10;
    // The first drift comes after one second at the earliest, so nothing may move yet. The next
    // wait brings the total to 3.1 s, past the latest start at three seconds.
    rig.seconds(0.9f);
    EXPECT_EQ(body.velocity(), engine::Vec3::zero());
    rig.seconds(2.2f);
    engine::Vec3 v = body.velocity();
    // Sums both axes, since a random drift may be close to zero on one of them.
    EXPECT_GT(std::abs(v.x) + std::abs(v.z), 0);
    EXPECT_LE(std::abs(v.x), 10.01f);
    EXPECT_LE(std::abs(v.z), 10.01f);
}

// --- Dome ---

struct DomeRig : BaseRig {
    DomeRig() {
        engine::Object& dome = world.create_object("Dome");
        dome.set_tag("Cupol");
        glass = &dome.add_component<engine::MeshRenderer>();
        // The distortion every dome test starts from; it is set before the Cupol is added.
        glass->material().set_float(property::BumpAmt, 50);
        auto& shell = dome.add_component<engine::SphereCollider>();
        shell.is_trigger = true;
        shell.radius = 100;
        cupol = &dome.add_component<Cupol>();
        // Well outside the shell of radius 100. The frame that follows runs with the player out
        // there, so flying in later is a real entry.
        player->transform().set_position({0, 0, 300});
        frames(1);
    }
    // The frame after the jump is the one in which the trigger notices the player, so `enter` is
    // up to date on return. fly_out works the same way.
    void fly_in() {
        player->transform().set_position({0, 0, 0});
        frames(1);
    }
    void fly_out() {
        player->transform().set_position({0, 0, 300});
        frames(1);
    }
    float distortion() const { return glass->drawn_material()->get_float(property::BumpAmt); }

    engine::MeshRenderer* glass = nullptr;
    Cupol* cupol = nullptr;
};

TEST(Dome, TheGlassVanishesAfterFiveSecondsInsideFromFifty) {
    DomeRig rig;
    rig.fly_in();
    EXPECT_TRUE(rig.cupol->enter);
    // Fifty units fade in five seconds, ten a second. After 4.8 s about two are left; after 5.1 s
    // the distortion is at zero and the renderer is off.
    rig.seconds(4.8f);
    EXPECT_TRUE(rig.glass->enabled());
    EXPECT_GT(rig.distortion(), 0);
    rig.seconds(0.3f);
    EXPECT_FALSE(rig.glass->enabled());
    EXPECT_EQ(rig.distortion(), 0);
}

TEST(Dome, LeavingAfterTwoSecondsClimbsBackFromThirtyToTwoHundred) {
    DomeRig rig;
    rig.fly_in();
    rig.seconds(1.98f);
    rig.fly_out();
    EXPECT_FALSE(rig.cupol->enter);
    EXPECT_TRUE(rig.glass->enabled());
    // Two seconds inside take the 50 down to 30, and the exit frame already climbs by about 2, at
    // 100 a second over 0.02 s.
    EXPECT_NEAR(rig.distortion(), 32, 2.5f);
    // From 32, 1.6 s at 100 a second reaches about 192, still short of the limit. Another 0.2 s
    // would pass 200, so the exact value shows that the climb is capped.
    rig.seconds(1.6f);
    EXPECT_LT(rig.distortion(), 200);
    rig.seconds(0.2f);
    EXPECT_EQ(rig.distortion(), 200);
    rig.seconds(1);
    EXPECT_EQ(rig.distortion(), 200);
}

TEST(Dome, LeavingAfterTheGlassVanishedShowsItAgain) {
    DomeRig rig;
    rig.fly_in();
    rig.seconds(6);
    ASSERT_FALSE(rig.glass->enabled());
    rig.fly_out();
    EXPECT_TRUE(rig.glass->enabled());
    // The climb now starts from zero and needs two seconds to reach 200.
    rig.seconds(2.1f);
    EXPECT_EQ(rig.distortion(), 200);
}

TEST(Dome, APausedGameChangesNoDistortion) {
    DomeRig rig;
    rig.fly_in();
    rig.seconds(1);
    float before = rig.distortion();
    rig.world.clock().set_time_scale(0);
    // Frames keep running at time scale zero, so a fade counted in frames or real time would show
    // up here.
    rig.seconds(1);
    EXPECT_EQ(rig.distortion(), before);
}

TEST(Dome, OnlyThePlayerDissolvesIt) {
    DomeRig rig;
    rig.toucher("Enemy", {0, 0, 0}).object().add_component<engine::Rigidbody>().is_kinematic = true;
    // The player would have taken ten off the distortion in this second; another tag must leave it
    // at the starting 50.
    rig.seconds(1);
    EXPECT_FALSE(rig.cupol->enter);
    EXPECT_EQ(rig.distortion(), 50);
}

// --- Follower zone ---

struct ZoneRig : BaseRig {
    ZoneRig() {
        engine::Object& zone = world.create_object("Zone");
        zone.transform().set_position({0, 0, 0});
        auto& volume = zone.add_component<engine::BoxCollider>();
        volume.is_trigger = true;
        // Reaches 50 units from the origin on each axis, so the player's start at z = 300 lies
        // outside.
        volume.size = {100, 100, 100};
        follower = &world.create_object("Follower", &zone.transform());
        follower->transform().set_position({0, 0.5f, 0});
        // Starts hidden, so a visible follower proves that the entry was noticed.
        follower->set_active(false);
        zone.add_component<Prpur>();
        mount = &world.create_object("CameraAir180", &player->transform());
        // The offset from the player tells the two apart: a follower that tracked the player
        // instead of the mount would be 8 off in z.
        mount->transform().set_local_position({0, 3, -8});
        player->transform().set_position({0, 0, 300});
    }
    void move_player(engine::Vec3 at) {
        player->transform().set_position(at);
        frames(1);
    }
    engine::Object* follower = nullptr;
    engine::Object* mount = nullptr;
};

TEST(FollowerZone, FollowsUnderTheCameraMountWhileThePlayerIsInside) {
    ZoneRig rig;
    // The zone knows the camera mount only after its first two seconds, so the wait lets the
    // follow start with the entry.
    rig.seconds(2.1f);
    rig.move_player({10, 20, 5});
    EXPECT_TRUE(rig.follower->active_self());
    // The mount is at (10, 23, -3). The follower takes its x and z but keeps its own height of
    // 0.5.
    EXPECT_EQ(rig.follower->transform().position(), (engine::Vec3{10, 0.5f, -3}));
    rig.move_player({-20, 30, 15});
    EXPECT_EQ(rig.follower->transform().position(), (engine::Vec3{-20, 0.5f, 7}));
    rig.move_player({0, 0, 300});
    rig.frames(3);
    // The player has left, so the follower stays at the last place it reached inside the zone.
    EXPECT_EQ(rig.follower->transform().position(), (engine::Vec3{-20, 0.5f, 7}));
}

TEST(FollowerZone, EnteredInItsFirstTwoSecondsItShowsThenFollowsOnceTheMountIsKnown) {
    ZoneRig rig;
    rig.frames(1);
    rig.move_player({10, 20, 5});
    EXPECT_TRUE(rig.follower->active_self());
    // Shown, but still where it was placed, because there is no mount to follow yet. Once the
    // mount is known the follow begins without a second entry.
    EXPECT_EQ(rig.follower->transform().position(), (engine::Vec3{0, 0.5f, 0}));
    rig.seconds(2.1f);
    EXPECT_EQ(rig.follower->transform().position(), (engine::Vec3{10, 0.5f, -3}));
}

// The player's two colliders enter one after the other; one exit must stop the follow.
TEST(FollowerZone, TwoEntriesAndOneExitLeaveItStill) {
    ZoneRig rig;
    engine::Object& second = rig.world.create_object("Wing", &rig.player->transform());
    second.set_tag("Player");
    second.transform().set_local_position({0, 0, 40});
    second.add_component<engine::BoxCollider>().size = {2, 2, 2};
    rig.seconds(2.1f);
    rig.move_player({0, 20, -40}); // the wing enters first
    rig.move_player({0, 20, -10}); // then the body
    rig.move_player({0, 20, 300});
    rig.frames(2);
    engine::Vec3 left_at = rig.follower->transform().position();
    // Moves the mount far away while the player is outside. A follow that was still running would
    // carry the follower along to x = 80.
    rig.move_player({80, 20, 500});
    rig.frames(2);
    EXPECT_EQ(rig.follower->transform().position(), left_at);
}

// --- Portal pipe ---

struct PipeRig : BaseRig {
    explicit PipeRig(const std::string& scene = "Level 1") : BaseRig({}, scene) {
        blast = &world.create_object("Blast template");
        // The template stays inactive and only its copies count as blasts.
        blast->set_active(false);
        engine::Object& p = world.create_object("Pipe");
        p.transform().set_position({0, 0, -200});
        auto& volume = p.add_component<engine::BoxCollider>();
        volume.is_trigger = true;
        volume.size = {20, 20, 20};
        own = &p.add_component<engine::MeshRenderer>();
        second = &world.create_object("Inner", &p.transform()).add_component<engine::MeshRenderer>();
        pipe = &p.add_component<PortaTruba>();
        // Template and second renderer are assigned before the first frame, so the pipe has both
        // from its set-up on.
        pipe->explosion = *blast;
        pipe->rend2 = *second;
        frames(1);
    }
    // Something that drives into the pipe: trigger contacts need a body on one side.
    engine::Object& mover(const char* tag, engine::Vec3 at) {
        engine::Collider& c = toucher(tag, at);
        c.object().add_component<engine::Rigidbody>().is_kinematic = true;
        return c.object();
    }
    // Copies are recognised by the template's name, so the name here must match the one given in
    // the constructor. The template itself and copies already on their way out are left out.
    int blasts() const {
        int n = 0;
        for (const auto& o : world.objects())
            n += o->name() == "Blast template" && o.get() != blast && !o->is_destroying() ? 1 : 0;
        return n;
    }
    engine::Object* blast = nullptr;
    engine::MeshRenderer* own = nullptr;
    engine::MeshRenderer* second = nullptr;
    PortaTruba* pipe = nullptr;
};

TEST(PortalPipe, ItsSurfacesScrollWithGameTime) {
    PipeRig rig;
    rig.seconds(2);
    // Read from the clock because the rig has already run a frame of its own. At 2.02 s, for
    // example, the outer surface is at (2.02, 1.01) and the inner one at (2.02, 6.06).
    float s = rig.world.clock().time();
    engine::Vec2 a = rig.own->drawn_material()->texture_offset(property::MainTex);
    engine::Vec2 b = rig.second->drawn_material()->texture_offset(property::MainTex);
    EXPECT_FLOAT_EQ(a.x, s);
    EXPECT_FLOAT_EQ(a.y, 0.5f * s);
    EXPECT_FLOAT_EQ(b.x, s);
    EXPECT_FLOAT_EQ(b.y, 3 * s);
}

TEST(PortalPipe, ATargetReachingItFailsTheMissionWithAReloadAndBlowsItUp) {
    PipeRig rig;
    engine::Object& target = rig.mover("Target", {0, 0, -200});
    rig.frames(1);
    EXPECT_TRUE(rig.controller->reLoad);
    EXPECT_TRUE(rig.controller->tryAgain);
    EXPECT_FALSE(target.active_self());
    EXPECT_EQ(rig.blasts(), 1);
    EXPECT_EQ(rig.world.find_object_of_type<PortaTruba>(), nullptr);
    // The flags are set in the step of the contact, but the outcome follows about a second later.
    rig.seconds(1.1f);
    EXPECT_EQ(rig.controller->outcome, AirplanController::Outcome::failed);
    // Makes sure the next five seconds pass as game time, whatever the outcome did to the clock,
    // so that the blast can run out.
    rig.world.clock().set_time_scale(1);
    rig.seconds(5);
    EXPECT_EQ(rig.blasts(), 0);
}

TEST(PortalPipe, TwoTargetsInOneStepFailTheMissionAndBlowItUpOnce) {
    PipeRig rig;
    // Both targets lie within the pipe's ten units to either side, so both contacts arrive in the
    // same step. The second must still switch its target off but not set off another blast.
    engine::Object& first = rig.mover("Target", {3, 0, -200});
    engine::Object& second = rig.mover("Target", {-3, 0, -200});
    rig.frames(1);
    EXPECT_FALSE(first.active_self());
    EXPECT_FALSE(second.active_self());
    EXPECT_EQ(rig.blasts(), 1);
}

TEST(PortalPipe, OtherObjectsPassUnharmed) {
    PipeRig rig;
    rig.mover("Enemy", {0, 0, -200});
    rig.frames(2);
    EXPECT_FALSE(rig.controller->tryAgain);
    EXPECT_NE(rig.world.find_object_of_type<PortaTruba>(), nullptr);
}

class OtumLastKill : public ::testing::TestWithParam<bool> {};

// In "Otum" the last kill blows the pipe up and ends the mission once,
// accomplished, with the stars added once, whether or not the scene sets playerEnd.
TEST_P(OtumLastKill, BlowsThePipeUpAndEndsTheMissionOnce) {
    PipeRig rig("Otum");
    rig.controller->playerEnd = GetParam();
    engine::Object& enemy = rig.world.create_object("Enemy");
    rig.controller->AdEnemi(enemy, engine::Color::red());
    // One enemy in the whole mission, so the single kill below is also the last.
    rig.controller->maxEnemy = 1;
    // Starting from 12, the kill's two stars must give 14. An ending that ran twice would add them
    // again and give 16.
    DataBase::GeneralScore = 12;
    rig.controller->DestroiEnemi(enemy, 2);
    rig.frames(1);
    EXPECT_EQ(rig.blasts(), 1);
    EXPECT_EQ(rig.world.find_object_of_type<PortaTruba>(), nullptr);
    rig.seconds(1.1f);
    EXPECT_EQ(rig.controller->outcome, AirplanController::Outcome::accomplished);
    EXPECT_EQ(DataBase::GeneralScore, 14);
}

INSTANTIATE_TEST_SUITE_P(PlayerEnd, OtumLastKill, ::testing::Bool());

// --- Exit portal ---

// Stands in for the advertising controller: counts the portal's requests.
struct CountingAdvertising : Advertising {
    void GameOver() override {}
    void NextLevel() override { ++next_levels; }
    void UserChoseToWatchAd() override {}
    void DestroyBaner() override {}
    int next_levels = 0;
};

struct PortalRig : BaseRig {
    explicit PortalRig(bool with_advertising) {
        // Made before the portal, so it already exists when the portal sets itself up. Without it
        // `ads` stays null and must not be used.
        if (with_advertising)
            ads = &world.create_object("AdMob").add_component<CountingAdvertising>();
        portal = &world.create_object("Portal");
        portal->transform().set_position({0, 0, -200});
        auto& ring = portal->add_component<engine::BoxCollider>();
        ring.is_trigger = true;
        // Only three units deep along the flight path, so fly_through places the player right in
        // the ring; a fast approach could step over it between two frames.
        ring.size = {26, 26, 3};
        portal->add_component<Portal>();
        portal->set_active(false); // hidden until the level is accomplished
        // Runs a frame while the portal is hidden and then shows it, so the tests enter a portal
        // that was switched on in mid-level.
        frames(1);
        portal->set_active(true);
    }
    void fly_through() {
        player->transform().set_position({0, 0, -200});
        frames(1);
    }
    std::string scene() const {
        return world.system<engine::SceneManager>()->active_scene();
    }
    CountingAdvertising* ads = nullptr;
    engine::Object* portal = nullptr;
};

TEST(ExitPortal, FlyingInAsksTheAdvertisingControllerForTheWayOn) {
    PortalRig rig(true);
    rig.fly_through();
    EXPECT_EQ(rig.ads->next_levels, 1);
    // The scene stays the same: with an advertising controller present, the portal hands over the
    // way on and loads nothing itself.
    EXPECT_EQ(rig.scene(), "Level 1");
}

TEST(ExitPortal, WithoutAnAdvertisingControllerGalaxyLoadsAtOnce) {
    PortalRig rig(false);
    rig.fly_through();
    EXPECT_EQ(rig.scene(), "Galaxy");
}

TEST(ExitPortal, OnlyThePlayerGoesThrough) {
    PortalRig rig(true);
    rig.toucher("Enemy", {0, 0, -200}).object().add_component<engine::Rigidbody>().is_kinematic = true;
    rig.frames(2);
    EXPECT_EQ(rig.ads->next_levels, 0);
}

} // namespace
} // namespace game::testing
