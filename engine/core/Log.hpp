#pragma once
// One small logger: every line goes to stderr (control characters escaped)
// unless a test installs its own sink.

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

// Replaces where lines go; an empty sink restores stderr. Returns the previous sink.
LogSink set_log_sink(LogSink sink);

void write_log(LogLevel level, std::string_view line);

template <class... Parts>
void log(LogLevel level, const Parts&... parts) {
    std::ostringstream line;
    (line << ... << parts);
    write_log(level, line.str());
}

template <class... Parts>
void log_info(const Parts&... parts) {
    log(LogLevel::Info, parts...);
}
template <class... Parts>
void log_warning(const Parts&... parts) {
    log(LogLevel::Warning, parts...);
}
template <class... Parts>
void log_error(const Parts&... parts) {
    log(LogLevel::Error, parts...);
}

} // namespace engine
