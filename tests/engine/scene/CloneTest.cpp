/*
 * Checks what cloning an object tree from a dormant template world into a live one carries over.
 * The fixture builds a small plane with two children and fills a component with values, references
 * and run-time state. Each test then clones it and compares the copy with the template. Which
 * fields travel is decided by describe(), which the component and its nested struct both provide.
 */
#include "engine/scene/Fields.hpp"
#include "engine/scene/World.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {

enum class Mode { Idle, Attack };
// The unnamed parameter only selects the overload by enum type. Names stand in the order of the
// enumerators, so a new Mode needs its name at the same index.
constexpr std::array<std::string_view, 2> enum_names(Mode) {
    return {"idle", "attack"};
}

struct Surface {
    Ref<Transform> part;
    float max_angle = 0;
    void describe(Fields& f) { f("part", part)("max_angle", max_angle); }
};

class Craft : public Behaviour {
  public:
    float speed = 1;
    std::string label;
    Mode mode = Mode::Idle;
    Ref<Object> explosion; // a template outside the tree
    Ref<Transform> muzzle; // inside the tree
    Ref<Craft> wingman;    // a component inside the tree
    std::vector<Surface> surfaces;
    std::vector<float> gears;
    int hits = 0; // run-time state, not described
    // Stays at -1 until awake runs. A clone woken before its fields were copied would record the
    // default speed 1 instead of the template's 7.
    float speed_seen_in_awake = -1;
    Sequence patrol;

    // Only fields named here reach a clone; one left out, such as hits, keeps its default there.
    void describe(Fields& f) override {
        f("speed", speed)("label", label)("mode", mode)("explosion", explosion)("muzzle", muzzle);
        f("wingman", wingman)("surfaces", surfaces)("gears", gears);
    }
    void awake() override { speed_seen_in_awake = speed; }
    Sequence Patrol() { co_await next_frame(); }
};

struct CloneTest : ::testing::Test {
    // Declared ahead of the object references below, because members are initialised in
    // declaration order and those references are made from this world.
    World templates{World::Lifecycle::Dormant};
    World world;
    Object& explosion = templates.create_object("Explosion");
    Object& plane = templates.create_object("Plane");
    Object& gun = templates.create_object("Gun", &plane.transform());
    Object& aileron = templates.create_object("Aileron", &plane.transform());
    Craft& craft = plane.add_component<Craft>();
    Craft& escort = gun.add_component<Craft>();

    // The values differ from the defaults of Craft, so a field that was not copied shows up.
    CloneTest() {
        plane.set_tag("Player");
        aileron.set_active(false);
        aileron.transform().set_local_position({3, 0, 0});
        craft.speed = 7;
        craft.label = "lead";
        craft.mode = Mode::Attack;
        craft.explosion = Ref<Object>(explosion);
        craft.muzzle = Ref<Transform>(gun.transform());
        craft.wingman = Ref<Craft>(escort);
        craft.surfaces = {{Ref<Transform>(aileron.transform()), 20},
                          {Ref<Transform>(gun.transform()), 5}};
        craft.gears = {0.5f, 1};
        craft.hits = 3;
        // Gives the template a sequence of its own, so the clone's empty patrol shows that it was
        // not carried over.
        craft.patrol = craft.Patrol();
    }
};

TEST_F(CloneTest, CopiesTheTreeAndDescribedFields) {
    Object& copy = world.clone(plane, Vec3{1000, 5, 1000}, Quat::euler(0, 90, 0));
    Craft* cloned = copy.get_component<Craft>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(copy.tag(), "Player");
    EXPECT_EQ(copy.transform().child_count(), 2u);
    EXPECT_EQ(cloned->speed, 7);
    EXPECT_EQ(cloned->label, "lead");
    EXPECT_EQ(cloned->mode, Mode::Attack);
    EXPECT_EQ(cloned->gears, (std::vector<float>{0.5f, 1}));
    EXPECT_EQ(cloned->hits, 0) << "run-time state starts afresh";
    EXPECT_FALSE(cloned->patrol.valid());
    EXPECT_EQ(cloned->speed_seen_in_awake, 7) << "awake runs after the fields are in";
    EXPECT_FLOAT_EQ(copy.transform().position().x, 1000);
    EXPECT_FALSE(copy.transform().find("Aileron")->object().active_self());
}

TEST_F(CloneTest, RemapsReferencesInsideTheTreeAndKeepsOnesOutside) {
    Object& copy = world.clone(plane);
    Craft& cloned = *copy.get_component<Craft>();
    Transform* gun_copy = copy.transform().find("Gun");
    Transform* aileron_copy = copy.transform().find("Aileron");

    EXPECT_EQ(cloned.explosion.get(), &explosion);
    EXPECT_EQ(cloned.muzzle.get(), gun_copy);
    // A component reference is remapped to the matching component on the copied object, here the
    // one on the copied gun.
    EXPECT_EQ(cloned.wingman.get(), gun_copy->object().get_component<Craft>());
    ASSERT_EQ(cloned.surfaces.size(), 2u);
    EXPECT_EQ(cloned.surfaces[0].part.get(), aileron_copy);
    EXPECT_EQ(cloned.surfaces[0].max_angle, 20);
    EXPECT_EQ(cloned.surfaces[1].part.get(), gun_copy);
}

TEST_F(CloneTest, ALaterChangeToTheTemplateIsCarriedByLaterClones) {
    Object& first = world.clone(plane);
    craft.speed = 12;
    Object& second = world.clone(plane);
    EXPECT_EQ(first.get_component<Craft>()->speed, 7);
    EXPECT_EQ(second.get_component<Craft>()->speed, 12);
}

// Cloning wakes the copy, not its source: the template still holds -1 afterwards.
TEST_F(CloneTest, TemplatesInADormantWorldNeverWake) {
    EXPECT_EQ(craft.speed_seen_in_awake, -1);
    world.clone(plane);
    world.frame(0.02f);
    EXPECT_EQ(craft.speed_seen_in_awake, -1);
}

} // namespace
