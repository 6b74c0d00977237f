/*
 * Hands each line to the installed sink, or writes it to stderr when that sink is empty.
 */
#include "engine/core/Log.hpp"

#include "engine/core/Printable.hpp"

#include <iostream>
#include <utility>

namespace engine {

namespace {
// A function-local static is built on first use, so a line logged while another file's statics are
// being initialised still finds a constructed sink.
LogSink& current_sink() {
    static LogSink sink;
    return sink;
}

const char* level_name(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "log";
}
} // namespace

LogSink set_log_sink(LogSink sink) {
    return std::exchange(current_sink(), std::move(sink));
}

void write_log(LogLevel level, std::string_view line) {
    if (current_sink()) {
        current_sink()(level, line);
        return;
    }
    std::cerr << "stormwing " << level_name(level) << ": " << printable(line) << '\n';
}

} // namespace engine
