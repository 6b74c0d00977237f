/*
 * Points the stderr descriptor at /dev/null for the object's lifetime, then restores the saved
 * copy.
 */
#include "engine/core/QuietStderr.hpp"

#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

namespace engine {

QuietStderr::QuietStderr(bool quiet) {
    if (!quiet) return;
    int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) return;
    // Flushing before the switch lets text already buffered reach the real stderr.
    std::cerr.flush();
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    if (saved_ >= 0) ::dup2(nowhere, STDERR_FILENO);
    ::close(nowhere);
}

QuietStderr::~QuietStderr() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
}

} // namespace engine
