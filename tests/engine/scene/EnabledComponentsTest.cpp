/*
 * Checks the world's list of enabled components against a full scan. A small component enlists and
 * delists itself from its enable hooks, and the tests read the list back as a string of object
 * names after each change. Dormant worlds and clearing are covered separately.
 */
#include "engine/scene/World.hpp"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// A component served by some system: it keeps itself on the world's list.
class Served : public Component {
  public:
    // Enlisting and delisting must stay paired: the list hands out raw pointers, so an entry left
    // behind by a removed component would dangle.
    void on_enable() override { world().enlist(*this); }
    void on_disable() override { world().delist(*this); }
};

// Joins the names in list order, so one string comparison checks both membership and order.
std::string names(World& world) {
    std::string out;
    for (Served* s : world.enabled_components<Served>())
        out += s->object().name();
    return out;
}

// The list must always equal a full scan of the world (enabled components on
// active objects, in the order they were made), whatever happened to them.
TEST(EnabledComponents, FollowEnablingActivationAndDestructionInCreationOrder) {
    World world;
    Object& a = world.create_object("A");
    Object& b = world.create_object("B");
    Object& c = world.create_object("C", &b.transform());
    Served& served_a = a.add_component<Served>();
    Served& served_b = b.add_component<Served>();
    c.add_component<Served>();
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* listed;
    };
    // The steps build on each other, so their order matters: C is still listed after B loses its
    // component, and leaves only when B's tree is destroyed.
    const Step steps[] = {
        {"all made", [] {}, "ABC"},
        {"A disabled", [&] { served_a.set_enabled(false); }, "BC"},
        {"A enabled again keeps its place", [&] { served_a.set_enabled(true); }, "ABC"},
        {"B's object off takes its child too", [&] { b.set_active(false); }, "A"},
        {"B's object on again", [&] { b.set_active(true); }, "ABC"},
        {"B destroyed at the frame's end",
         [&] {
             world.destroy(served_b);
             world.frame(0.02f);
         },
         "AC"},
        {"the tree destroyed",
         [&] {
             world.destroy(b);
             world.frame(0.02f);
         },
         "A"},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(names(world), step.listed) << step.what;
        std::string scanned;
        // The scan skips inactive objects but not disabled components, hence the enabled() test.
        for (Served* s : world.find_objects_of_type<Served>())
            if (s->enabled()) scanned += s->object().name();
        EXPECT_EQ(scanned, step.listed) << step.what << " (the scan disagrees with the test)";
    }
}

// In a live world the same calls list the component at once, without a frame.
TEST(EnabledComponents, TemplatesAreNeverListed) {
    World templates(World::Lifecycle::Dormant);
    templates.create_object("T").add_component<Served>();
    EXPECT_TRUE(templates.enabled_components<Served>().empty());
}

TEST(EnabledComponents, ClearingTheWorldEmptiesTheList) {
    World world;
    world.create_object("A").add_component<Served>();
    // Takes effect immediately; no frame is run before the list is read.
    world.clear();
    EXPECT_TRUE(world.enabled_components<Served>().empty());
}

} // namespace
} // namespace engine
