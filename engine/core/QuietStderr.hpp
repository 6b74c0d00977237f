#pragma once
// QuietStderr: while it lives, what C libraries print to the process's stderr
// (sound servers, display and GL drivers probing what the machine lacks) goes
// nowhere. Hold one only around the library call that chatters: our own lines
// and sanitizer reports outside it reach the terminal as usual.

namespace engine {

class QuietStderr {
  public:
    // With quiet false (the user asked to see the libraries) nothing changes.
    explicit QuietStderr(bool quiet);
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1; // the real stderr while it is silenced
};

} // namespace engine
