/*
 * Checks that QuietStderr drops standard error during its lifetime when asked to and otherwise
 * changes nothing. The test points descriptor 2 at a temporary file, writes before, during and
 * after the guard's scope, and compares what the file caught.
 */
#include "engine/core/QuietStderr.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

// What reaches file descriptor 2 while `body` runs, caught in a file.
template <class Body>
std::string stderr_during(Body body) {
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("stormwing-quiet-stderr-" + std::to_string(::getpid()));
    // Text still buffered has to leave before the descriptor is swapped, or it would land in the
    // file.
    std::fflush(stderr);
    // This duplicate keeps the real standard error open so that it can be put back afterwards.
    int saved = ::dup(STDERR_FILENO);
    int caught = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(caught, STDERR_FILENO);
    ::close(caught);
    body();
    // Flushed while descriptor 2 still points at the file, so that nothing the body wrote escapes
    // to the restored one.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    return text;
}

// Writes once through stdio and once straight to the descriptor, so silencing the stdio stream
// alone would be noticed.
void library_chatter(const char* line) {
    std::fputs(line, stderr);
    std::fflush(stderr);
    if (::write(STDERR_FILENO, "raw\n", 4) != 4) ADD_FAILURE() << "cannot write to stderr";
}

TEST(QuietStderr, SilencesOnlyWhileItLivesAndOnlyWhenAsked) {
    struct Case {
        bool quiet;
        std::string expected;
    } cases[] = {{true, "before\nafter\n"}, {false, "before\nlibrary\nraw\nafter\n"}};
    for (const Case& c : cases) {
        std::string text = stderr_during([&] {
            std::fputs("before\n", stderr);
            {
                engine::QuietStderr quiet(c.quiet);
                library_chatter("library\n");
            }
            std::fputs("after\n", stderr);
        });
        EXPECT_EQ(text, c.expected) << "quiet " << c.quiet;
    }
}

} // namespace
