/*
 * Checks how components, objects and systems are looked up. The object tests share a four-object
 * tree and search it downwards, upwards and across the world, with parts of it switched off. The
 * system test uses its own world and repeats lookups as systems are added.
 */
#include "engine/scene/World.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class Marker : public Behaviour {};
// Derived from Marker so that a search for the base type can be answered by a derived component.
class Special : public Marker {};

struct FindTest : ::testing::Test {
    World world;
    Object& root = world.create_object("Root");
    Object& a = world.create_object("A", &root.transform());
    Object& a1 = world.create_object("A1", &a.transform());
    Object& b = world.create_object("B", &root.transform());
};

TEST_F(FindTest, ChildrenAreSearchedDepthFirstInChildOrder) {
    // B gets its component first, so a result in creation order would differ from the expected
    // tree order.
    Marker& in_b = b.add_component<Marker>();
    Marker& in_a1 = a1.add_component<Marker>();
    EXPECT_EQ(root.get_component_in_children<Marker>(), &in_a1);
    EXPECT_EQ(root.get_components_in_children<Marker>(), (std::vector<Marker*>{&in_a1, &in_b}));

    // Hides A1 too, as it lies below A; passing true makes the search include inactive objects.
    a.set_active(false);
    EXPECT_EQ(root.get_component_in_children<Marker>(), &in_b);
    EXPECT_EQ(root.get_component_in_children<Marker>(true), &in_a1);
}

TEST_F(FindTest, ParentsAreSearchedUpToTheRoot) {
    Marker& on_root = root.add_component<Marker>();
    EXPECT_EQ(a1.get_component_in_parent<Marker>(), &on_root);
    // The match does not work the other way: the plain Marker on the root is no Special.
    EXPECT_EQ(a1.get_component_in_parent<Special>(), nullptr);
}

TEST_F(FindTest, WorldFindsSkipInactiveObjects) {
    a.set_tag("Enemy");
    b.set_tag("Enemy");
    Special& special = b.add_component<Special>();
    EXPECT_EQ(world.find_with_tag("Enemy"), &a);
    EXPECT_EQ(world.find_objects_with_tag("Enemy").size(), 2u);
    EXPECT_EQ(world.find_object_of_type<Marker>(), &special);

    // B held the only Marker, so the type search now finds nothing, while A and A1 stay visible.
    b.set_active(false);
    EXPECT_EQ(world.find_objects_with_tag("Enemy"), (std::vector<Object*>{&a}));
    EXPECT_EQ(world.find_object_of_type<Marker>(), nullptr);
    EXPECT_EQ(world.find("B"), nullptr);
    EXPECT_EQ(world.find("A1"), &a1);
}

class FirstService : public System {};
class SecondService : public System {};
class SpecialService : public SecondService {};

// Systems are found by type, through a cache: one asked for before it was added
// must still be found once it is, and a derived one answers for its base.
TEST(SystemLookup, FindsSystemsAddedAfterAnEarlierMiss) {
    World world;
    // Asks early on purpose: if this miss were cached and kept, the lookup after SpecialService is
    // added would still return null.
    EXPECT_EQ(world.system<SecondService>(), nullptr);
    auto& first = world.add_system<FirstService>();
    EXPECT_EQ(world.system<FirstService>(), &first);
    // Adding an unrelated system must not satisfy this lookup.
    EXPECT_EQ(world.system<SecondService>(), nullptr);
    auto& special = world.add_system<SpecialService>();
    EXPECT_EQ(world.system<SecondService>(), &special);
    EXPECT_EQ(world.system<SpecialService>(), &special);
    EXPECT_EQ(world.system<FirstService>(), &first);
}

} // namespace
