#pragma once
// AnimatorController: what an Animator plays, as data.
//
//   parameters   booleans and triggers, by name, with their starting values
//   states       each a clip played at a speed
//   transitions  from a state (or "*", any state) to another, when every
//                condition holds: a bool equals its value, a trigger is set.
//                exit_time also waits for the state's clip to have played
//                through once. duration cross-fades from the pose at the
//                moment of the change into the new state.
//
// A gear that folds on "Shassy": states "Down" and "Up" holding the leg poses,
// "Down" -> "Up" when Shassy is false and back when it is true, duration 0.8.

#include "engine/anim/AnimationClip.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimatorParameter {
    std::string name;
    bool trigger = false; // a trigger stays set until a transition uses it
    bool value = false;
    void describe(Fields& f) { f("name", name)("trigger", trigger)("value", value); }
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1;
    void describe(Fields& f) { f("name", name)("clip", clip)("speed", speed, Range::size()); }
};

struct AnimatorCondition {
    std::string parameter;
    bool value = true; // what a bool must equal; ignored for a trigger
    void describe(Fields& f) { f("parameter", parameter)("value", value); }
};

struct AnimatorTransition {
    static constexpr std::string_view any_state = "*";

    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool exit_time = false;
    float duration = 0;
    void describe(Fields& f) {
        f("from", from)("to", to)("conditions", conditions)("exit_time", exit_time);
        f("duration", duration, Range::size());
    }
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string default_state; // empty: the first state

    void describe(Fields& f) {
        f("parameters", parameters)("states", states)("transitions", transitions)("default_state",
                                                                                  default_state);
    }

    // -1 when there is none by that name.
    int find_state(std::string_view name) const;
    int find_parameter(std::string_view name) const;
    // Every mistake in the data, one line each; empty when it can play.
    std::vector<std::string> problems() const;
};

} // namespace engine
