/*
 * Checks how a child's world pose is derived from its parent, how re-parenting, sibling order and
 * path lookup behave, and which pose is drawn between physics steps. The fixture tests share a
 * parent with one child and compare vectors component by component. The interpolation tests build
 * their own world and advance it with frame(), which runs physics in steps of 0.02 s and reports
 * the unused time as interpolation_alpha(). Game code reads position(), while drawing passes that
 * alpha to interpolated_local_to_world().
 */
#include "engine/scene/World.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

void expect_near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The world is declared first because both references are bound to objects it creates. Each test
// gets a new fixture, so no move leaks into the next one.
struct TransformTest : ::testing::Test {
    World world;
    Transform& parent = world.create_object("parent").transform();
    Transform& child = world.create_object("child", &parent).transform();
};

TEST_F(TransformTest, WorldPoseFollowsTheParent) {
    parent.set_position({10, 0, 0});
    parent.set_rotation(Quat::euler(0, 90, 0)); // nose turned to +X
    parent.set_local_scale({2, 2, 2});
    child.set_local_position({0, 0, 1});
    // The local offset of 1 along Z is doubled by the scale, turned to +X by the rotation and
    // added to the parent's 10, which gives 12.
    expect_near(child.position(), {12, 0, 0});
    expect_near(child.forward(), {1, 0, 0});

    child.set_position({10, 4, 0});
    // Setting a world position runs the same steps backwards. The offset (0, 4, 0) lies on the
    // turning axis, so only the scale of 2 changes it.
    expect_near(child.local_position(), {0, 2, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalPose) {
    Transform& other = world.create_object("other").transform();
    other.set_position({0, 100, 0});
    other.set_rotation(Quat::euler(0, 0, 90));
    parent.set_position({5, 0, 0});
    child.set_local_position({1, 0, 0});

    child.set_parent(&other, true);
    // The child stood at 5 + 1 = 6. Its local pose is recomputed to cancel the new parent's height
    // and turn.
    expect_near(child.position(), {6, 0, 0});
    expect_near(child.forward(), {0, 0, 1});

    child.set_parent(&parent, false);
    // The local pose still holds the values that cancelled the other parent, so it is set back to
    // a known one before the next move.
    child.set_local_position({1, 0, 0});
    child.set_parent(&other, false);
    expect_near(child.local_position(), {1, 0, 0});
    expect_near(child.position(), other.transform_point({1, 0, 0}));
}

TEST_F(TransformTest, RefusesToParentUnderItsOwnChild) {
    // Accepting this would close a loop in the hierarchy, so both links must stay as they were.
    parent.set_parent(&child);
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_EQ(child.parent(), &parent);
}

TEST_F(TransformTest, RotateAboutOwnAndWorldAxes) {
    parent.set_rotation(Quat::euler(0, 90, 0));
    parent.rotate({30, 0, 0}); // own X: the nose goes down
    // A pitch of 30 degrees gives a forward y of -sin(30) = -0.5. The right vector is the turning
    // axis, so it does not move.
    EXPECT_LT(parent.forward().y, -0.49f);
    expect_near(parent.right(), {0, 0, -1});

    parent.set_rotation(Quat::euler(0, 90, 0));
    parent.rotate({0, 90, 0}, Space::World);
    // 90 + 90 degrees of yaw turn the nose from +Z to -Z.
    expect_near(parent.forward(), {0, 0, -1});
}

TEST_F(TransformTest, FindsDescendantsByPath) {
    Transform& gun = world.create_object("Gun", &child).transform();
    // A transform's path starts at its children, while the world's path starts with the root
    // object's own name.
    EXPECT_EQ(parent.find("child/Gun"), &gun);
    EXPECT_EQ(parent.find("child/None"), nullptr);
    EXPECT_EQ(world.find("parent/child/Gun"), &gun.object());
}

// Moves its object 1 unit along +X each physics step.
class StepMover : public Behaviour {
  public:
    void fixed_update() override { transform().translate({1, 0, 0}, Space::World); }
};

struct SiblingCase {
    std::size_t index;
    const char* order; // the children's names after the move of "b"
};

class SiblingIndex : public ::testing::TestWithParam<SiblingCase> {};

TEST_P(SiblingIndex, MovesAChildWithinItsParentsOrder) {
    World world;
    Object& parent = world.create_object("parent");
    for (const char* name : {"a", "b", "c", "d"})
        world.create_object(name, &parent.transform());
    Transform& b = parent.transform().child(1);
    // The index counts places after "b" is taken out: index 2 in "acd" gives "acbd". An index past
    // the end, such as 9, puts it last.
    b.set_sibling_index(GetParam().index);
    std::string order;
    for (Transform* child : parent.transform().children())
        order += child->object().name();
    EXPECT_EQ(order, GetParam().order);
    EXPECT_EQ(b.parent(), &parent.transform());
}

INSTANTIATE_TEST_SUITE_P(Moves, SiblingIndex,
                         ::testing::Values(SiblingCase{0, "bacd"}, SiblingCase{1, "abcd"},
                                           SiblingCase{2, "acbd"}, SiblingCase{3, "acdb"},
                                           SiblingCase{9, "acdb"}));

TEST(TransformInterpolation, DrawsAPhysicsMovedObjectBetweenItsLastTwoSteps) {
    World world;
    Object& mover = world.create_object("mover");
    mover.add_component<StepMover>();
    world.frame(0.02f); // step 1: x = 1
    world.frame(0.03f); // step 2: x = 2, 0.01 s left over
    // The step is 0.02 s, so 0.01 s left over is half a step. The drawn x is then halfway between
    // 1 and 2.
    EXPECT_FLOAT_EQ(world.interpolation_alpha(), 0.5f);
    Vec3 drawn = mover.transform()
                     .interpolated_local_to_world(world.interpolation_alpha())
                     .translation_part();
    EXPECT_NEAR(drawn.x, 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(mover.transform().position().x, 2.0f) << "game code sees the true pose";

    // A frame-time move of a step-moved object carries its drawn pose along.
    mover.transform().set_position({10, 0, 0});
    drawn = mover.transform().interpolated_local_to_world(0.5f).translation_part();
    // The jump from 2 to 10 shifts the previous step's pose by 8 as well, from 1 to 9, and halfway
    // between 9 and 10 is 9.5.
    EXPECT_NEAR(drawn.x, 9.5f, 1e-4f);

    Object& still = world.create_object("still");
    still.transform().set_position({3, 0, 0}); // not moved by steps: drawn as it is
    EXPECT_FLOAT_EQ(still.transform().interpolated_local_to_world(0.5f).translation_part().x, 3);
}

// Flies 1 unit along its nose each physics step; turned a little in frame time.
class StepFlyer : public Behaviour {
  public:
    void fixed_update() override { transform().translate({0, 0, 1}, Space::Self); }
    void update() override { transform().rotate({1, 0, 0}, 30 * delta_time(), Space::Self); }
};

class DrawnPoseAtRate : public testing::TestWithParam<int> {};

// Without the carried pose, every frame between steps would draw the object
// standing still and each step frame would jump a whole step.
TEST_P(DrawnPoseAtRate, FrameTimeTurnsKeepTheStepMotionEven) {
    World world;
    Object& flyer = world.create_object("flyer");
    flyer.add_component<StepFlyer>();
    float frame_time = 1.0f / static_cast<float>(GetParam());
    auto drawn = [&] {
        return flyer.transform()
            .interpolated_local_to_world(world.interpolation_alpha())
            .translation_part();
    };
    // Even at 144 fps ten frames last 0.069 s, so three steps have run and there are two step
    // poses to blend before measuring starts.
    for (int i = 0; i < 10; ++i)
        world.frame(frame_time);
    Vec3 before = drawn();
    // One unit per 0.02 s step makes about 0.83 units a frame at 60 fps and 0.35 at 144 fps.
    float even = frame_time / 0.02f; // units a frame
    for (int i = 0; i < GetParam(); ++i) {
        world.frame(frame_time);
        Vec3 now = drawn();
        // The 10% margin allows for the slight curve of the path but excludes both a frame without
        // motion and a jump of a whole unit.
        EXPECT_NEAR(distance(before, now), even, 0.1f * even) << "frame " << i;
        before = now;
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, DrawnPoseAtRate, testing::Values(60, 120, 144),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "fps";
                         });

} // namespace
