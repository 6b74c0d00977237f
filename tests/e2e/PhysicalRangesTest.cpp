// Values that make no sense are data errors naming the file, the
// JSON path and what is accepted; values that are odd but legitimate load.

#include "app/EngineTypes.hpp"
#include "app/GameTypes.hpp"
#include "engine/data/Resources.hpp"

#include <gtest/gtest.h>

namespace {

// `message` is the complete error text, not a fragment, so rewording an error means updating its
// row.
struct RangeCase {
    const char* name;
    std::string object; // one object entry of a scene
    std::string message;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.name;
}

// The text is pasted in unparsed, so one argument may hold several components separated by commas.
// They are numbered from 0 in the order written, which gives the /components/0 and /components/1
// of the messages.
std::string with(const std::string& components) {
    return R"({"name": "A", "components": [)" + components + "]}";
}

// Turns both outcomes into a string, so one comparison covers them: the error's text, or "loaded".
// Only a DataError is caught; any other exception leaves the function and fails the test.
std::string load(const std::string& object) {
    // Registration is repeated on each call, and one test calls this several times, so registering
    // the same types again has to be harmless.
    app::register_engine_types();
    app::register_game_types();
    engine::Resources resources(STORMWING_DATA_DIR);
    try {
        // The scene comes from memory, and "s.json" is only the name that messages report. The
        // object under test is the sole entry of the list, hence the /objects/0 that begins each
        // path.
        resources.load_scene_text(R"({"objects": [)" + object + "]}", "s.json");
    } catch (const engine::DataError& error) {
        return error.what();
    }
    return "loaded";
}

class NonsenseValue : public ::testing::TestWithParam<RangeCase> {};

// A value that is wrongly accepted shows up as "loaded" in place of the message.
TEST_P(NonsenseValue, IsADataErrorNamingFilePathAndRange) {
    EXPECT_EQ(load(GetParam().object), GetParam().message);
}

// Leaves the component's brace open. A case supplies the fields object and that closing brace, as
// in {"mass": -1}}, and may go on with a comma and another component, which is how the case with
// two Rigidbodies is built.
const std::string body = R"({"type": "Rigidbody", "fields": )";

// A path ends at what broke the rule: size/1 is the second number of a size, while a rule joining
// several values names the whole component. Mass 0 passes its range of 0 to 1e+06 and fails only
// because the body is not kinematic. "From 0" accepts 0, "more than 0" does not. 3e38 still fits a
// float, so it is the limit that rejects it, not an overflow. A child of scale 1 under a parent of
// scale 0 ends up at 0, so its collider is refused. Long paths are shortened in the middle: "... 1
// steps ..." replaces the state's index.
INSTANTIATE_TEST_SUITE_P(
    Cases, NonsenseValue,
    ::testing::Values(
        RangeCase{
            "negative_mass", with(body + R"({"mass": -1}})"),
            "s.json: /objects/0/components/0/fields/mass: expected from 0 to 1e+06, found -1"},
        RangeCase{"zero_mass_on_a_moving_body", with(body + R"({"mass": 0}})"),
                  "s.json: /objects/0/components/0: mass 0 on a body that is not kinematic: "
                  "expected more than 0"},
        RangeCase{"negative_radius",
                  with(R"({"type": "SphereCollider", "fields": {"radius": -0.5}})"),
                  "s.json: /objects/0/components/0/fields/radius: expected from 0 to 1e+06, "
                  "found -0.5"},
        RangeCase{"negative_box_size",
                  with(R"({"type": "BoxCollider", "fields": {"size": [1, -2, 1]}})"),
                  "s.json: /objects/0/components/0/fields/size/1: expected from 0 to 1e+06, "
                  "found -2"},
        RangeCase{"huge_box_size",
                  with(R"({"type": "BoxCollider", "fields": {"size": [3e38, 1, 1]}})"),
                  "s.json: /objects/0/components/0/fields/size/0: expected from 0 to 1e+06, "
                  "found 3e+38"},
        RangeCase{"negative_particle_rate",
                  with(R"({"type": "ParticleSystem", "fields": {"rate": -10}})"),
                  "s.json: /objects/0/components/0/fields/rate: expected from 0 to 1e+06, "
                  "found -10"},
        RangeCase{"negative_particle_count",
                  with(R"({"type": "ParticleSystem", "fields": {"max_particles": -1}})"),
                  "s.json: /objects/0/components/0/fields/max_particles: expected from 0 to "
                  "100000, found -1"},
        RangeCase{"huge_position", R"({"name": "A", "position": [0, 3e38, 0]})",
                  "s.json: /objects/0/position/1: expected from -1e+06 to 1e+06, found 3e+38"},
        RangeCase{"huge_scale", R"({"name": "A", "scale": [1, 1, -3e38]})",
                  "s.json: /objects/0/scale/2: expected from -1e+06 to 1e+06, found -3e+38"},
        RangeCase{"zero_scale_on_a_collider",
                  R"({"name": "A", "scale": [1, 0, 1], "components": [{"type": "BoxCollider"}]})",
                  "s.json: /objects/0/components/0: a collider needs a scale that is not 0 on "
                  "any axis, found [1, 0, 1]"},
        RangeCase{"zero_scale_from_a_parent",
                  R"({"name": "A", "scale": [0, 0, 0], "children": [
                       {"name": "B", "components": [{"type": "SphereCollider"}]}]})",
                  "s.json: /objects/0/children/0/components/0: a collider needs a scale that "
                  "is not 0 on any axis, found [0, 0, 0]"},
        RangeCase{"component_listed_twice", with(body + R"({"mass": 2}}, {"type": "Rigidbody"})"),
                  "s.json: /objects/0/components/1: a second Rigidbody on one object (one is "
                  "allowed)"},
        RangeCase{"nul_in_a_name", R"({"name": "Tower\u0000B"})",
                  "s.json: /objects/0/name: a name may not hold a NUL"},
        RangeCase{"fill_beyond_full", with(R"({"type": "Image", "fields": {"fill_amount": 1.5}})"),
                  "s.json: /objects/0/components/0/fields/fill_amount: expected from 0 to 1, "
                  "found 1.5"},
        RangeCase{"anchor_outside_the_parent",
                  with(R"({"type": "RectTransform", "fields": {"anchor_max": [1, 2]}})"),
                  "s.json: /objects/0/components/0/fields/anchor_max/1: expected from 0 to 1, "
                  "found 2"},
        RangeCase{"zero_font_size", with(R"({"type": "Text", "fields": {"font_size": 0}})"),
                  "s.json: /objects/0/components/0/fields/font_size: expected more than 0, at "
                  "most 1e+06, found 0"},
        RangeCase{"animation_key_before_the_start",
                  with(R"({"type": "Animator", "fields": {"states": [{"name": "Idle", "clip":
                         {"tracks": [{"target": "", "position": [{"time": -1}]}]}}]}})"),
                  "s.json: /objects/0/components/0/fields/states/... 1 steps .../clip/tracks/0/"
                  "position/0/time: expected from 0 to 1e+06, found -1"},
        RangeCase{"negative_blend_duration",
                  with(R"({"type": "Animator", "fields": {"transitions": [{"duration": -2}]}})"),
                  "s.json: /objects/0/components/0/fields/transitions/0/duration: expected from "
                  "0 to 1e+06, found -2"},
        RangeCase{"stick_without_travel", with(R"({"type": "Joystick", "fields": {"Radio": 0}})"),
                  "s.json: /objects/0/components/0/fields/Radio: expected more than 0, at most "
                  "1e+06, found 0"},
        RangeCase{"control_surface_beyond_a_half_turn",
                  with(R"({"type": "Aeroplan", "fields": {"zakrilki": [{"m_angle": 200}]}})"),
                  "s.json: /objects/0/components/0/fields/zakrilki/0/m_angle: expected from -180 "
                  "to 180, found 200"},
        RangeCase{"negative_enemy_count",
                  with(R"({"type": "AirplanController", "fields": {"maxEnemy": -1}})"),
                  "s.json: /objects/0/components/0/fields/maxEnemy: expected from 0 to 1e+06, "
                  "found -1"}));

// The counterpart of the cases above, which keeps the checks from growing too strict. Mass 0 is
// accepted once the body is kinematic, and scale 0 once there is no collider. Two BoxColliders may
// share an object although two Rigidbodies may not, and a box may have a side of 0. A position of
// 1e6 lies exactly on the limit, which is included.
TEST(LegitimateValues, ZeroAndSeveralWhereTheyMakeSenseLoad) {
    // The loop's type is deduced from the list, so every element must be a std::string. That is
    // why the one object not built by `with` is wrapped explicitly.
    for (const std::string& object : {
             with(body + R"({"mass": 0, "is_kinematic": true}})"),
             with(R"({"type": "BoxCollider", "fields": {"size": [0, 1, 1]}},
                     {"type": "BoxCollider", "fields": {"center": [0, 1, 0]}})"),
             std::string(R"({"name": "A", "scale": [0, 0, 0], "position": [-999999, 0, 1e6]})"),
             with(R"({"type": "ParticleSystem", "fields": {"rate": 0, "max_particles": 0}})"),
             with(R"({"type": "Slider", "fields": {"min_value": -5, "value": -2}},
                     {"type": "Image", "fields": {"fill_amount": 0}})"),
             with(R"({"type": "Aeroplan", "fields": {"zakrilki": [{"m_angle": -30}],
                     "speed": 0}})"),
         })
        EXPECT_EQ(load(object), "loaded") << object;
}

} // namespace
