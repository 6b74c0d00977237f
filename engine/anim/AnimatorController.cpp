/*
 * Finds states and parameters by name and checks a controller's data before it is played.
 * problems() collects the mistakes from names, default state, tracks and transitions instead of
 * stopping at the first. Animator uses lookup results as indices without testing for -1, so it
 * depends on that list being empty.
 */
#include "engine/anim/AnimatorController.hpp"

#include <set>

namespace engine {

namespace {

// Returns the first match in list order, which is why duplicate names are reported: a later entry
// could never be found.
template <class Named>
int find_named(const std::vector<Named>& list, std::string_view name) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

template <class Named>
void check_names(const std::vector<Named>& list, const char* kind, std::vector<std::string>& out) {
    // The views point into the list's own strings, so the list must stay unchanged during the
    // check. Each repeat adds a line: three equal names give two.
    std::set<std::string_view> seen;
    for (const Named& named : list) {
        if (named.name.empty()) out.push_back(std::string(kind) + " without a name");
        if (!seen.insert(named.name).second)
            out.push_back(std::string("two ") + kind + "s named '" + named.name + "'");
    }
}

void check_transition(const AnimatorController& c, std::size_t index,
                      std::vector<std::string>& out) {
    const AnimatorTransition& t = c.transitions[index];
    std::string where =
        "transition " + std::to_string(index) + " ('" + t.from + "' to '" + t.to + "')";
    if (t.from != AnimatorTransition::any_state && c.find_state(t.from) < 0) {
        out.push_back(where + " starts from an unknown state");
    }
    if (c.find_state(t.to) < 0) out.push_back(where + " leads to an unknown state");
    // With neither, nothing would hold the transition back, and it would be taken as soon as its
    // source state is current.
    if (t.conditions.empty() && !t.exit_time)
        out.push_back(where + " has neither conditions nor exit_time");
    if (t.duration < 0) out.push_back(where + " has a negative duration");
    for (const AnimatorCondition& condition : t.conditions) {
        if (c.find_parameter(condition.parameter) < 0) {
            out.push_back(where + " tests an unknown parameter '" + condition.parameter + "'");
        }
    }
}

} // namespace

int AnimatorController::find_state(std::string_view name) const {
    return find_named(states, name);
}

int AnimatorController::find_parameter(std::string_view name) const {
    return find_named(parameters, name);
}

std::vector<std::string> AnimatorController::problems() const {
    std::vector<std::string> out;
    check_names(parameters, "parameter", out);
    check_names(states, "state", out);
    if (!default_state.empty() && find_state(default_state) < 0) {
        out.push_back("default state '" + default_state + "' is not a state");
    }
    for (const AnimatorState& state : states) {
        // Zero passes and holds the clip at its start; a negative speed would run the state's
        // clock below zero.
        if (state.speed < 0) out.push_back("state '" + state.name + "' has a negative speed");
        for (const TransformTrack& track : state.clip.tracks) {
            std::string wrong = track.problem();
            if (!wrong.empty())
                out.push_back("state '" + state.name + "', track '" + track.target + "': " + wrong);
        }
    }
    for (std::size_t i = 0; i < transitions.size(); ++i)
        check_transition(*this, i, out);
    return out;
}

} // namespace engine
