// Bad scene data: every mistake is a DataError naming the file, the JSON
// pointer of the mistake and the problem.

#include "engine/data/Resources.hpp"
#include "tests/engine/data/TestComponents.hpp"

#include <gtest/gtest.h>

using namespace engine;
using namespace test_data;

namespace {

// One mistake and where it must be reported. The path is compared whole, while the problem may be
// any stretch of the message, so wording around it can change without touching the table.
struct BadCase {
    const char* what;
    std::string json;
    std::string path;
    std::string problem; // a part of the message
};

// Wraps a single object into a scene, so pointers into it start with /objects/0: the object
// {"name": 3} fails at /objects/0/name.
std::string scene_with(const std::string& object) {
    return R"({"objects": [)" + object + "]}";
}

// Puts the fields on a Craft, the first component of the first object, so a mistake in "speed" is
// reported at /objects/0/components/0/fields/speed. The object is called A so that reference cases
// can point back at it with "@A".
std::string craft_with(const std::string& fields) {
    return scene_with(R"({"name": "A", "components": [{"type": "Craft", "fields": )" + fields +
                      "}]}");
}

// A button calling operations of the Panel on "Menu".
std::string calls_with(const std::string& call) {
    // Menu has to come first and Button second, because call_path counts on the button being
    // object 1. The Panel on Menu is what offers the operations, and Button has none to offer,
    // which one of the cases uses.
    return R"({"objects": [{"name": "Menu", "components": [{"type": "Panel"}]},
        {"name": "Button", "components": [{"type": "Switch", "fields": {"on_click": [)" +
           call + "]}}]}]}";
}

// Points at the single call that calls_with places: object 1, its component 0, entry 0 of
// on_click. Change the two together. It is also defined above bad_cases on purpose, since globals
// in one file are initialised from top to bottom and the table reads it.
const std::string call_path = "/objects/1/components/0/fields/on_click/0";

// A load throws at the first mistake, so a case should hold just one. The pointer leads to the
// offending value, or to what encloses it when something is missing: a call without a target is
// reported at on_click/0, one whose target does not exist at on_click/0/target. The range cases
// step past their types: 4294967296 is 2 to the power 32 and does not fit in 32 bits, 1e300 is too
// big for a float, and 1e999 is too big even for a double, so the parser itself refuses it.
const std::vector<BadCase> bad_cases = {
    {"malformed JSON", R"({"objects": [ {"name": "A" ] })", "", "malformed JSON"},
    {"number too big for JSON", R"({"objects": [], "x": 1e999})", "",
     "malformed JSON: number overflow"},
    {"not an object", R"([1, 2])", "", "expected an object, found an array"},
    {"no objects", R"({})", "", "needs \"objects\""},
    {"unknown top key", R"({"objects": [], "lights": 1})", "/lights", "unknown key 'lights'"},
    {"objects not an array", R"({"objects": {}})", "/objects", "expected an array"},
    {"unknown object key", scene_with(R"({"nmae": "A"})"), "/objects/0/nmae", "unknown key 'nmae'"},
    {"name not a string", scene_with(R"({"name": 3})"), "/objects/0/name",
     "expected a string, found an integer"},
    {"short position", scene_with(R"({"position": [1, 2]})"), "/objects/0/position",
     "array of 3 numbers"},
    {"bad scale element", scene_with(R"({"scale": [1, "x", 1]})"), "/objects/0/scale/1",
     "expected a number"},
    {"child not an object", scene_with(R"({"children": [ {}, 7 ]})"), "/objects/0/children/1",
     "expected an object"},
    {"unknown component type", scene_with(R"({"components": [{"type": "Rocket"}]})"),
     "/objects/0/components/0/type", "unknown component type 'Rocket'"},
    {"component without type", scene_with(R"({"components": [{"fields": {}}]})"),
     "/objects/0/components/0", "needs a \"type\""},
    {"unknown field", craft_with(R"({"sped": 1})"), "/objects/0/components/0/fields/sped",
     "unknown field 'sped' (fields: "},
    {"string for a number", craft_with(R"({"speed": "fast"})"),
     "/objects/0/components/0/fields/speed", "expected a number, found a string"},
    {"real for an integer", craft_with(R"({"rockets": 1.5})"),
     "/objects/0/components/0/fields/rockets", "expected an integer, found a real number"},
    {"integer out of range", craft_with(R"({"rockets": 4294967296})"),
     "/objects/0/components/0/fields/rockets", "out of range"},
    {"float out of range", craft_with(R"({"speed": 1e300})"),
     "/objects/0/components/0/fields/speed", "out of range"},
    {"enumeration by number", craft_with(R"({"mode": 1})"), "/objects/0/components/0/fields/mode",
     "expected one of patrol, attack, found an integer"},
    {"unknown enumeration name", craft_with(R"({"mode": "charge"})"),
     "/objects/0/components/0/fields/mode", "unknown name 'charge' (one of patrol, attack)"},
    {"flags by number", craft_with(R"({"lights": 5})"), "/objects/0/components/0/fields/lights",
     "expected an array, found an integer"},
    {"unknown flag", craft_with(R"({"lights": ["nav", "disco"]})"),
     "/objects/0/components/0/fields/lights/1",
     "unknown name 'disco' (one of nav, strobe, landing)"},
    {"number for a bool", craft_with(R"({"armed": 1})"), "/objects/0/components/0/fields/armed",
     "expected true or false"},
    {"zero quaternion", craft_with(R"({"turn": [0, 0, 0, 0]})"),
     "/objects/0/components/0/fields/turn", "non-zero"},
    {"list not an array", craft_with(R"({"gears": 1})"), "/objects/0/components/0/fields/gears",
     "expected an array"},
    {"record field unknown", craft_with(R"({"surfaces": [{}, {"angle": 3}]})"),
     "/objects/0/components/0/fields/surfaces/1/angle", "unknown field 'angle'"},
    {"record element wrong type", craft_with(R"({"surfaces": [{"max_angle": true}]})"),
     "/objects/0/components/0/fields/surfaces/0/max_angle", "expected a number"},
    {"dangling reference", craft_with(R"({"muzzle": "@A/Nothing"})"),
     "/objects/0/components/0/fields/muzzle", "no object at '@A/Nothing'"},
    {"dangling reference in a list", craft_with(R"({"friends": ["@A", "@B"]})"),
     "/objects/0/components/0/fields/friends/1", "no object at '@B'"},
    {"object lacks the referenced type", craft_with(R"({"marker": "@A"})"),
     "/objects/0/components/0/fields/marker", "has no component of the field's type"},
    {"reference syntax", craft_with(R"({"muzzle": "A/Gun"})"),
     "/objects/0/components/0/fields/muzzle", "a reference is"},
    {"missing template reference", craft_with(R"({"explosion": "template:Nothing"})"),
     "/objects/0/components/0/fields/explosion", "no template named 'Nothing'"},
    {"unknown operation", calls_with(R"({"target": "@Menu", "operation": "Opne"})"),
     call_path + "/operation",
     "'@Menu' offers no operation 'Opne' (operations: Open, Zoom, Go, Pause, Say, Show)"},
    {"operation on an object offering none",
     calls_with(R"({"target": "@Button", "operation": "Open"})"), call_path + "/operation",
     "'@Button' offers no operation 'Open'"},
    {"call without target", calls_with(R"({"operation": "Open"})"), call_path,
     "a call needs a \"target\""},
    {"call without operation", calls_with(R"({"target": "@Menu"})"), call_path,
     "a call needs an \"operation\""},
    {"call to nothing", calls_with(R"({"target": "@Nobody", "operation": "Open"})"),
     call_path + "/target", "no object at '@Nobody'"},
    {"unknown key in a call", calls_with(R"({"target": "@Menu", "operation": "Open", "arg": 1})"),
     call_path + "/arg", "unknown key 'arg'"},
    {"argument for an operation that takes none",
     calls_with(R"({"target": "@Menu", "operation": "Open", "argument": 1})"),
     call_path + "/argument", "'Open' takes no argument"},
    {"missing argument", calls_with(R"({"target": "@Menu", "operation": "Pause"})"), call_path,
     "'Pause' takes a flag (true or false) \"argument\""},
    {"number for a flag argument",
     calls_with(R"({"target": "@Menu", "operation": "Pause", "argument": 1})"),
     call_path + "/argument", "'Pause' takes a flag (true or false), not an integer"},
    {"text for a number argument",
     calls_with(R"({"target": "@Menu", "operation": "Zoom", "argument": "2"})"),
     call_path + "/argument", "'Zoom' takes a number, not a string"},
    {"real for a whole-number argument",
     calls_with(R"({"target": "@Menu", "operation": "Go", "argument": 1.5})"),
     call_path + "/argument", "'Go' takes a whole number, not a real number"},
    {"flag for a text argument",
     calls_with(R"({"target": "@Menu", "operation": "Say", "argument": true})"),
     call_path + "/argument", "'Say' takes a text, not"},
    {"number for an object argument",
     calls_with(R"({"target": "@Menu", "operation": "Show", "argument": 3})"),
     call_path + "/argument", "'Show' takes an object reference, not an integer"},
    {"dangling object argument",
     calls_with(R"({"target": "@Menu", "operation": "Show", "argument": "@Nobody"})"),
     call_path + "/argument", "no object at '@Nobody'"},
    {"missing template instance", scene_with(R"({"template": "Nothing"})"), "/objects/0/template",
     "no template named 'Nothing'"},
    {"template name not a string", scene_with(R"({"template": ["Fighter"]})"),
     "/objects/0/template", "expected a string"},
    {"unknown asset", craft_with(R"({"sound": "clip:siren"})"),
     "/objects/0/components/0/fields/sound", "no clip named 'siren'"},
    {"asset of another kind", craft_with(R"({"sound": "sprite:lock"})"),
     "/objects/0/components/0/fields/sound", "expected \"clip:NAME\""},
    {"override on an instance",
     scene_with(
         R"({"template": "Fighter", "components": [{"type": "Craft", "fields": {"muzzle": 3}}]})"),
     "/objects/0/components/0/fields/muzzle", "expected a string"},
    {"override of a template child",
     scene_with(R"({"template": "Fighter", "children": [{"name": "Gun", "active": 0}]})"),
     "/objects/0/children/0/active", "expected true or false"},
};

TEST(BadData, EachMistakeNamesFilePathAndProblem) {
    // The component types must be known before a scene loads, or the field cases would stop early
    // at an unknown component type. Tests here that load components or objects call this
    // themselves, so each can also run alone.
    register_test_types();
    for (const BadCase& c : bad_cases) {
        // A new Resources for each case, so that nothing left by one failed load can affect the
        // next.
        Resources resources{STORMWING_DATA_FIXTURES};
        try {
            // The second argument is the name that errors report for the text; the scene itself
            // comes from the string.
            resources.load_scene_text(c.json, "bad.json");
            // Unlike FAIL, ADD_FAILURE does not leave the function, so the remaining cases still
            // run.
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const DataError& error) {
            EXPECT_EQ(error.file(), "bad.json") << c.what;
            EXPECT_EQ(error.path(), c.path) << c.what << ": " << error.what();
            EXPECT_NE(error.problem().find(c.problem), std::string::npos)
                << c.what << ": " << error.what();
            // Parser messages and names taken from the data could bring line breaks along; an
            // error has to stay on one line.
            EXPECT_EQ(std::string(error.what()).find('\n'), std::string::npos) << c.what;
        }
    }
}

TEST(BadData, AKeyWithASlashIsEscapedInThePointer) {
    register_test_types();
    Resources resources{STORMWING_DATA_FIXTURES};
    try {
        // In a JSON pointer "~" is written "~0" and "/" is written "~1", so the key "a/b~" becomes
        // "a~1b~0". The tilde has to be escaped first: the other way round, the "~1" made from the
        // slash would itself be escaped, giving "a~01b~0".
        resources.load_scene_text(scene_with(R"({"a/b~": 1})"), "bad.json");
        FAIL();
    } catch (const DataError& error) {
        EXPECT_EQ(error.path(), "/objects/0/a~1b~0");
    }
}

TEST(BadData, DeepNestingIsRefusedNotRecursedInto) {
    register_test_types();
    std::string deep = R"({"name": "x"})";
    // Wraps the innermost object 150 times, giving 151 objects inside one another, well past the
    // limit of 100. The text is valid JSON throughout, so the nesting is the one thing to refuse.
    for (int i = 0; i < 150; ++i)
        deep = R"({"children": [)" + deep + "]}";
    Resources resources{STORMWING_DATA_FIXTURES};
    try {
        resources.load_scene_text(scene_with(deep), "deep.json");
        FAIL();
    } catch (const DataError& error) {
        EXPECT_NE(error.problem().find("nested more than"), std::string::npos) << error.what();
        // The whole path stays available; the message shows its first and last steps.
        EXPECT_EQ(error.path().size(), std::string("/objects/0").size() + 101 * 11);
        // A level adds "/children/0", which is 11 characters and two steps. The first object
        // refused lies 101 levels below /objects/0, so its path has 2 + 101 * 2 = 204 steps. The
        // message shows the first six and the last six, which leaves the 192 it counts.
        EXPECT_EQ(std::string(error.what()),
                  "deep.json: /objects/0/children/0/children/0/... 192 steps "
                  ".../children/0/children/0/children/0: objects nested more than 100 deep");
    }
}

TEST(BadData, ControlCharactersFromTheFileAreShownEscaped) {
    register_test_types();
    Resources resources{STORMWING_DATA_FIXTURES};
    try {
        // In the raw string the escapes reach the JSON parser as written, and the parser turns
        // them into a real line break and a real escape character. The expected text doubles its
        // backslashes because the message must spell both out visibly.
        resources.load_scene_text(scene_with(R"({"template": "Evil\n\u001b[2J"})"), "bad.json");
        FAIL();
    } catch (const DataError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "bad.json: /objects/0/template: no template named 'Evil\\n\\x1b[2J'");
    }
}

TEST(BadData, ABadTemplateIsReportedInItsOwnFile) {
    register_test_types();
    Resources resources{STORMWING_DATA_FIXTURES};
    try {
        // The scene itself is well formed and merely uses the template, so the error has to blame
        // the template's file and not scene.json.
        resources.load_scene_text(scene_with(R"({"template": "Broken"})"), "scene.json");
        FAIL();
    } catch (const DataError& error) {
        // Searched for and not compared whole, since the front of the path depends on where the
        // fixtures folder lies.
        EXPECT_NE(error.file().find("templates/Broken.json"), std::string::npos) << error.what();
        EXPECT_NE(error.problem().find("malformed JSON"), std::string::npos) << error.what();
    }
}

TEST(BadData, AMissingSceneIsNamed) {
    // No types are registered here, because the load ends at the missing name before any component
    // is read.
    Resources resources{STORMWING_DATA_FIXTURES};
    try {
        // Unlike load_scene_text, this takes a scene's name and has to find its file in the data
        // folder, so a name without a file must also end in a DataError.
        resources.load_scene("No such scene");
        FAIL();
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find("no scene named 'No such scene'"),
                  std::string::npos);
    }
}

} // namespace
