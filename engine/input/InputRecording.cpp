/*
 * Turns recordings into JSON text and back. Both ways in, text and file, meet in read_recording,
 * which checks the outer object and then hands the events one by one to a single EventReader. That
 * reader carries the last time and the fingers held down from event to event, so order matters and
 * one reader serves one file. Writing rounds the numbers and puts each event on its own line, in
 * the fields the reader accepts.
 */
#include "engine/input/InputRecording.hpp"

#include "engine/data/JsonReader.hpp"
#include "engine/input/detail/KeyNames.hpp"

#include <cmath>
#include <set>

namespace engine {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// to_json writes this number as a literal 1 in its text, so a new version has to change both
// places.
constexpr int format_version = 1;

// Reads the events of one file in order, checking each against those before it.
class EventReader {
  public:
    // Only a reference is kept: the JsonReader has to outlive this object, as it does in
    // read_recording.
    explicit EventReader(const JsonReader& reader) : reader_(reader) {}

    RecordedInput read(const json& value, const std::string& path) {
        reader_.object(value, path);
        RecordedInput event;
        event.t = read_time(value, path);
        // The first of these fields found decides the kind, and check_keys then holds the event to
        // that kind's fields, so one with both "key" and "finger" is read as a key and rejected
        // for the extra field.
        if (value.contains("key")) {
            reader_.check_keys(value, path, {"t", "key", "down"});
            event.kind = RecordedInput::Kind::Key;
            event.key = read_key(value, path);
        } else if (value.contains("finger")) {
            reader_.check_keys(value, path, {"t", "finger", "phase", "x", "y"});
            event.kind = RecordedInput::Kind::Finger;
            event.finger = read_finger(value, path);
        } else if (value.contains("tilt")) {
            reader_.check_keys(value, path, {"t", "tilt"});
            event.kind = RecordedInput::Kind::Tilt;
            event.tilt = reader_.read_vec3(value["tilt"], JsonReader::at(path, "tilt"));
        } else {
            reader_.fail(path, "an event needs \"key\", \"finger\" or \"tilt\"");
        }
        return event;
    }

  private:
    const json& field(const json& value, const std::string& path, const char* name) const {
        auto found = value.find(name);
        // The dereference below relies on fail not returning, since found is then the end
        // iterator.
        if (found == value.end()) reader_.fail(path, std::string("needs \"") + name + "\"");
        return *found;
    }

    double read_time(const json& value, const std::string& path) {
        std::string at = JsonReader::at(path, "t");
        const json& t = field(value, path, "t");
        if (!t.is_number()) reader_.fail(at, "expected a number, found " + JsonReader::describe(t));
        double time = t.get<double>();
        if (!std::isfinite(time) || time < 0) reader_.fail(at, "a time needs 0 or more seconds");
        // Equal times pass, so several events can share a frame: 4.0 after 4.0 is accepted, 3.9
        // after 4.0 is not. The first event is compared with 0.
        if (time < last_time_) {
            reader_.fail(at, "out of time order: " + t.dump() + " comes after " +
                                 json(last_time_).dump());
        }
        last_time_ = time;
        return time;
    }

    KeyEvent read_key(const json& value, const std::string& path) const {
        std::string at = JsonReader::at(path, "key");
        std::string name = reader_.read_string(value["key"], at);
        auto key = key_named(name);
        if (!key) reader_.fail(at, "no key named '" + name + "' (SDL's key names: \"W\", \"Up\")");
        bool down = reader_.read_bool(field(value, path, "down"), JsonReader::at(path, "down"));
        return {*key, down};
    }

    // Checks the phase against the fingers held down so far: a down adds the id to down_, an up
    // removes it, and a move needs it there. An id may therefore be used again once its up has
    // been read.
    FingerEvent read_finger(const json& value, const std::string& path) {
        std::string at = JsonReader::at(path, "finger");
        int id = reader_.read_int(value["finger"], at);
        if (id < 0) reader_.fail(at, "a finger needs a number of 0 or more");
        std::string phase_at = JsonReader::at(path, "phase");
        std::string phase = reader_.read_string(field(value, path, "phase"), phase_at);
        FingerEvent finger;
        finger.finger_id = id;
        // Braces evaluate left to right, so when both coordinates are bad the error names x.
        finger.position = {read_coordinate(value, path, "x"), read_coordinate(value, path, "y")};
        bool is_down = down_.count(id) != 0;
        if (phase == "down") {
            if (is_down)
                reader_.fail(phase_at, "finger " + std::to_string(id) + " is already down");
            finger.type = FingerEvent::Type::Down;
            down_.insert(id);
        } else if (phase == "move" || phase == "up") {
            if (!is_down) reader_.fail(phase_at, "finger " + std::to_string(id) + " is not down");
            finger.type = phase == "move" ? FingerEvent::Type::Move : FingerEvent::Type::Up;
            if (phase == "up") down_.erase(id);
        } else {
            reader_.fail(phase_at, "expected \"down\", \"move\" or \"up\", not \"" + phase + "\"");
        }
        return finger;
    }

    float read_coordinate(const json& value, const std::string& path, const char* name) const {
        return reader_.read_float(field(value, path, name), JsonReader::at(path, name));
    }

    const JsonReader& reader_;
    double last_time_ = 0;
    std::set<int> down_;
};

const char* phase_name(FingerEvent::Type type) {
    switch (type) {
    case FingerEvent::Type::Down:
        return "down";
    case FingerEvent::Type::Move:
        return "move";
    // Takes in Cancel as well as Up, because the format has no word for a cancel.
    default:
        return "up";
    }
}

// Short numbers keep a recording readable; a hundredth of a pixel, a
// microsecond and a ten-thousandth of g change nothing a player sees.
double rounded(double value, double unit) {
    // With a unit of 0.01, 899.996 becomes 89999.6 units, rounds to 90000 and is written as 900.
    // Rounding can make two times equal but does not swap them, so the written events still pass
    // the reader's order check.
    double units = std::round(value / unit);
    return std::isfinite(units * unit) ? units * unit : value; // huge values stay as read
}

ordered_json to_json(const RecordedInput& event) {
    // The ordered type writes fields as they were added, which puts "t" first on each line; plain
    // json would sort them by name.
    ordered_json line{{"t", rounded(event.t, 1e-6)}};
    switch (event.kind) {
    case RecordedInput::Kind::Key:
        line["key"] = key_name(event.key.key);
        line["down"] = event.key.down;
        break;
    case RecordedInput::Kind::Finger:
        line["finger"] = event.finger.finger_id;
        line["phase"] = phase_name(event.finger.type);
        line["x"] = rounded(event.finger.position.x, 0.01);
        line["y"] = rounded(event.finger.position.y, 0.01);
        break;
    case RecordedInput::Kind::Tilt:
        line["tilt"] = {rounded(event.tilt.x, 1e-4), rounded(event.tilt.y, 1e-4),
                        rounded(event.tilt.z, 1e-4)};
        break;
    }
    return line;
}

InputRecording read_recording(const json& root, const std::string& file) {
    JsonReader reader(file);
    reader.object(root, "");
    // Unknown top-level fields are reported before the version is looked at.
    reader.check_keys(root, "", {"stormwing_input", "events"});
    auto version = root.find("stormwing_input");
    // The end check comes first because a missing field cannot be dereferenced. A version given as
    // the string "1" is unequal to the number and fails too.
    if (version == root.end() || *version != format_version)
        reader.fail("/stormwing_input", "an input recording starts with \"stormwing_input\": 1");
    auto events = root.find("events");
    if (events == root.end()) reader.fail("", "an input recording needs \"events\"");
    // Needs to pass before the loop, which counts and indexes the value as an array.
    reader.array(*events, "/events");
    InputRecording recording;
    EventReader event_reader(reader);
    for (std::size_t i = 0; i < events->size(); ++i)
        recording.events.push_back(event_reader.read((*events)[i], JsonReader::at("/events", i)));
    return recording;
}

} // namespace

// The file name serves error messages only; nothing is opened here.
InputRecording InputRecording::parse(std::string_view text, const std::string& file) {
    return read_recording(JsonReader::parse(text, file), file);
}

InputRecording InputRecording::load(const std::filesystem::path& file) {
    return read_recording(JsonReader::parse_file(file), file.string());
}

// The outer object is put together by hand because dump() without an indent gives one line per
// event, while an indented dump would spread each event over several. With no events the array is
// left empty and the text is still valid JSON.
std::string InputRecording::to_json() const {
    std::string text = "{\"stormwing_input\": 1,\n \"events\": [";
    for (std::size_t i = 0; i < events.size(); ++i)
        text += (i ? ",\n  " : "\n  ") + engine::to_json(events[i]).dump();
    return text + "\n ]}\n";
}

} // namespace engine
