// The space objects and helpers: the blast that removes itself, the turning
// and self-filling asteroid ring, merged meshes, the turn to face a target
// and the two-bone arm solve.

#include "BaseRig.hpp"

#include "engine/geometry/Shapes.hpp"
#include "engine/math/Scalar.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/base/Asteroid.hpp"
#include "game/base/CombineMeshess.hpp"
#include "game/base/Explosion.hpp"
#include "game/base/InverseKinematics.hpp"
#include "game/base/Testinfg.hpp"
#include "tests/CaseName.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace game::testing {
namespace {

// One NaN or infinite part spoils a whole rotation, so all four have to be finite.
bool finite(engine::Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// --- Explosion ---

TEST(Explosion, RemovesItsObjectThreeSecondsAfterItsFirstFrame) {
    BaseRig rig;
    engine::Object& blast = rig.world.create_object("Blast");
    blast.add_component<Explosion>();
    // The Ref turns empty when its object is destroyed, so it can be asked afterwards; the plain
    // reference must not be used by then.
    engine::Ref<engine::Object> kept = blast;
    // 2.9 s and then 3.1 s close in on the removal at 3 s from both sides.
    rig.seconds(2.9f);
    EXPECT_TRUE(kept);
    rig.seconds(0.2f);
    EXPECT_FALSE(kept);
}

// --- Asteroid ---

std::shared_ptr<engine::Mesh> cube() {
    // Each call builds a mesh of its own, so the renderers never share one.
    return std::make_shared<engine::Mesh>(engine::make_box({1, 1, 1}));
}

struct Ring {
    engine::Object* root = nullptr;
    Asteroid* asteroid = nullptr;
};

Ring asteroid_ring(BaseRig& rig, engine::Vec3 at) {
    Ring r;
    r.root = &rig.world.create_object("Asteroids");
    r.root->transform().set_position(at);
    engine::Object& model = rig.world.create_object("Rock", &r.root->transform());
    // The rock to be copied stands 280 from the centre, midway between the ring's limits of 260
    // and 300. It is the root's first child, which the checks below rely on.
    model.transform().set_local_position({0, 0, 280});
    model.add_component<engine::MeshRenderer>().mesh = cube();
    r.asteroid = &r.root->add_component<Asteroid>();
    return r;
}

TEST(Asteroid, TurnsAHundredAndTwentyDegreesAMinute) {
    BaseRig rig;
    engine::Object& o = rig.world.create_object("Ring");
    o.add_component<Asteroid>();
    // 120 degrees a minute is 2 a second, so 45 s make 90 degrees. This object has no rock to copy
    // and only turns.
    rig.seconds(45);
    EXPECT_NEAR(o.transform().euler_angles().y, 90, 0.1f);
}

TEST(Asteroid, FillsItsRingWithFiftyRocksAroundItsCentre) {
    BaseRig rig;
    engine::Vec3 centre{100, 40, -300};
    Ring r = asteroid_ring(rig, centre);
    r.asteroid->speed = 0;
    rig.frames(1);
    const auto& children = r.root->transform().children();
    // The 51 children are the model and its 50 copies. The count is asserted because the loop
    // below would otherwise check too few rocks, or none, without failing.
    ASSERT_EQ(children.size(), 51u);
    // The model at index 0 is skipped, since the ranges below are those of the copies.
    for (std::size_t i = 1; i < children.size(); ++i) {
        engine::Vec3 p = children[i]->position() - centre;
        // The ring lies flat: the distance from the centre is measured over x and z only, and the
        // height has a limit of its own, 20 either way.
        float across = std::sqrt(p.x * p.x + p.z * p.z);
        EXPECT_GE(across, 260 - 1e-3f) << i;
        EXPECT_LE(across, 300 + 1e-3f) << i;
        EXPECT_LE(std::abs(p.y), 20 + 1e-3f) << i;
        engine::Vec3 s = children[i]->local_scale();
        EXPECT_GE(s.x, 1) << i;
        EXPECT_LE(s.x, 3) << i;
        EXPECT_EQ(s.x, s.y);
        EXPECT_EQ(s.x, s.z);
    }
}

// The ring draws as one mesh on the asteroid itself: fifty-one rocks' worth of
// vertices, in its own space, the copies switched off.
TEST(Asteroid, TheFilledRingIsMergedIntoOneMesh) {
    BaseRig rig;
    Ring r = asteroid_ring(rig, {100, 40, -300});
    rig.frames(1);
    auto* merged = r.root->get_component<engine::MeshRenderer>();
    ASSERT_NE(merged, nullptr);
    ASSERT_NE(merged->mesh, nullptr);
    // The model is merged along with its copies, hence 51 times the vertices of one cube and not
    // 50.
    EXPECT_EQ(merged->mesh->positions.size(), 51 * cube()->positions.size());
    // The merged mesh already draws the rocks, so any left switched on would be drawn twice.
    for (engine::Transform* child : r.root->transform().children())
        EXPECT_FALSE(child->object().active_self());
    // The vertices are in the asteroid's own space, so the distance is taken from 0 although the
    // ring stands at (100, 40, -300). The extra 3 leaves room for a rock's size around its own
    // centre.
    for (engine::Vec3 v : merged->mesh->positions)
        EXPECT_LE(std::sqrt(v.x * v.x + v.z * v.z), 300 + 3);
}

TEST(Asteroid, TheSameSeedFillsTheSameRing) {
    // The two worlds are set up alike and share nothing, so equal rings mean that the scatter
    // depends on the seed alone. The positions are compared exactly, without a tolerance.
    BaseRig first;
    BaseRig second;
    Ring a = asteroid_ring(first, {});
    Ring b = asteroid_ring(second, {});
    first.frames(1);
    second.frames(1);
    for (std::size_t i = 0; i < 51; ++i)
        EXPECT_EQ(a.root->transform().child(i).position(), b.root->transform().child(i).position());
}

TEST(Asteroid, ARingAlreadyFilledIsLeftAsItIs) {
    BaseRig rig;
    Ring r = asteroid_ring(rig, {});
    // A second child is enough for the ring to count as filled, so it keeps its 2 children and
    // gets no copies.
    rig.world.create_object("Rock 2", &r.root->transform());
    rig.frames(1);
    EXPECT_EQ(r.root->transform().child_count(), 2u);
}

// --- Merged meshes ---

// A group away from the origin, turned, still draws where its parts stood.
TEST(CombineMeshess, MergesInTheRootsOwnSpace) {
    BaseRig rig;
    engine::Object& root = rig.world.create_object("Group");
    // The root is both moved and turned, so a merge that left out either its position or its
    // rotation would put the part in the wrong place.
    root.transform().set_pose({50, 10, 20}, engine::Quat::euler(0, 90, 0));
    // The root's renderer starts without a mesh and is the one that receives the merged result.
    root.add_component<engine::MeshRenderer>();
    engine::Object& part = rig.world.create_object("Part", &root.transform());
    part.transform().set_position({60, 10, 20});
    part.add_component<engine::MeshRenderer>().mesh = cube();
    root.add_component<CombineMeshess>();
    rig.frames(1);
    auto* merged = root.get_component<engine::MeshRenderer>();
    ASSERT_NE(merged->mesh, nullptr);
    EXPECT_TRUE(root.active_self());
    EXPECT_FALSE(part.active_self());
    engine::Vec3 sum;
    // Each vertex is taken from the root's space back to the world. A box's vertices average to
    // its centre, so the mean must be where the part stood, at (60, 10, 20).
    for (engine::Vec3 v : merged->mesh->positions)
        sum = sum + root.transform().transform_point(v);
    engine::Vec3 centre = sum / static_cast<float>(merged->mesh->positions.size());
    EXPECT_NEAR(centre.x, 60, 1e-3f);
    EXPECT_NEAR(centre.y, 10, 1e-3f);
    EXPECT_NEAR(centre.z, 20, 1e-3f);
}

// --- Facing a target ---

struct FacingCase {
    const char* name;
    float fps;
    friend void PrintTo(const FacingCase& c, std::ostream* os) { *os << c.name; }
};

class Facing : public ::testing::TestWithParam<FacingCase> {};

TEST_P(Facing, ReachesATargetNinetyDegreesRightAfterThreeSecondsAndStaysLevel) {
    BaseRig rig;
    engine::Object& target = rig.world.create_object("Target");
    // The turner starts with no rotation, facing +Z, so a target on +X asks for a yaw of 90
    // degrees.
    target.transform().set_position({100, 0, 0});
    engine::Object& o = rig.world.create_object("Turner");
    Testinfg& t = o.add_component<Testinfg>();
    t.target = target.transform();
    float fps = GetParam().fps;
    // The frames in 1.5 s, rounded to the nearest whole: 75 at 50 fps, 45 at 30 and 216 at 144.
    int half = static_cast<int>(1.5f * fps + 0.5f);
    for (int i = 0; i < half; ++i)
        rig.world.frame(1 / fps);
    // Half the time gives half the angle, so the turn runs at a steady 30 degrees a second and
    // does not ease in or out.
    EXPECT_NEAR(o.transform().euler_angles().y, 45, 1);
    // Two frames more than the second half needs show that the turn stops at 90 and does not run
    // past it.
    for (int i = 0; i < half + 2; ++i)
        rig.world.frame(1 / fps);
    engine::Vec3 e = o.transform().euler_angles();
    EXPECT_NEAR(e.y, 90, 1e-2f);
    // An angle just below 0 may be reported as nearly 360. The shift brings it back near 0:
    // 359.9995 + 180 leaves 179.9995 after the remainder, and minus 180 that is -0.0005.
    EXPECT_NEAR(std::fmod(e.x + 180, 360) - 180, 0, 1e-3f);
    EXPECT_NEAR(std::fmod(e.z + 180, 360) - 180, 0, 1e-3f);
}

// The same angles at three frame rates show that the turn follows elapsed time and not the number
// of frames.
INSTANTIATE_TEST_SUITE_P(Rates, Facing,
                         ::testing::Values(FacingCase{"fps50", 50}, FacingCase{"fps30", 30},
                                           FacingCase{"fps144", 144}),
                         CaseName());

// --- Arm solve ---

struct ArmRig : BaseRig {
    // An arm along +Z from the origin, the elbow hint above it.
    explicit ArmRig(float upper_length = 1, float forearm_length = 1) {
        engine::Object& u = world.create_object("UpperArm");
        engine::Object& f = world.create_object("Forearm", &u.transform());
        f.transform().set_local_position({0, 0, upper_length});
        engine::Object& h = world.create_object("Hand", &f.transform());
        h.transform().set_local_position({0, 0, forearm_length});
        engine::Object& e = world.create_object("Elbow");
        // The hint stands off the arm's own line, which settles the side the elbow bends to; a
        // point on that line would not.
        e.transform().set_position({0, 5, 0.5f});
        // The goal starts at the origin, which is also the shoulder, so a case that does not move
        // it tests a target at distance 0.
        goal = &world.create_object("Goal");
        ik = &world.create_object("Arm").add_component<InverseKinematics>();
        ik->upperArm = u.transform();
        ik->forearm = f.transform();
        ik->hand = h.transform();
        ik->elbow = e.transform();
        ik->target = goal->transform();
    }
    engine::Vec3 hand() const { return ik->hand->position(); }
    engine::Object* goal = nullptr;
    InverseKinematics* ik = nullptr;
};

TEST(ArmSolve, UnitBonesAndATargetOneAwayBendSixtyDegreesAndTheHandReachesIt) {
    ArmRig rig;
    rig.goal->transform().set_position({0, 0, 1});
    rig.frames(1);
    // By the law of cosines, (1 + 1 - 1) / (2 × 1) = 0.5 is both the cosine of the bend and the
    // length along the line to the target. Its angle is 60 degrees, which puts the elbow about
    // 0.87 off that line.
    EXPECT_NEAR(rig.ik->adyacent, 0.5f, 1e-5f);
    EXPECT_NEAR(rig.ik->angle, 60, 1e-3f);
    EXPECT_NEAR(engine::distance(rig.hand(), {0, 0, 1}), 0, 1e-4f);
    // The elbow bends toward the hint, above the line to the target.
    EXPECT_GT(rig.ik->forearm->position().y, 0.5f);
}

TEST(ArmSolve, ATargetOutOfReachLeavesTheArmAlmostStraightAndShort) {
    ArmRig rig;
    // The target is 5 away and the two bones reach only 2.
    rig.goal->transform().set_position({3, 0, 4});
    rig.frames(1);
    // The distance is held just under full reach, at 1.998, so that a triangle still exists. The
    // cosine is then 0.999 and the bend about 2.6 degrees, inside the limits below.
    EXPECT_NEAR(rig.ik->targetDistance, 0.999f * 2, 1e-5f);
    EXPECT_GT(rig.ik->angle, 0);
    EXPECT_LT(rig.ik->angle, 3);
    engine::Vec3 h = rig.hand();
    EXPECT_LT(engine::distance(h, {0, 0, 0}), 2);
    EXPECT_GT(engine::distance(h, {0, 0, 0}), 1.99f);
    // Although the hand falls short, the line from shoulder to hand must still point at the
    // target.
    EXPECT_LT(engine::angle(h, {3, 0, 4}), 1);
}

struct TooNearCase {
    const char* name;
    float upper;
    float forearm;
    float angle; // the nearest bend there is
    friend void PrintTo(const TooNearCase& c, std::ostream* os) { *os << c.name; }
};

class ArmTooNear : public ::testing::TestWithParam<TooNearCase> {};

// A target 0.2 from the shoulder, nearer than the bones' difference: no
// triangle fits, and the solve takes the nearest bend instead of turning the
// limb into NaN.
TEST_P(ArmTooNear, TakesTheNearestBendWithoutNaN) {
    const TooNearCase& c = GetParam();
    ArmRig rig(c.upper, c.forearm);
    rig.goal->transform().set_position({0, 0.1f, 0.17f});
    rig.frames(1);
    // The cosine falls outside -1 to 1 here and has to be held at the nearer end. With the long
    // upper arm it comes to about 2.4, giving 0 degrees; with the long forearm to about -7.4,
    // giving 180.
    EXPECT_NEAR(rig.ik->angle, c.angle, 1e-3f);
    EXPECT_TRUE(finite(rig.ik->upperArm->rotation()));
    EXPECT_TRUE(finite(rig.ik->forearm->rotation()));
    EXPECT_TRUE(finite(rig.ik->hand->rotation()));
}

INSTANTIATE_TEST_SUITE_P(Bones, ArmTooNear,
                         ::testing::Values(TooNearCase{"long_upper_arm", 1, 0.3f, 0},
                                           TooNearCase{"long_forearm", 0.3f, 1, 180}),
                         CaseName());

TEST(ArmSolve, ATargetAtTheShoulderLeavesTheLimbAsItIs) {
    ArmRig rig;
    // A target at distance 0 has no direction to turn toward, so all three joints must keep
    // exactly the rotation they had.
    rig.frames(1);
    EXPECT_EQ(rig.ik->upperArm->rotation(), engine::Quat::identity());
    EXPECT_EQ(rig.ik->forearm->rotation(), engine::Quat::identity());
    EXPECT_EQ(rig.ik->hand->rotation(), engine::Quat::identity());
}

TEST(ArmSolve, TheHandTakesTheTargetsTurnUnlessToldNot) {
    ArmRig rig;
    rig.goal->transform().set_pose({0, 0, 1}, engine::Quat::euler(10, 20, 30));
    rig.frames(1);
    // A quaternion and its negative stand for the same turn, so the size of the dot product is
    // compared and its sign ignored.
    EXPECT_NEAR(std::abs(engine::dot(rig.ik->hand->rotation(), engine::Quat::euler(10, 20, 30))),
                1, 1e-5f);
    rig.ik->handMatchesTargetRotation = false;
    rig.goal->transform().set_rotation(engine::Quat::euler(40, 0, 0));
    rig.frames(1);
    // Below 0.999 the two rotations are more than about 5 degrees apart, so the hand has not taken
    // the target's new turn.
    EXPECT_LT(std::abs(engine::dot(rig.ik->hand->rotation(), engine::Quat::euler(40, 0, 0))),
              0.999f);
}

struct Unset {
    const char* name;
    // A pointer to a member lets one test body clear a different joint in each case.
    engine::Ref<engine::Transform> InverseKinematics::*field;
    friend void PrintTo(const Unset& c, std::ostream* os) { *os << c.name; }
};

class ArmUnset : public ::testing::TestWithParam<Unset> {};

TEST_P(ArmUnset, AnyJointUnsetMeansNoSolveAtAll) {
    ArmRig rig;
    // This target would need both a turn and a bend of about 45 degrees, so a solve that ran
    // anyway would show in the checks.
    rig.goal->transform().set_position({0, 1, 1});
    rig.ik->*GetParam().field = nullptr;
    rig.frames(1);
    EXPECT_EQ(rig.ik->angle, 0);
    // The upper arm is looked up by name because, in one of the cases, the solver's own reference
    // to it is the one that was cleared.
    engine::Object* u = rig.world.find("UpperArm");
    EXPECT_EQ(u->transform().rotation(), engine::Quat::identity());
}

INSTANTIATE_TEST_SUITE_P(Joints, ArmUnset,
                         ::testing::Values(Unset{"upperArm", &InverseKinematics::upperArm},
                                           Unset{"forearm", &InverseKinematics::forearm},
                                           Unset{"hand", &InverseKinematics::hand},
                                           Unset{"elbow", &InverseKinematics::elbow},
                                           Unset{"target", &InverseKinematics::target}),
                         CaseName());

} // namespace
} // namespace game::testing
