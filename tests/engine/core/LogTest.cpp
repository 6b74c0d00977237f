/*
 * Checks that a replacement sink gets a call's pieces joined into one line with its level, and
 * that lines bound for the terminal have their control characters escaped.
 */
#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Log, ATestSinkReceivesWholeLinesAndCanBeRemoved) {
    std::vector<std::string> lines;
    engine::LogSink previous =
        engine::set_log_sink([&](engine::LogLevel level, std::string_view line) {
            lines.push_back((level == engine::LogLevel::Error ? "E " : "I ") + std::string(line));
        });
    engine::log_error("file ", "a.json", ": line ", 3);
    engine::log_info("ok");
    // The sink holds the local vector by reference, so the previous one has to go back before the
    // test ends, or later logging would write into a dead vector.
    engine::set_log_sink(previous);
    EXPECT_EQ(lines, (std::vector<std::string>{"E file a.json: line 3", "I ok"}));
}

TEST(Log, LinesOnTheTerminalShowControlCharactersEscaped) {
    ::testing::internal::CaptureStderr();
    engine::log_error("no template named 'Evil\n\x1b[2J'");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "stormwing error: no template named 'Evil\\n\\x1b[2J'\n");
}

} // namespace
