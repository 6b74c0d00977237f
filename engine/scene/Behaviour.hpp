#pragma once
// Behaviour: a component with game logic. Beyond Component's awake, on_enable,
// on_disable and on_destroy, the world calls, while the object is active and
// the behaviour enabled (frame order in World.hpp):
//
//   start          once, before the first fixed_update or update
//   fixed_update   every physics step (0.02 s of scaled time)
//   update         every frame
//   late_update    every frame, after every update and sequence
//
// Contacts (physics) and pointer events (UI) arrive through the hooks below.
// Behaviours run in creation order unless a type states its place with
// execution_order(): lower orders run first in every hook, start included.

#include "engine/scene/Clock.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Scheduler.hpp"
#include "engine/scene/Sequence.hpp"

namespace engine {

class Collider;
struct Collision;
struct PointerEvent;

class Behaviour : public Component {
  public:
    Behaviour* as_behaviour() final { return this; }
    virtual void start() {}
    virtual void update() {}
    virtual void fixed_update() {}
    virtual void late_update() {}

    virtual void on_trigger_enter(Collider&) {}
    virtual void on_trigger_exit(Collider&) {}
    virtual void on_collision_enter(const Collision&) {}

    virtual void on_pointer_down(const PointerEvent&) {}
    virtual void on_drag(const PointerEvent&) {}
    virtual void on_pointer_up(const PointerEvent&) {}
    virtual void on_pointer_click(const PointerEvent&) {}
    // True for widgets that follow a finger (sliders, scroll views): a finger
    // that moves past a small distance on a widget below one passes to it
    // (PointerRouter.hpp).
    virtual bool takes_drags() const { return false; }

    bool has_started() const { return started_; }

    // Where this type runs among all behaviours (0 unless overridden; read once,
    // when the behaviour joins its world).
    virtual int execution_order() const { return 0; }

    // --- Sequences (rules in Sequence.hpp) ---
    // Does nothing while the object is off or once the behaviour's destruction
    // has begun: one started in on_disable or on_destroy never runs, whether the
    // object was switched off or destroyed.
    // A handle that is already running is left alone, with a warning naming it.
    void start_sequence(const Sequence& sequence);
    // Runs the sequence with one more runner, as start_sequence when it is not
    // running: each runner resumes it when its own wait ends.
    void add_sequence_runner(const Sequence& sequence);
    void stop_sequence(const Sequence& sequence);
    void stop_all_sequences();

    // --- Scheduled calls: after a delay of scaled time, optionally repeating ---
    template <class T>
    void invoke(void (T::*method)(), float delay) {
        schedule(method, delay, 0);
    }
    template <class T>
    void invoke_repeating(void (T::*method)(), float delay, float repeat_rate) {
        schedule(method, delay, repeat_rate);
    }
    template <class T>
    void cancel_invoke(void (T::*method)()) {
        InvokeKey key = InvokeKey::of(method);
        scheduler().cancel_invoke(*this, &key);
    }
    void cancel_invoke() { scheduler().cancel_invoke(*this, nullptr); }
    template <class T>
    bool is_invoking(void (T::*method)()) const {
        InvokeKey key = InvokeKey::of(method);
        return scheduler().is_invoking(*this, &key);
    }
    bool is_invoking() const { return scheduler().is_invoking(*this, nullptr); }

    // --- Time ---
    const Clock& clock() const;
    float delta_time() const { return clock().delta_time(); }
    float time() const { return clock().time(); }

  private:
    friend class World;

    Scheduler& scheduler() const;
    template <class T>
    void schedule(void (T::*method)(), float delay, float repeat_rate) {
        T* self = static_cast<T*>(this);
        scheduler().invoke(
            *this, InvokeKey::of(method), [self, method] { (self->*method)(); }, delay,
            repeat_rate);
    }

    bool started_ = false;
    int run_order_ = 0;
    std::size_t run_slot_ = 0; // index among the world's behaviours of its order
};

} // namespace engine
