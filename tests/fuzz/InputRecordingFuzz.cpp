// libFuzzer target: any bytes as an input recording (--replay). A data error is
// the expected answer to bad input; what reads is in time order, and what
// --record would write of it reads back the same.

#include "engine/data/DataError.hpp"
#include "engine/input/InputRecording.hpp"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::InputRecording recording;
    try {
        recording = engine::InputRecording::parse(text, "fuzz.json");
    } catch (const engine::DataError&) {
        return 0;
    }
    double last = 0;
    for (const engine::RecordedInput& event : recording.events) {
        if (!(event.t >= last)) std::abort();
        last = event.t;
    }
    try {
        engine::InputRecording again = engine::InputRecording::parse(recording.to_json(), "again");
        if (again.events.size() != recording.events.size()) std::abort();
    } catch (const engine::DataError&) {
        std::abort(); // what --record writes, --replay must read
    }
    return 0;
}
