/*
 * Checks collision layers from the JSON text to their effect in the physics world. The first tests
 * parse a table and compare its bit masks, or the exact error for a malformed one. The rest put
 * layers from such a table on colliders and expect triggers, solid contacts and ray casts to
 * respect them. Two layers meet when the mask of one holds the bit of the other, and a collider
 * with a null layer counts as being on the default layer.
 */
#include "PhysicsFixture.hpp"
#include "tests/CaseName.hpp"

#include "engine/data/DataError.hpp"
#include "engine/physics/CollisionLayerTable.hpp"

using namespace engine;
using namespace engine::testing;

namespace {

// "default" is not listed here, yet the table knows it. Each ignored pair is written once and
// works in both directions.
const char* const table_text = R"({
  "layers": ["terrain", "player", "shots", "radar", "feeler"],
  "ignore": [["player", "shots"], ["radar", "feeler"]]
})";

CollisionLayerTable table() {
    return CollisionLayerTable::parse(nlohmann::json::parse(table_text), "layers.json");
}

TEST(LayerTable, EveryPairMeetsButTheIgnoredOnes) {
    CollisionLayerTable t = table();
    // Dereferences what find() returns, so it may be asked only about names in the table.
    auto meet = [&t](const char* a, const char* b) {
        return (t.find(a)->meets() & t.find(b)->bit()) != 0;
    };
    EXPECT_FALSE(meet("player", "shots"));
    EXPECT_FALSE(meet("shots", "player"));
    // The table names this pair the other way round, as radar and feeler.
    EXPECT_FALSE(meet("feeler", "radar"));
    // A layer meets itself unless the table says otherwise.
    EXPECT_TRUE(meet("shots", "shots"));
    EXPECT_TRUE(meet("shots", "terrain"));
    EXPECT_TRUE(meet("feeler", "terrain"));
    for (const char* name : {"terrain", "player", "shots", "radar", "feeler"})
        EXPECT_TRUE(meet("default", name) && meet(name, "default")) << name;
    EXPECT_EQ(t.find("default")->bit(), default_layer);
    EXPECT_EQ(t.find("nothing"), nullptr);
    EXPECT_EQ(CollisionLayerTable().find("terrain"), nullptr);
}

struct BadTable {
    const char* text;
    // Holds the text after the file name; the test puts "layers.json: " in front.
    const char* message; // path: problem
};

void PrintTo(const BadTable& c, std::ostream* os) {
    *os << c.message;
}

class BadTables : public ::testing::TestWithParam<BadTable> {};

TEST_P(BadTables, NameTheFileThePathAndTheProblem) {
    try {
        // An exception of another type is not caught below and fails the test too.
        CollisionLayerTable::parse(nlohmann::json::parse(GetParam().text), "layers.json");
        FAIL() << "no error";
    } catch (const DataError& error) {
        EXPECT_EQ(error.what(), std::string("layers.json: ") + GetParam().message);
    }
}

// Writes the names l0 to l31. With the default layer that makes 33, one over the limit, so the
// error is expected at the last name, index 31.
std::string many_layers() {
    std::string text = R"({"layers": [)";
    for (int i = 0; i < 32; ++i)
        text += (i ? ", \"l" : "\"l") + std::to_string(i) + "\"";
    return text + "]}";
}
// Kept at namespace scope because a case below stores only a pointer to its characters, which have
// to live as long as the tests.
const std::string too_many = many_layers();

INSTANTIATE_TEST_SUITE_P(
    Cases, BadTables,
    ::testing::Values(
        BadTable{R"({"layer": []})",
                 "/layer: unknown key 'layer' (expected one of: layers, ignore)"},
        BadTable{R"({"layers": ["a", "a"]})",
                 "/layers/1: layer 'a' is named twice (\"default\" is always there)"},
        BadTable{R"({"layers": ["default"]})",
                 "/layers/0: layer 'default' is named twice (\"default\" is always there)"},
        BadTable{R"({"layers": [""]})", "/layers/0: a layer needs a name"},
        BadTable{R"({"layers": [3]})", "/layers/0: expected a string, found an integer"},
        BadTable{too_many.c_str(), "/layers/31: more than 32 layers"},
        BadTable{R"({"layers": ["a"], "ignore": [["a", "b"]]})", "/ignore/0/1: no layer named 'b'"},
        BadTable{R"({"layers": ["a"], "ignore": [["default", "a"]]})",
                 "/ignore/0/0: the default layer meets every layer"},
        BadTable{R"({"layers": ["a"], "ignore": [["a"]]})",
                 "/ignore/0: expected a pair of layer names"}),
    CaseName{});

class Layers : public PhysicsTest {
  protected:
    // Colliders are given pointers into this table, not copies of its layers.
    CollisionLayerTable layers = table();

    // A null name puts the object back on the default layer. Since find() answers null for an
    // unknown name, a misspelt one would do the same without an error.
    void set_layer(Object& o, const char* name) {
        for (Collider* c : o.get_components<Collider>())
            c->layer = name ? layers.find(name) : nullptr;
    }
};

struct Meeting {
    const char* first;
    const char* second;
    bool meet;
};

void PrintTo(const Meeting& c, std::ostream* os) {
    *os << (c.first ? c.first : "default") << " with " << (c.second ? c.second : "default");
}

class TriggerLayers : public Layers,
                      public ::testing::WithParamInterface<std::tuple<Meeting, float>> {};

// Slow and fast (swept) shots alike.
TEST_P(TriggerLayers, ReportOnlyLayersThatMeet) {
    // At speed 5 the shot overlaps the wall for several steps; at 400 it goes from -3 to 5 in one,
    // so the sweep has to respect the layers as well.
    auto [meeting, speed] = GetParam();
    Object& wall = box("wall", {0, 0, 0}, {1, 4, 4});
    body(wall, true);
    set_layer(wall, meeting.first);
    log(wall);
    Object& shot = box("shot", {-3, 0, 0}, {0.2f, 0.2f, 0.2f}, true);
    body(shot, true);
    shot.add_component<Mover>().speed = speed;
    set_layer(shot, meeting.second);
    log(shot);
    steps(110);
    // An empty journal proves something only if the shot has really passed the wall.
    ASSERT_GT(shot.transform().position().x, 1);
    std::vector<std::string> expected;
    if (meeting.meet)
        expected = {"wall: enter shot", "shot: enter wall", "wall: exit shot", "shot: exit wall"};
    EXPECT_EQ(journal, expected);
}

// Shared by the trigger and the collision tests. The pair of player and shots comes in both
// orders, since either side may be made first, and nullptr stands for the default layer.
const auto meetings =
    ::testing::Values(Meeting{"player", "shots", false}, Meeting{"shots", "player", false},
                      Meeting{"terrain", "shots", true}, Meeting{nullptr, "shots", true},
                      Meeting{"player", nullptr, true}, Meeting{"shots", "shots", true});

// Six meetings at two speeds give twelve tests.
INSTANTIATE_TEST_SUITE_P(Pairs, TriggerLayers,
                         ::testing::Combine(meetings, ::testing::Values(5.0f, 400.0f)), CaseName{});

class CollisionLayers : public Layers, public ::testing::WithParamInterface<Meeting> {};

TEST_P(CollisionLayers, PushAndReportOnlyLayersThatMeet) {
    Meeting meeting = GetParam();
    // The ground's top is at y = 0 and the crate's bottom starts at 0.5, so the crate has half a
    // unit to fall.
    Object& ground = box("ground", {0, -0.5f, 0}, {20, 1, 20});
    set_layer(ground, meeting.first);
    Object& crate = box("crate", {0, 1, 0}, {1, 1, 1});
    // Gravity is turned back on because body() switches it off.
    body(crate, false).use_gravity = true;
    set_layer(crate, meeting.second);
    log(crate);
    steps(100);
    if (meeting.meet) {
        // One message in 100 steps: lying on the ground does not report again.
        EXPECT_EQ(journal, std::vector<std::string>{"crate: collision ground"});
        EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
    } else {
        EXPECT_TRUE(journal.empty());
        // Two seconds of free fall are about 19.8 units, so a crate that ignores the ground ends
        // near -18.8.
        EXPECT_LT(crate.transform().position().y, -5);
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, CollisionLayers, meetings, CaseName{});

TEST_F(Layers, RayCastsSeeOnlyTheLayersOfTheirMask) {
    Object& radar = box("radar", {0, 0, 5}, {4, 4, 1}, true);
    set_layer(radar, "radar");
    Object& hill = box("hill", {0, 0, 10}, {4, 4, 1});
    set_layer(hill, "terrain");
    auto first = [this](LayerMask mask) -> std::string {
        // The radar is a trigger, so the ray has to include triggers, or the mask would not be
        // what decides.
        auto hit = physics.ray_cast({0, 0, 0}, {0, 0, 1}, 100, TriggerHits::Include, mask);
        return hit ? hit->object->name() : "nothing";
    };
    EXPECT_EQ(first(all_layers), "radar");
    // The feeler's mask lacks the radar's bit, so the ray goes through the nearer box and finds
    // the hill.
    EXPECT_EQ(first(layers.find("feeler")->meets()), "hill");
    EXPECT_EQ(first(layers.find("radar")->bit()), "radar");
    EXPECT_EQ(first(layers.find("player")->bit()), "nothing");
}

// The child colliders of one body answer each by its own layer.
TEST_F(Layers, RayCastsNameTheChildOnTheirLayer) {
    Object& craft = world.create_object("craft");
    body(craft, true);
    Object& nose = box("nose", {0, 0, 5}, {1, 1, 1});
    nose.transform().set_parent(&craft.transform());
    set_layer(nose, "player");
    Object& tail = box("tail", {0, 0, 8}, {1, 1, 1});
    tail.transform().set_parent(&craft.transform());
    set_layer(tail, "terrain");
    // The nose is nearer but on another layer. The mask has to be applied to each child, not once
    // to the body they share.
    auto hit = physics.ray_cast({0, 0, 0}, {0, 0, 1}, 100, TriggerHits::Ignore,
                                layers.find("terrain")->bit());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &tail);
}

} // namespace
