/*
 * Places boxes along an axis, casts a ray and checks which collider it names and where it hits. No
 * frame is stepped first, so a ray has to see colliders and parents as they were just set.
 */
#include "PhysicsFixture.hpp"

using namespace engine;
using namespace engine::testing;

namespace {

class RayCasts : public PhysicsTest {};

class NearerOfTwo : public RayCasts, public ::testing::WithParamInterface<bool> {};

TEST_P(NearerOfTwo, ReturnsTheNearerCollider) {
    bool near_first = GetParam();
    Object* near = nullptr;
    // Made before or after the far box, so that an answer depending on creation order fails.
    if (near_first) near = &box("near", {0, 0, 5}, {2, 2, 1});
    box("far", {0, 0, 10}, {2, 2, 1});
    if (!near_first) near = &box("near", {0, 0, 5}, {2, 2, 1});
    auto hit = physics.ray_cast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, near);
    EXPECT_EQ(hit->collider, near->get_component<Collider>());
    // The box is 1 deep and centred at 5, so its front face is at 4.5.
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(CreationOrders, NearerOfTwo, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "nearMadeFirst" : "farMadeFirst");
});

TEST_F(RayCasts, TriggersCountOnlyWhenAskedFor) {
    box("radar", {0, 0, 5}, {2, 2, 1}, true);
    Object& wall = box("wall", {0, 0, 10}, {2, 2, 1});
    // Without the extra arguments the ray passes through the trigger in front.
    EXPECT_EQ(physics.ray_cast({0, 0, 0}, {0, 0, 1})->object, &wall);
    EXPECT_EQ(physics.ray_cast({0, 0, 0}, {0, 0, 1}, 100, TriggerHits::Include)->object->name(),
              "radar");
}

TEST_F(RayCasts, MissesBeyondTheDistanceOrOffTheLine) {
    box("wall", {0, 0, 10}, {2, 2, 1});
    // The wall's face is at 9.5, just out of reach.
    EXPECT_FALSE(physics.ray_cast({0, 0, 0}, {0, 0, 1}, 9));
    EXPECT_FALSE(physics.ray_cast({0, 0, 0}, {0, 0, -1}));
    // A direction of zero length hits nothing.
    EXPECT_FALSE(physics.ray_cast({0, 0, 0}, {0, 0, 0}));
}

TEST_F(RayCasts, StartingInsideAColliderSeesWhatIsBeyondIt) {
    Object& crown = box("crown", {0, 50, 0}, {4, 4, 4});
    body(crown, false);
    Object& ground = box("ground", {0, -0.5f, 0}, {100, 1, 100});
    // Starts at the crown's centre. The crown itself is not reported, and the ground's top at y =
    // 0 is 50 below.
    auto hit = physics.ray_cast({0, 50, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &ground);
    EXPECT_NEAR(hit->distance, 50, 1e-3f);
}

TEST_F(RayCasts, NamesTheChildColliderOfABody) {
    Object& craft = world.create_object("craft");
    body(craft, true);
    Object& nose = box("nose", {0, 0, 5}, {1, 1, 1});
    nose.transform().set_parent(&craft.transform());
    Object& tail = box("tail", {0, 0, -5}, {1, 1, 1});
    tail.transform().set_parent(&craft.transform());
    // From this end the tail is met first; the second ray comes from the other end and meets the
    // nose. Both belong to one body, so the body alone could not tell them apart.
    auto hit = physics.ray_cast({0, 0, -20}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &tail);
    EXPECT_EQ(hit->rigidbody, craft.get_component<Rigidbody>());
    hit = physics.ray_cast({0, 0, 20}, {0, 0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &nose);
}

} // namespace
