// The input recording file: what it holds, what it refuses, and what it writes.

#include "engine/input/InputRecording.hpp"
#include "engine/data/DataError.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// One event or more of each kind: two keys, a finger gesture from down to up, and a tilt. Times
// rise and the finger goes down before it moves, as parse demands. The tests below pick events by
// index, so a new one belongs at the end.
const char* const example = R"({"stormwing_input": 1,
 "events": [
   {"t": 0.0,  "key": "R", "down": true},
   {"t": 3.0,  "key": "Left Shift", "down": false},
   {"t": 4.0,  "finger": 0, "phase": "down", "x": 900, "y": 360},
   {"t": 4.05, "finger": 0, "phase": "move", "x": 500, "y": 360},
   {"t": 4.1,  "finger": 0, "phase": "up",   "x": 100, "y": 360},
   {"t": 5.0,  "tilt": [0.0, 0.5, -1.0]}
 ]})";

TEST(InputRecordingFile, ReadsKeysFingersAndTiltInOrder) {
    InputRecording r = InputRecording::parse(example, "take.json");
    ASSERT_EQ(r.events.size(), 6u);
    // kind tells which of key, finger and tilt holds the event's data.
    EXPECT_EQ(r.events[0].kind, RecordedInput::Kind::Key);
    EXPECT_EQ(r.events[0].key.key, Key::R);
    EXPECT_TRUE(r.events[0].key.down);
    EXPECT_EQ(r.events[1].key.key, Key::LeftShift);
    EXPECT_FALSE(r.events[1].key.down);
    // 4.05 has no exact binary form; EXPECT_DOUBLE_EQ allows for the last few bits.
    EXPECT_DOUBLE_EQ(r.events[3].t, 4.05);
    EXPECT_EQ(r.events[3].finger.type, FingerEvent::Type::Move);
    EXPECT_EQ(r.events[3].finger.position, (Vec2{500, 360}));
    EXPECT_EQ(r.events[4].finger.type, FingerEvent::Type::Up);
    EXPECT_EQ(r.events[5].kind, RecordedInput::Kind::Tilt);
    EXPECT_EQ(r.events[5].tilt, (Vec3{0, 0.5f, -1}));
}

// Parses, writes and parses again, then compares events and not text, so the writer is free in its
// layout apart from the first line.
TEST(InputRecordingFile, WritesWhatItReads) {
    InputRecording r = InputRecording::parse(example, "take.json");
    std::string text = r.to_json();
    // rfind from position 0 can match only at the very start, so a result of 0 means the text
    // begins with the header.
    EXPECT_EQ(text.rfind("{\"stormwing_input\": 1,\n", 0), 0u) << text;
    InputRecording again = InputRecording::parse(text, "again.json");
    // Stops here if the counts differ, since the loop indexes both lists.
    ASSERT_EQ(again.events.size(), r.events.size());
    for (std::size_t i = 0; i < r.events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(again.events[i].t, r.events[i].t);
        EXPECT_EQ(again.events[i].kind, r.events[i].kind);
        // The fields that an event's kind does not use are compared as well, so those must come
        // back with the same defaults.
        EXPECT_EQ(again.events[i].key.key, r.events[i].key.key);
        EXPECT_EQ(again.events[i].key.down, r.events[i].key.down);
        EXPECT_EQ(again.events[i].finger.type, r.events[i].finger.type);
        EXPECT_EQ(again.events[i].finger.finger_id, r.events[i].finger.finger_id);
        EXPECT_EQ(again.events[i].finger.position, r.events[i].finger.position);
        EXPECT_EQ(again.events[i].tilt, r.events[i].tilt);
    }
}

struct BadFile {
    const char* events; // the "events" array's inside
    const char* message;
};

class BadRecordings : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadRecordings, NameTheFileAndTheEvent) {
    // Wraps the fragment in a valid header and array, so the error can come only from the events
    // themselves.
    std::string text =
        std::string(R"({"stormwing_input": 1, "events": [)") + GetParam().events + "]}";
    try {
        InputRecording::parse(text, "take.json");
        FAIL() << "no error";
    } catch (const DataError& error) {
        // The whole text is compared, file name and path included, for example: take.json:
        // /events/0: needs "t". Rewording a message in the parser means changing its case below.
        EXPECT_EQ(error.what(), std::string("take.json: ") + GetParam().message);
    }
}

// The path in each message leads to the culprit: a wrong value is named down to its key, as in
// /events/0/down, while a missing key is reported at the event, as in /events/0. Some rules span
// events: a time of 1 after a time of 2 is refused at the second event, and so is a second "down"
// for a finger that is already down.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadRecordings,
    ::testing::Values(
        BadFile{R"({"t": 0, "key": "R", "down": true, "repeat": 2})",
                "/events/0/repeat: unknown key 'repeat' (expected one of: t, key, down)"},
        BadFile{R"({"t": 2, "key": "R", "down": true}, {"t": 1, "key": "R", "down": false})",
                "/events/1/t: out of time order: 1 comes after 2.0"},
        BadFile{R"({"t": -1, "key": "R", "down": true})",
                "/events/0/t: a time needs 0 or more seconds"},
        BadFile{R"({"t": "now", "key": "R", "down": true})",
                "/events/0/t: expected a number, found a string"},
        BadFile{R"({"key": "R", "down": true})", "/events/0: needs \"t\""},
        BadFile{R"({"t": 0, "key": "Enter", "down": true})",
                "/events/0/key: no key named 'Enter' (SDL's key names: \"W\", \"Up\")"},
        BadFile{R"({"t": 0, "key": "R"})", "/events/0: needs \"down\""},
        BadFile{R"({"t": 0, "key": "R", "down": 1})",
                "/events/0/down: expected true or false, found an integer"},
        BadFile{R"({"t": 0, "finger": 0, "phase": "move", "x": 1, "y": 1})",
                "/events/0/phase: finger 0 is not down"},
        BadFile{R"({"t": 0, "finger": 0, "phase": "down", "x": 1, "y": 1},
                   {"t": 1, "finger": 0, "phase": "down", "x": 1, "y": 1})",
                "/events/1/phase: finger 0 is already down"},
        BadFile{R"({"t": 0, "finger": 0, "phase": "tap", "x": 1, "y": 1})",
                "/events/0/phase: expected \"down\", \"move\" or \"up\", not \"tap\""},
        BadFile{R"({"t": 0, "finger": -1, "phase": "down", "x": 1, "y": 1})",
                "/events/0/finger: a finger needs a number of 0 or more"},
        BadFile{R"({"t": 0, "finger": 0, "phase": "down", "x": 1})", "/events/0: needs \"y\""},
        BadFile{R"({"t": 0, "finger": 0, "phase": "down", "x": "left", "y": 1})",
                "/events/0/x: expected a number, found a string"},
        BadFile{R"({"t": 0, "tilt": [0, 1]})",
                "/events/0/tilt: expected an array of 3 numbers, found an array of 2"},
        BadFile{R"({"t": 0})", "/events/0: an event needs \"key\", \"finger\" or \"tilt\""},
        BadFile{R"(3)", "/events/0: expected an object, found an integer"}));

TEST(InputRecordingFile, NeedsItsHeader) {
    // A missing version and a wrong one are both reported at the version's own path.
    for (const char* text : {R"({"events": []})", R"({"stormwing_input": 2, "events": []})"}) {
        try {
            InputRecording::parse(text, "take.json");
            // ADD_FAILURE and not FAIL, so that the loop still tries the second text.
            ADD_FAILURE() << text;
        } catch (const DataError& error) {
            EXPECT_EQ(error.path(), "/stormwing_input") << text;
        }
    }
    // The header alone is not enough: "events" is required even if it would be empty, and the next
    // check shows that an unknown top-level key is refused too.
    EXPECT_THROW(InputRecording::parse(R"({"stormwing_input": 1})", "take.json"), DataError);
    EXPECT_THROW(
        InputRecording::parse(R"({"stormwing_input": 1, "events": [], "fps": 60})", "take.json"),
        DataError);
    // A file that cannot be opened gives the same exception type as a malformed one, so a caller
    // needs only one handler.
    EXPECT_THROW(InputRecording::load("/nonexistent/take.json"), DataError);
}

} // namespace
