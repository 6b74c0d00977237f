#pragma once
// Animator: plays an AnimatorController on the transforms below its object.
//
// Lifecycle: start checks the controller (each mistake is logged as an error
// and the animator then does nothing), finds every track's target and enters
// the default state. Each update, by the frame's scaled delta (a time scale of
// 0 freezes it): the state's clock advances; then at most one transition is
// taken, any-state ones first, then those from the current state, in list
// order; then the pose is written. Taking a transition clears the triggers it
// tested, so a trigger starts exactly one transition. A trigger no transition
// tests stays set until one does or reset_trigger clears it. An any-state
// transition re-enters the state it leads to only when a trigger fired it.
// Parameters can be set before start; they keep their values.

#include "engine/anim/AnimatorController.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator : public Behaviour {
  public:
    void describe(Fields& f) override { controller_.describe(f); }
    void start() override;
    void update() override;

    const AnimatorController& controller() const { return controller_; }
    // Replaces the controller; a started animator starts over in its default state.
    void set_controller(AnimatorController controller);

    // Unknown names (or a bool used as a trigger, and back) are reported once and ignored.
    void set_bool(std::string_view name, bool value);
    bool get_bool(std::string_view name) const;
    void set_trigger(std::string_view name);
    void reset_trigger(std::string_view name);
    bool is_trigger_set(std::string_view name) const;

    // Empty before start or when the controller cannot play.
    std::string_view current_state() const;
    // Seconds of clip time spent in the current state.
    float state_time() const { return time_; }

  private:
    struct BlendFrom {
        Transform* target;
        Vec3 position;
        Quat rotation;
    };

    void begin();
    void resolve_targets();
    void enter(int state, float duration);
    const AnimatorTransition* due_transition() const;
    bool can_take(const AnimatorTransition& transition, bool from_any) const;
    void consume_triggers(const AnimatorTransition& transition);
    void apply_pose();
    const AnimatorParameter* parameter(std::string_view name, bool trigger) const;
    AnimatorParameter* parameter(std::string_view name, bool trigger);

    AnimatorController controller_;
    bool begun_ = false;
    bool playable_ = false;
    int state_ = -1;
    float time_ = 0;
    std::vector<std::vector<Ref<Transform>>> targets_; // per state, per track
    std::vector<BlendFrom> blend_from_;
    float blend_time_ = 0;
    float blend_duration_ = 0;
    mutable std::vector<std::string> reported_; // parameter names already warned about
};

} // namespace engine
