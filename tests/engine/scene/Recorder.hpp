#pragma once
// A behaviour that writes every hook it receives into the test's journal, and
// a fixture that gives it one.

#include "engine/scene/World.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::testing {

using Journal = std::vector<std::string>;

class Recorder : public Behaviour {
  public:
    // Set by the test before any recorder is made: awake runs inside add_component.
    static inline Journal* journal = nullptr;

    void awake() override { note("awake"); }
    void on_enable() override { note("on_enable"); }
    void start() override { note("start"); }
    void fixed_update() override { note("fixed_update"); }
    void update() override { note("update"); }
    void late_update() override { note("late_update"); }
    void on_disable() override { note("on_disable"); }
    void on_destroy() override { note("on_destroy"); }

  protected:
    void note(const std::string& what) {
        if (journal) journal->push_back(object().name() + ":" + what);
    }
};

// A world whose recorders write into `journal`.
struct RecorderTest : ::testing::Test {
    Journal journal;
    World world;
    RecorderTest() { Recorder::journal = &journal; }
    ~RecorderTest() override { Recorder::journal = nullptr; }
};

} // namespace engine::testing
