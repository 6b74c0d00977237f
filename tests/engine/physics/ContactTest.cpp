/*
 * Puts small trigger bodies and solid ones against walls and spheres, steps the world, and
 * compares the whole list of contact messages with the expected one, so a missing, doubled or
 * misplaced message fails. The logging behaviours write into one shared journal, and its order
 * shows who heard what first. Several tests step until the entries are logged and then clear the
 * journal, which leaves just the effect of the change under test. Other cases destroy or switch
 * off objects from inside a contact handler, create a collider during a step, or check the
 * velocity that a solid collision reports.
 */
#include "PhysicsFixture.hpp"
#include "tests/CaseName.hpp"

#include "engine/geometry/Shapes.hpp"
#include "engine/physics/MeshCollider.hpp"

using namespace engine;
using namespace engine::testing;

namespace {

// Destroys its own object on its first contact, as a bullet does.
class BurstOnContact : public Behaviour {
  public:
    // The object goes at the end of the frame, so it is still there while the step's remaining
    // contacts are delivered.
    void on_trigger_enter(Collider&) override { world().destroy(object()); }
};

// Switches its own object off on its first contact, as the aircraft's crash does.
class SwitchOffOnContact : public Behaviour {
  public:
    // Unlike destroy(), this takes effect at once, in the middle of the step's deliveries.
    void on_trigger_enter(Collider&) override { object().set_active(false); }
};

class Contacts : public PhysicsTest {
  protected:
    // A kinematic trigger, so its Mover carries it through walls that would stop a solid body.
    // From the default start its front is at -2.9, which leaves 2.4 units of free path before a
    // wall 1 unit thick at the origin.
    Object& bullet(float speed, Vec3 start = {-3, 0, 0}) {
        Object& b = box("bullet", start, {0.2f, 0.2f, 0.2f}, true);
        body(b, true);
        b.add_component<Mover>().speed = speed;
        return b;
    }
    // A still bullet inside a wall, both logged, past their entries.
    Object& bullet_in_wall() {
        // The wall reaches from -0.5 to 0.5 and the bullet from -0.1 to 0.1, so the two overlap
        // from the first step on.
        log(box("wall", {0, 0, 0}, {1, 4, 4}));
        Object& b = bullet(0, {0, 0, 0});
        log(b);
        steps(2);
        journal.clear();
        return b;
    }
};

class BulletThroughWall : public Contacts, public ::testing::WithParamInterface<float> {};

// At speed 5 the bullet moves 0.1 a step and overlaps the wall for many steps, but may enter only
// once. At 100 it goes -3, -1, 1: touching needs a centre within 0.6 of the wall's, and no step
// ends there. At 400 the first step alone takes it from -3 to 5. The two faster cases pass only if
// the path between steps is tested as well.
TEST_P(BulletThroughWall, EntersOnceAndLeavesAfterPassing) {
    Object& wall = box("wall", {0, 0, 0}, {1, 4, 4});
    log(wall);
    Object& b = bullet(GetParam());
    log(b);
    // Even the slowest bullet covers 11 units in this time and ends near x = 8, so its exit is due
    // well before the check.
    steps(110);
    ASSERT_GT(b.transform().position().x, 1);
    // Each pair's sides hear it in the order their colliders were made.
    EXPECT_EQ(journal, (std::vector<std::string>{"wall: enter bullet", "bullet: enter wall",
                                                 "wall: exit bullet", "bullet: exit wall"}));
}

// 100 units/s is 2 units a step: twice the wall's thickness.
INSTANTIATE_TEST_SUITE_P(Speeds, BulletThroughWall, ::testing::Values(5.0f, 100.0f, 400.0f),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores. The cast
                             // gives "speed5", where the float itself would print as "5.000000"
                             // with a dot.
                             return "speed" + std::to_string(static_cast<int>(info.param));
                         });

// Walls that are not a plain convex shape: a static triangle mesh, and a box on
// a kinematic body (a compound). A fast bullet is swept through them too.
enum class WallKind { Mesh, BodyBox };

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type.
void PrintTo(WallKind kind, std::ostream* os) {
    *os << (kind == WallKind::Mesh ? "mesh" : "box on a body");
}

class FastBulletThroughWall : public Contacts, public ::testing::WithParamInterface<WallKind> {};

TEST_P(FastBulletThroughWall, EntersOnceAndLeavesAfterPassing) {
    // Made without box(), which would add a box collider to the mesh wall too.
    Object& wall = world.create_object("wall");
    if (GetParam() == WallKind::Mesh) {
        wall.add_component<MeshCollider>().mesh = std::make_shared<Mesh>(make_box({1, 4, 4}));
    } else {
        wall.add_component<BoxCollider>().size = {1, 4, 4};
        // Nothing moves this body, so the wall stays put. Both sides of the pair are now kinematic
        // and must still report each other.
        body(wall, true);
    }
    log(wall);
    // The first step goes from -3 to 5, so no step ends with the bullet in the wall.
    Object& b = bullet(400);
    log(b);
    steps(110);
    ASSERT_GT(b.transform().position().x, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"wall: enter bullet", "bullet: enter wall",
                                                 "wall: exit bullet", "bullet: exit wall"}));
}

INSTANTIATE_TEST_SUITE_P(Walls, FastBulletThroughWall,
                         ::testing::Values(WallKind::Mesh, WallKind::BodyBox), CaseName{});

// A long thin shot turned a quarter round, flying along the world's x through
// a wall thinner than its move in one step: along its length the start and end
// poses overlap and need no sweep; broadside they leave a gap the wall is in.
struct TurnedShot {
    const char* name;
    Vec3 size; // before the quarter turn about y
};

void PrintTo(const TurnedShot& c, std::ostream* os) {
    *os << c.name;
}

class WorldMover : public Behaviour {
  public:
    float speed = 0;
    // The shot is turned, so its own x axis points elsewhere; Space::World keeps it flying at the
    // wall.
    void update() override { transform().translate({speed * delta_time(), 0, 0}, Space::World); }
};

class TurnedShotThroughThinWall : public Contacts,
                                  public ::testing::WithParamInterface<TurnedShot> {};

// The quarter turn lays the z size along the path. Lengthwise, the shot reaches 1 unit either way,
// so at -0.27 it spans -1.27 to 0.73 and covers the wall, which is only 0.05 thick. Broadside, it
// reaches 0.05 either way: it spans -0.32 to -0.22, then 0.28 to 0.38, and the wall from -0.025 to
// 0.025 is in neither.
TEST_P(TurnedShotThroughThinWall, EntersOnceAndLeavesAfterPassing) {
    log(box("wall", {0, 0, 0}, {0.05f, 4, 4}));
    // Its steps fall either side of the wall: -0.27, then 0.33.
    Object& b = box("bullet", {-3.27f, 0, 0}, GetParam().size, true);
    b.transform().set_rotation(Quat::euler(0, 90, 0));
    body(b, true);
    b.add_component<WorldMover>().speed = 30; // 0.6 units a step
    log(b);
    steps(20);
    ASSERT_GT(b.transform().position().x, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"wall: enter bullet", "bullet: enter wall",
                                                 "wall: exit bullet", "bullet: exit wall"}));
}

INSTANTIATE_TEST_SUITE_P(Shots, TurnedShotThroughThinWall,
                         ::testing::Values(TurnedShot{"lengthwise", {0.1f, 0.1f, 2}},
                                           TurnedShot{"broadside", {2, 0.1f, 0.1f}}),
                         CaseName{});

// A trigger flying across a large trigger sphere, as every shot and radar
// crosses the arena's dome: through it, or just past its edge.
enum class Shape { Box, Sphere, Hull };

struct ArenaCrossing {
    Shape shape;
    float speed;
    float height; // of the straight path above the sphere's centre
    // Whether the shot touches the sphere at all; if not, the journal has to stay empty.
    bool meets;
};

void PrintTo(const ArenaCrossing& c, std::ostream* os) {
    // Indexed by the enum's value, so these names must keep the order of Shape.
    const char* shapes[] = {"box", "sphere", "hull"};
    *os << shapes[static_cast<int>(c.shape)] << " speed " << c.speed << " height " << c.height;
}

class TriggerCrossingASphere : public Contacts,
                               public ::testing::WithParamInterface<ArenaCrossing> {};

// The sphere's radius is 20 and the shot reaches 0.5 from its centre. At height 20.6 its lowest
// point is at 20.1, which is clear of the sphere but close enough that a test of loose bounds
// would report it.
TEST_P(TriggerCrossingASphere, EntersOnceAndLeavesOnceOrNeverMeets) {
    constexpr float radius = 20;
    Object& arena = world.create_object("arena");
    auto& dome = arena.add_component<SphereCollider>();
    dome.radius = radius;
    dome.is_trigger = true;
    log(arena);
    const ArenaCrossing& c = GetParam();
    Object& shot = world.create_object("shot");
    shot.transform().set_position({-30, c.height, 0});
    if (c.shape == Shape::Box) {
        shot.add_component<BoxCollider>().size = {1, 1, 1};
    } else if (c.shape == Shape::Sphere) {
        shot.add_component<SphereCollider>().radius = 0.5f;
    } else {
        auto& hull = shot.add_component<MeshCollider>();
        hull.mesh = std::make_shared<Mesh>(make_cone(0.5f, 1));
        hull.convex = true;
    }
    // Asking for the base type finds whichever of the three colliders was added above.
    shot.get_component<Collider>()->is_trigger = true;
    body(shot, true);
    shot.add_component<Mover>().speed = c.speed;
    log(shot);
    // The 60 units take about 600 steps at speed 5 and 8 steps at 400. The cap ends the loop if
    // the shot never arrives, and the assertion below then fails.
    for (int i = 0; i < 2000 && shot.transform().position().x < 30; ++i)
        steps(1);
    ASSERT_GE(shot.transform().position().x, 30);
    steps(1); // the step that sees it out
    std::vector<std::string> crossed{"arena: enter shot", "shot: enter arena", "arena: exit shot",
                                     "shot: exit arena"};
    EXPECT_EQ(journal, c.meets ? crossed : std::vector<std::string>{});
}

// The shot is 1 unit across: at 19.4 it grazes the sphere, at 20.6 it passes.
INSTANTIATE_TEST_SUITE_P(Shapes, TriggerCrossingASphere,
                         ::testing::Values(ArenaCrossing{Shape::Box, 5, 0, true},
                                           ArenaCrossing{Shape::Box, 400, 0, true},
                                           ArenaCrossing{Shape::Box, 5, 20.6f, false},
                                           ArenaCrossing{Shape::Sphere, 5, 19.4f, true},
                                           ArenaCrossing{Shape::Sphere, 5, 20.6f, false},
                                           ArenaCrossing{Shape::Hull, 5, 0, true},
                                           ArenaCrossing{Shape::Hull, 400, 19.4f, true},
                                           ArenaCrossing{Shape::Hull, 5, 20.6f, false}),
                         CaseName{});

// The zone flies 10 units, from -3 to about 7, right through the wall. Overlap alone is not
// enough: one of the two needs a rigid body.
TEST_F(Contacts, NoEventsBetweenCollidersWithoutRigidBodies) {
    Object& wall = box("wall", {0, 0, 0}, {1, 4, 4});
    Object& zone = box("zone", {-3, 0, 0}, {1, 1, 1}, true);
    zone.add_component<Mover>().speed = 5;
    log(wall);
    log(zone);
    steps(100);
    EXPECT_TRUE(journal.empty());
}

struct SwitchOff {
    const char* what;
    // A plain function pointer, so the lambdas below cannot capture anything and get both objects
    // as arguments.
    void (*act)(Object& wall, Object& bullet);
    std::vector<std::string> expected;
};

void PrintTo(const SwitchOff& c, std::ostream* os) {
    *os << c.what;
}

class SwitchingOffWhileTouching : public Contacts,
                                  public ::testing::WithParamInterface<SwitchOff> {};

TEST_P(SwitchingOffWhileTouching, ReportsTheExitAtOnce) {
    Object& b = bullet_in_wall();
    GetParam().act(*world.find("wall"), b);
    // Compared before another step runs, so the exit has to come from inside the switching call.
    // The steps that follow must not report it a second time.
    EXPECT_EQ(journal, GetParam().expected);
    journal.clear();
    steps(5);
    // The message is built only when the expectation fails, so front() is not called on an empty
    // journal.
    EXPECT_TRUE(journal.empty()) << journal.front();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SwitchingOffWhileTouching,
    // The side that switched its own collider off hears nothing more from it.
    ::testing::Values(SwitchOff{"the wall's collider",
                                [](Object& wall, Object&) {
                                    wall.get_component<BoxCollider>()->set_enabled(false);
                                },
                                {"bullet: exit wall"}},
                      // An object switched off hears nothing more.
                      SwitchOff{"the bullet's object",
                                [](Object&, Object& b) { b.set_active(false); },
                                {"wall: exit bullet"}}),
    CaseName{});

TEST_F(Contacts, RemovingTheRigidBodyEndsThePairOnTheNextStep) {
    Object& wall = box("wall", {0, 0, 0}, {1, 4, 4});
    Object& b = bullet(0, {0, 0, 0});
    log(wall);
    log(b);
    steps(2);
    journal.clear();
    // The body lasts until the end of the frame, so the first step still keeps the pair. The
    // second step runs without it, and both sides hear the exit because both colliders are still
    // there.
    world.destroy(*b.get_component<Rigidbody>());
    steps(1);
    EXPECT_TRUE(journal.empty()) << "the body is gone only at the end of the frame";
    steps(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"wall: exit bullet", "bullet: exit wall"}));
    EXPECT_EQ(b.get_component<Collider>()->attached_rigidbody(), nullptr);
}

TEST_F(Contacts, DestroyedBulletReportsItsExitToTheOtherSideAtTheEndOfTheFrame) {
    Object& wall = box("wall", {0, 0, 0}, {1, 4, 4});
    Object& b = bullet(0, {0, 0, 0});
    log(wall);
    log(b);
    steps(1);
    journal.clear();
    // The next frame still steps with the bullet in place and removes it at its end, so a single
    // steps(1) is enough. By then only the wall is left to be told.
    world.destroy(b);
    steps(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"wall: exit bullet"}));
}

TEST_F(Contacts, EveryContactOfTheStepIsDeliveredEvenAfterAHandlerDestroysTheBullet) {
    log(box("left", {0, 0, 0}, {1, 4, 4}));
    log(box("right", {0.4f, 0, 0}, {1, 4, 4}));
    // The bullet spans 0.1 to 0.3, inside both left (-0.5 to 0.5) and right (-0.1 to 0.9), so one
    // step finds two pairs.
    Object& b = bullet(0, {0.2f, 0, 0});
    b.add_component<BurstOnContact>();
    log(b);
    steps(1);
    // Then, at the end of the frame, the gone bullet's exits reach the walls.
    EXPECT_EQ(journal, (std::vector<std::string>{"left: enter bullet", "bullet: enter left",
                                                 "right: enter bullet", "bullet: enter right",
                                                 "left: exit bullet", "right: exit bullet"}));
    // The handler asks for the destruction at both walls, and the object is gone once the frame is
    // over.
    EXPECT_TRUE(world.find("bullet") == nullptr);
}

TEST_F(Contacts, AnObjectSwitchedOffByAHandlerGetsNoFurtherContacts) {
    log(box("left", {0, 0, 0}, {1, 4, 4}));
    log(box("right", {0.4f, 0, 0}, {1, 4, 4}));
    Object& b = bullet(0, {0.2f, 0, 0});
    log(b);
    // Added after the log, so that the log notes the entry into left before this handler switches
    // the object off.
    b.add_component<SwitchOffOnContact>();
    steps(1);
    // The right wall still hears the entry found in the same step, but the bullet does not. Both
    // exits wait until the step's entries have been delivered.
    EXPECT_EQ(journal, (std::vector<std::string>{"left: enter bullet", "bullet: enter left",
                                                 "right: enter bullet", "left: exit bullet",
                                                 "right: exit bullet"}));
}

TEST_F(Contacts, ChildColliderReportsToItsParentsRigidBodyAndBehaviours) {
    Object& craft = world.create_object("craft");
    craft.transform().set_position({-3, 0, 0});
    Rigidbody& rb = body(craft, true);
    craft.add_component<Mover>().speed = 5;
    Object& wing = box("wing", {-3, 0, 1}, {0.5f, 0.5f, 0.5f}, true);
    wing.transform().set_parent(&craft.transform());
    log(craft);
    log(wing);
    log(box("wall", {0, 0, 0}, {1, 4, 4}));
    steps(1);
    // The wing has no body of its own and belongs to the one on its parent.
    EXPECT_EQ(wing.get_component<Collider>()->attached_rigidbody(), &rb);
    // The wing meets the wall after 2.25 units and leaves it after 3.75; the 61 steps in all carry
    // it 6.1.
    steps(60);
    // Wing and craft both hear each event, while the wall hears it once, under the name of the
    // collider it touched and not of the body.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"wing: enter wall", "craft: enter wall", "wall: enter wing",
                                        "wing: exit wall", "craft: exit wall", "wall: exit wing"}));
}

TEST_F(Contacts, DestroyedThenSwitchedOffInOneFrameLeavesThePhysicsWorld) {
    Object& b = bullet_in_wall();
    world.destroy(b);
    // Each of the two calls would end the contact by itself, the switch-off now and the
    // destruction at the end of the frame. The wall must still hear one exit, not two.
    b.set_active(false); // "destroy it and hide it" in one frame
    steps(3);            // a body left in Bullet would be used after it is freed
    EXPECT_EQ(journal, (std::vector<std::string>{"wall: exit bullet"}));
}

// Switches its own trigger off on the first entry, as a radar hit by a rocket does.
class RadarOff : public ContactLog {
  public:
    void on_trigger_enter(Collider& other) override {
        // The override replaces the logging one, so the base is called by name to keep the entry
        // in the journal.
        ContactLog::on_trigger_enter(other);
        object().get_component<Collider>()->set_enabled(false);
    }
};

TEST_F(Contacts, AColliderSwitchedOffByItsOwnHandlerHearsNoExit) {
    Object& radar = box("radar", {0, 0, 0}, {4, 4, 4}, true);
    // Connected by hand, since log() would add a plain ContactLog.
    radar.add_component<RadarOff>().journal = &journal;
    // The first step takes it from -3 to -1, inside the radar's -2 to 2. Its own collider stays
    // on, so it hears the exit that the radar misses.
    Object& plane = bullet(100);
    log(plane);
    steps(30);
    EXPECT_EQ(journal, (std::vector<std::string>{"radar: enter bullet", "bullet: enter radar",
                                                 "bullet: exit radar"}));
}

TEST_F(Contacts, AnUnloadedSceneHearsNoExits) {
    Object& dome = world.create_object("Dome");
    Object& zone = box("zone", {0, 0, 0}, {4, 4, 4}, true);
    zone.transform().set_parent(&dome.transform());
    log(zone);
    Object& craft = world.create_object("Craft");
    Object& hull = bullet(0, {0, 0, 0});
    hull.transform().set_parent(&craft.transform());
    log(hull);
    steps(2);
    // Both entries must have arrived, or silence after the unload would prove nothing.
    ASSERT_EQ(journal.size(), 2u);
    journal.clear();
    world.clear();
    EXPECT_TRUE(journal.empty()) << journal.front();
}

// Fires a trigger into a wall from its fixed_update, as a gun does.
class Gun : public Behaviour {
  public:
    std::vector<std::string>* journal = nullptr;
    bool fire = false;
    void fixed_update() override {
        // One shot for each time the flag is set, however many steps follow.
        if (!fire) return;
        fire = false;
        Object& shot = world().create_object("shot");
        auto& collider = shot.add_component<BoxCollider>();
        collider.is_trigger = true;
        collider.size = {0.2f, 0.2f, 0.2f};
        shot.add_component<Rigidbody>().is_kinematic = true;
        // The pointer is set only after the component exists, so this relies on start() running
        // later and not inside add_component.
        shot.add_component<StartLog>().journal = journal;
    }
    // Used above its declaration, which is allowed because member function bodies see the whole
    // class.
    class StartLog : public ContactLog {
      public:
        void start() override { journal->push_back("shot: start"); }
    };
};

TEST_F(Contacts, AColliderMadeInsideAStepHearsItsContactsAfterItsStart) {
    log(box("wall", {0, 0, 0}, {1, 4, 4}));
    Gun& gun = world.create_object("gun").add_component<Gun>();
    gun.journal = &journal;
    steps(1);
    // The next frame does it all: fixed_update makes the shot inside the wall, its start() runs,
    // and then the contact is delivered. A contact delivered too early would come before "shot:
    // start" in the journal.
    gun.fire = true;
    steps(1);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"shot: start", "wall: enter shot", "shot: enter wall"}));
}

struct Impact {
    const char* what;
    float speed;
    bool moved_by_code;
};

void PrintTo(const Impact& c, std::ostream* os) {
    *os << c.what;
}

class CollisionSpeed : public Contacts, public ::testing::WithParamInterface<Impact> {};

// The aircraft moves its transform directly; that speed counts as its own.
class CodeMover : public Behaviour {
  public:
    float speed = 0;
    // Leaves the body's velocity unset, so the speed of the impact has to come from the movement
    // itself.
    void fixed_update() override { transform().translate(Vec3{speed * delta_time(), 0, 0}); }
};

// The craft's front starts at -1.5 and the wall's face is at -0.5, so there is 1 unit to cover.
// The slowest craft moves 0.03 a step and arrives after about 34 of the 100 steps.
TEST_P(CollisionSpeed, CarriesTheRelativeVelocityOfTheImpact) {
    Object& wall = box("wall", {0, 0, 0}, {1, 4, 4});
    Object& craft = world.create_object("craft");
    craft.transform().set_position({-2, 0, 0});
    craft.add_component<SphereCollider>().radius = 0.5f;
    Rigidbody& rb = body(craft, false);
    if (GetParam().moved_by_code) {
        craft.add_component<CodeMover>().speed = GetParam().speed;
    } else {
        rb.set_velocity({GetParam().speed, 0, 0});
    }
    ContactLog& craft_log = log(craft);
    ContactLog& wall_log = log(wall);
    steps(100);
    ASSERT_EQ(craft_log.collisions.size(), 1u);
    ASSERT_EQ(wall_log.collisions.size(), 1u);
    const Collision& c = craft_log.collisions.front();
    // The speed at the moment of impact is expected, not what is left after the wall has stopped
    // the craft.
    EXPECT_NEAR(c.relative_speed, GetParam().speed, 0.05f);
    EXPECT_NEAR(c.relative_velocity.x, GetParam().speed, 0.05f);
    EXPECT_EQ(c.collider, wall.get_component<Collider>());
    // The wall has no rigid body, so the craft is given null, while the wall is given the craft's
    // body.
    EXPECT_EQ(c.rigidbody, nullptr);
    // Seen from the craft, the normal points out of the wall and against the motion.
    EXPECT_NEAR(c.normal.x, -1, 1e-3f);
    EXPECT_EQ(wall_log.collisions.front().rigidbody, &rb);
    EXPECT_NEAR(wall_log.collisions.front().relative_speed, GetParam().speed, 0.05f);
    // The slow and fast cases lie on either side of 2, and the tolerance of 0.05 is too small to
    // carry either across.
    EXPECT_EQ(GetParam().speed > 2, c.relative_speed > 2);
    if (!GetParam().moved_by_code) {
        // Touching, the centre rests at -1, the wall's face less the radius, and 0.1 is left as
        // slack. A craft moved by code is left out, because its position is written anew each step
        // whatever the wall does.
        EXPECT_LT(craft.transform().position().x, -0.9f) << "the wall stops the body";
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, CollisionSpeed,
                         ::testing::Values(Impact{"slow", 1.5f, false}, Impact{"fast", 2.5f, false},
                                           Impact{"very fast", 30, false},
                                           Impact{"moved by code", 5, true}),
                         CaseName{});

} // namespace
