// Bodies that have come to rest sleep, and what would move them wakes them:
// code moving them, setting their velocity, forces, a body falling on them,
// and the ground under them going away.

#include "PhysicsFixture.hpp"

#include <functional>
#include <string>

using namespace engine;
using namespace engine::testing;

namespace {

class Sleeping : public PhysicsTest {
  protected:
    // A crate dropped onto a floor, left until it sleeps.
    void SetUp() override {
        floor = &box("floor", {0, -0.5f, 0}, {20, 1, 20});
        crate = &box("crate", {0, 1, 0}, {1, 1, 1});
        rigidbody = &crate->add_component<Rigidbody>();
        steps(300);
        ASSERT_TRUE(rigidbody->is_sleeping()) << "resting for seconds";
        resting = crate->transform().position();
    }

  public:
    void destroy_floor() { world.destroy(*floor); }

  protected:
    Object* floor = nullptr;
    Object* crate = nullptr;
    Rigidbody* rigidbody = nullptr;
    Vec3 resting;
};

TEST_F(Sleeping, ARestingBodyStaysWhereItCameToRest) {
    EXPECT_NEAR(resting.y, 0.5f, 0.05f);
    steps(50);
    EXPECT_TRUE(rigidbody->is_sleeping());
    EXPECT_EQ(crate->transform().position(), resting);
}

constexpr int wake_steps = 25;

// How far a body starting at `speed` upwards rises in wake_steps steps of
// 0.02 s under gravity, stepped as Bullet steps.
float flight(float speed) {
    float n = wake_steps, dt = 0.02f;
    return speed * n * dt - 9.81f * dt * dt * n * (n + 1) / 2;
}

struct WakeCase {
    std::string name;
    std::function<void(Sleeping&, Object& crate, Rigidbody& body)> wake;
    float rise; // how far above its resting place it is a few steps later
};

void PrintTo(const WakeCase& c, std::ostream* os) {
    *os << c.name;
}

class WakingUp : public Sleeping, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(WakingUp, MovesAgain) {
    GetParam().wake(*this, *crate, *rigidbody);
    steps(wake_steps);
    EXPECT_FALSE(rigidbody->is_sleeping()) << GetParam().name;
    EXPECT_NEAR(crate->transform().position().y - resting.y, GetParam().rise, 0.15f)
        << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Named, WakingUp,
    ::testing::Values(WakeCase{"moved_by_code",
                               [](Sleeping&, Object& crate, Rigidbody&) {
                                   crate.transform().set_position({0, 3, 0});
                               },
                               2.5f + flight(0)},
                      WakeCase{"given_a_velocity",
                               [](Sleeping&, Object&, Rigidbody& body) {
                                   body.set_velocity({0, 5, 0});
                               },
                               flight(5)},
                      WakeCase{"pushed_by_an_impulse",
                               [](Sleeping&, Object&, Rigidbody& body) {
                                   body.add_force({0, 5, 0}, ForceMode::VelocityChange);
                               },
                               flight(5)},
                      WakeCase{"losing_its_floor",
                               [](Sleeping& test, Object&, Rigidbody&) { test.destroy_floor(); },
                               flight(0)}),
    [](const auto& info) { return info.param.name; });

TEST_F(Sleeping, ABodyFallingOnItWakesIt) {
    Object& ball = world.create_object("ball");
    ball.transform().set_position({0.4f, 3, 0});
    ball.add_component<SphereCollider>().radius = 0.5f;
    ball.add_component<Rigidbody>().mass = 20;
    bool woke = false;
    for (int i = 0; i < 60 && !woke; ++i) {
        steps(1);
        woke = !rigidbody->is_sleeping();
    }
    EXPECT_TRUE(woke);
}

} // namespace
