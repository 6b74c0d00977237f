/*
 * Feeds hand-written finger events to a TouchTracker one frame at a time and checks the touches it
 * shows after each advance. Most tests pass a list of frames to a shared helper and compare the
 * phases in the order they appeared. The two-finger test drives the tracker itself, since it also
 * needs ids, order and movement.
 */
#include "engine/input/TouchTracker.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {

using Type = FingerEvent::Type;

// Joins the phases of successive frames into one list, from a fresh tracker. A frame without
// touches adds nothing, so a trailing empty frame proves that a finished touch is gone.
std::vector<TouchPhase> phases_over_frames(const std::vector<std::vector<FingerEvent>>& frames) {
    TouchTracker tracker;
    std::vector<TouchPhase> seen;
    for (const auto& events : frames) {
        tracker.advance(events);
        for (const Touch& t : tracker.touches())
            seen.push_back(t.phase);
    }
    return seen;
}

} // namespace

TEST(TouchTracker, PressDragReleaseGoesThroughEveryPhase) {
    auto seen = phases_over_frames({{{Type::Down, 0, {10, 10}}},
                                    {{Type::Move, 0, {20, 10}}},
                                    {},
                                    {{Type::Up, 0, {20, 10}}},
                                    {}});
    EXPECT_EQ(seen, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved,
                                             TouchPhase::Stationary, TouchPhase::Ended}));
}

// The release waits for the second frame, or the tap would never show as Began. The move in the
// first frame doesn't replace that Began either.
TEST(TouchTracker, TapInsideOneFrameShowsPressThenRelease) {
    auto seen = phases_over_frames(
        {{{Type::Down, 3, {5, 5}}, {Type::Move, 3, {9, 5}}, {Type::Up, 3, {9, 5}}}, {}, {}});
    EXPECT_EQ(seen, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
}

// Finger 1 stays first because it was pressed first, though 0 is the lower id.
TEST(TouchTracker, FingersKeepTheirOwnPhasesAndPressOrder) {
    TouchTracker tracker;
    tracker.advance(std::vector<FingerEvent>{{Type::Down, 1, {100, 100}}});
    tracker.advance(
        std::vector<FingerEvent>{{Type::Down, 0, {500, 300}}, {Type::Move, 1, {110, 104}}});
    ASSERT_EQ(tracker.touches().size(), 2u);
    EXPECT_EQ(tracker.touches()[0].finger_id, 1);
    EXPECT_EQ(tracker.touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(tracker.touches()[0].delta_position, (Vec2{10, 4}));
    EXPECT_EQ(tracker.touches()[1].finger_id, 0);
    EXPECT_EQ(tracker.touches()[1].phase, TouchPhase::Began);
}

// Finger 7 never went down, so its move and release show no touch.
TEST(TouchTracker, CanceledFingerLeavesAndStrayEventsAreIgnored) {
    auto seen = phases_over_frames({{{Type::Move, 7, {1, 1}}, {Type::Up, 7, {1, 1}}},
                                    {{Type::Down, 2, {1, 1}}},
                                    {{Type::Cancel, 2, {}}},
                                    {}});
    EXPECT_EQ(seen, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Canceled}));
}
