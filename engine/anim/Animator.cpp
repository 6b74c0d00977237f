/*
 * Runs a state machine over animation clips and writes the sampled poses to transforms. begin
 * checks the controller, resolves each track's target and enters the first state; update then
 * advances the clocks, may switch state through enter, and ends in apply_pose. state_ indexes both
 * the controller's states and targets_ without a check, so playable_ has to guard each path that
 * uses it. The lists in targets_ run parallel to the states and their tracks and must be rebuilt
 * whenever the controller changes.
 */
#include "engine/anim/Animator.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/World.hpp"

#include <algorithm>
#include <utility>

namespace engine {

void Animator::start() {
    begun_ = true;
    begin();
}

void Animator::set_controller(AnimatorController controller) {
    controller_ = std::move(controller);
    // Before start the controller is only stored, and start then calls begin itself.
    if (begun_) begin();
}

void Animator::begin() {
    state_ = -1;
    blend_from_.clear();
    std::vector<std::string> problems = controller_.problems();
    for (const std::string& problem : problems)
        log_error("animator on '", object().name(), "': ", problem);
    // A controller with no states may have no problems to report, yet there is nothing to enter,
    // so the animator stays idle without an error.
    playable_ = problems.empty() && !controller_.states.empty();
    if (!playable_) return;
    resolve_targets();
    // The lookup can't give -1 here, because problems() reports an unknown default state and begin
    // has then already returned.
    int first =
        controller_.default_state.empty() ? 0 : controller_.find_state(controller_.default_state);
    enter(first, 0);
    apply_pose();
}

// A track whose target is missing is reported and skipped; the rest still plays.
void Animator::resolve_targets() {
    targets_.clear();
    for (const AnimatorState& state : controller_.states) {
        std::vector<Ref<Transform>>& found = targets_.emplace_back();
        for (const TransformTrack& track : state.clip.tracks) {
            Transform* target =
                track.target.empty() ? &transform() : transform().find(track.target);
            if (!target) {
                log_error("animator on '", object().name(), "': state '", state.name,
                          "' animates '", track.target, "', which is not below it");
            }
            // A missing target is stored as an empty reference, which keeps each index equal to
            // its track's index for apply_pose.
            found.emplace_back(target);
        }
    }
}

void Animator::update() {
    if (!playable_) return;
    float dt = world().clock().delta_time();
    // Speed scales the clip's clock but not the blend's: at speed 2 a delta of 0.1 adds 0.2 to
    // time_ and 0.1 to blend_time_, so a cross-fade lasts its stated duration.
    time_ += dt * controller_.states[static_cast<std::size_t>(state_)].speed;
    blend_time_ += dt;
    if (const AnimatorTransition* transition = due_transition()) {
        consume_triggers(*transition);
        enter(controller_.find_state(transition->to), transition->duration);
    }
    // Runs after a switch too. A cross-fade then starts at weight 0, which rewrites the captured
    // pose, while a change without duration shows the new state at once.
    apply_pose();
}

// Captures where the new state's targets are now, not where the old clip would put them, so a
// switch in the middle of a blend goes on from the pose on screen. Transforms that only the old
// state animated get no entry and stay where they were left.
void Animator::enter(int state, float duration) {
    blend_from_.clear();
    if (duration > 0) {
        for (const Ref<Transform>& target : targets_[static_cast<std::size_t>(state)]) {
            if (target)
                blend_from_.push_back(
                    {target.get(), target->local_position(), target->local_rotation()});
        }
    }
    state_ = state;
    time_ = 0;
    blend_time_ = 0;
    blend_duration_ = duration;
}

const AnimatorTransition* Animator::due_transition() const {
    for (bool from_any : {true, false}) {
        for (const AnimatorTransition& transition : controller_.transitions) {
            if (can_take(transition, from_any)) return &transition;
        }
    }
    return nullptr;
}

bool Animator::can_take(const AnimatorTransition& transition, bool from_any) const {
    const AnimatorState& current = controller_.states[static_cast<std::size_t>(state_)];
    if (from_any != (transition.from == AnimatorTransition::any_state)) return false;
    if (!from_any && transition.from != current.name) return false;
    // time_ is not wrapped for looping clips, so once the first pass is over this holds until the
    // state changes.
    if (transition.exit_time && time_ < current.clip.length()) return false;
    bool triggered = false;
    for (const AnimatorCondition& condition : transition.conditions) {
        const AnimatorParameter& p = controller_.parameters[static_cast<std::size_t>(
            controller_.find_parameter(condition.parameter))];
        if (p.trigger ? !p.value : p.value != condition.value) return false;
        triggered = triggered || p.trigger;
    }
    // Without this, an any-state transition on a bool that stays true would enter its own state
    // again on each update and hold the clip at its start.
    return !(from_any && transition.to == current.name && !triggered);
}

void Animator::consume_triggers(const AnimatorTransition& transition) {
    for (const AnimatorCondition& condition : transition.conditions) {
        AnimatorParameter& p = controller_.parameters[static_cast<std::size_t>(
            controller_.find_parameter(condition.parameter))];
        if (p.trigger) p.value = false;
    }
}

void Animator::apply_pose() {
    const AnimatorState& state = controller_.states[static_cast<std::size_t>(state_)];
    const std::vector<Ref<Transform>>& targets = targets_[static_cast<std::size_t>(state_)];
    float t = state.clip.local_time(time_);
    // With a duration of 0.8, a blend time of 0.2 gives weight 0.25; the cap at 1 ends the blend.
    float weight = blend_duration_ > 0 ? std::min(1.0f, blend_time_ / blend_duration_) : 1.0f;
    for (std::size_t i = 0; i < state.clip.tracks.size(); ++i) {
        Transform* target = targets[i].get();
        if (!target) continue;
        const TransformTrack& track = state.clip.tracks[i];
        auto from = std::find_if(blend_from_.begin(), blend_from_.end(),
                                 [&](const BlendFrom& b) { return b.target == target; });
        // from may be the end iterator, so it is read only when blending is true. A target without
        // a captured pose takes the clip's value directly.
        bool blending = weight < 1 && from != blend_from_.end();
        // A track that yields no position or no rotation leaves that part of the transform alone.
        if (auto position = track.position_at(t)) {
            target->set_local_position(blending ? lerp(from->position, *position, weight)
                                                : *position);
        }
        if (auto rotation = track.rotation_at(t)) {
            target->set_local_rotation(blending ? slerp(from->rotation, *rotation, weight)
                                                : *rotation);
        }
    }
}

// --- Parameters ---

const AnimatorParameter* Animator::parameter(std::string_view name, bool trigger) const {
    int index = controller_.find_parameter(name);
    if (index >= 0 && controller_.parameters[static_cast<std::size_t>(index)].trigger == trigger) {
        return &controller_.parameters[static_cast<std::size_t>(index)];
    }
    // Remembered by name alone: after a warning about a missing bool, asking for a trigger of that
    // name is silent too.
    if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
        reported_.emplace_back(name);
        log_warning("animator on '", object().name(), "' has no ", trigger ? "trigger" : "bool",
                    " parameter '", name, "'");
    }
    return nullptr;
}

AnimatorParameter* Animator::parameter(std::string_view name, bool trigger) {
    // Casting const away is sound because this overload runs on a non-const animator, whose
    // controller_ is not const either.
    return const_cast<AnimatorParameter*>(std::as_const(*this).parameter(name, trigger));
}

void Animator::set_bool(std::string_view name, bool value) {
    if (AnimatorParameter* p = parameter(name, false)) p->value = value;
}

bool Animator::get_bool(std::string_view name) const {
    const AnimatorParameter* p = parameter(name, false);
    return p && p->value;
}

void Animator::set_trigger(std::string_view name) {
    if (AnimatorParameter* p = parameter(name, true)) p->value = true;
}

void Animator::reset_trigger(std::string_view name) {
    if (AnimatorParameter* p = parameter(name, true)) p->value = false;
}

bool Animator::is_trigger_set(std::string_view name) const {
    const AnimatorParameter* p = parameter(name, true);
    return p && p->value;
}

std::string_view Animator::current_state() const {
    // The view points into the controller's own string, so it must not be kept across
    // set_controller.
    return playable_ ? std::string_view(controller_.states[static_cast<std::size_t>(state_)].name)
                     : std::string_view{};
}

} // namespace engine
