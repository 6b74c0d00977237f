#pragma once
// World: the objects of the loaded scene (plus any kept across scene loads),
// their systems, clock and scheduler, and the frame loop.
//
// One frame, in this order (frame()):
//   1. begin_frame of every system: input is polled; start of behaviours not
//      started yet; dispatch_input of every system: pointer events are routed,
//      so they reach only behaviours that have set themselves up.
//   2. Physics steps: the frame's scaled delta (at most 0.25 s) is added to an
//      accumulator that runs one step per 0.02 s, at most 5 steps a frame. Time
//      beyond that is dropped before the steps run, so a slow frame slows the
//      simulation rather than spiralling, and the step clock stays on the frame
//      clock: a step's time() is the frame's time less what is left in the
//      accumulator after it. Each step: start of behaviours not started yet;
//      fixed_update of every active behaviour; start of behaviours made meanwhile
//      (so a new trigger's contacts come after its start); physics_step of every
//      system (the simulation steps and its trigger and collision events are
//      delivered); sequences waiting for a physics step resume;
//      after_physics_step of every system.
//   3. start of every behaviour not started yet.
//   4. update of every active behaviour; scheduled calls that are due; sequences
//      whose frame or seconds waits are over.
//   5. late_update of every active behaviour.
//   6. render of every system, with alpha = accumulator / fixed step, so poses
//      moved in physics steps are drawn between the last two steps.
//   7. End of frame: destructions take effect (the tree is switched off, with
//      on_disable parents first, then on_destroy; then the objects are gone and
//      references to them read empty); end_frame of every system (a requested
//      scene load happens here).
//
// Objects made during a frame get awake and on_enable at once, and start before
// their first update or physics step; work already queued for them in the same
// frame still happens. A dormant world (templates) runs no lifecycle at all.
//
// Behaviours run in the order of their execution_order() (Behaviour.hpp), and
// in creation order among equals; start, fixed_update, update and late_update
// all follow it.
//
// Due times (waits, scheduled calls, delayed destruction) are taken from
// clock().time_precise() wherever they are asked for, in a frame or in a step,
// and compared with the same clock: a timer lasts its length whoever starts it.

#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Clock.hpp"
#include "engine/scene/EnabledComponents.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Scheduler.hpp"
#include "engine/scene/System.hpp"

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class World {
  public:
    enum class Lifecycle { Live, Dormant };

    explicit World(Lifecycle lifecycle = Lifecycle::Live);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    bool dormant() const { return lifecycle_ == Lifecycle::Dormant; }

    // --- Objects ---
    Object& create_object(std::string name = "Object", Transform* parent = nullptr);
    // Deep copy of an object tree (of this world or another, such as a template):
    // components with their described fields; references into the copied tree
    // point at the copies, references outside stay. The copy keeps the
    // original's local pose under `parent`, or takes the given world pose.
    Object& clone(Object& original, Transform* parent = nullptr);
    Object& clone(Object& original, Vec3 position, Quat rotation, Transform* parent = nullptr);
    // Several trees cloned as one, as roots: references between them point at
    // the copies (a staged scene becoming the live one). Copies in order.
    std::vector<Object*> clone(const std::vector<Object*>& originals);
    // Takes effect at the end of this frame, or of the frame in which `delay`
    // seconds of scaled time have passed. Destroying an object destroys its
    // children: the whole tree is_destroying() from the call on (the delayed
    // form: once the delay has passed). A child moved out of the tree before
    // the end, even by the tree's own on_disable or on_destroy, is spared.
    void destroy(Object& object, float delay = 0);
    // From the call on (the delayed form: once the delay has passed), lookups no
    // longer return the component; it is removed at the end of the frame.
    void destroy(Component& component, float delay = 0);
    // Destroys every object now, with their hooks (scene unloads, shutdown).
    void clear();
    // Destroys every root (with its tree) for which `keep` is false, now, with
    // their hooks: a scene load replacing the scene but not what it keeps.
    void clear_except(const std::function<bool(const Object&)>& keep);

    // Scene loading: between hold_activation and release_activation, components
    // that become active get their awake and on_enable only at the release, in
    // the order they became active (parents first), so that every object of the
    // scene exists, switched on, before the first awake runs.
    void hold_activation();
    void release_activation();

    // --- Finding (active objects only, in creation order) ---
    // By name, or by a path from a root ("HUD/Armor").
    Object* find(std::string_view name_or_path) const;
    Object* find_with_tag(std::string_view tag) const;
    std::vector<Object*> find_objects_with_tag(std::string_view tag) const;
    template <class T>
    T* find_object_of_type() const;
    template <class T>
    std::vector<T*> find_objects_of_type() const;

    const std::list<Transform*>& roots() const { return roots_; }
    // In creation order.
    const std::list<std::shared_ptr<Object>>& objects() const { return objects_; }

    // --- Time, scheduling, systems ---
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    const Scheduler& scheduler() const { return scheduler_; }
    float interpolation_alpha() const;

    template <class S, class... Args>
    S& add_system(Args&&... args);
    template <class S>
    S* system() const;
    // Tells every system, in order, that the named scene has just been loaded.
    void scene_loaded(const std::string& scene_name);

    // --- Components a system serves, enabled and active (EnabledComponents.hpp) ---
    template <class T>
    const std::vector<T*>& enabled_components() {
        return list_of<T>().items();
    }
    // From the component's on_enable and on_disable.
    template <class T>
    void enlist(T& component) {
        list_of<T>().add(component);
    }
    template <class T>
    void delist(T& component) {
        list_of<T>().remove(component);
    }

    // Runs one frame of `unscaled_delta` real seconds (steps 1 to 7 above).
    void frame(float unscaled_delta);

  private:
    friend class Object;
    friend class Transform;
    friend class Component;

    template <class T>
    EnabledComponents<T>& list_of();

    void add_root(Transform& transform);
    void remove_root(Transform& transform);
    void register_component(Component& component);
    void unregister_component(Component& component);
    void compact_behaviours();

    void run_physics_steps();
    void physics_step();
    void run_starts();
    template <class Hook>
    void for_each_running_behaviour(Hook hook);
    void end_of_frame();
    void destroy_pending();
    void destroy_now(Object& object);
    void destroy_now(Component& component);

    Lifecycle lifecycle_;
    Clock clock_;
    Scheduler scheduler_{clock_};
    double accumulator_ = 0;

    std::vector<std::unique_ptr<System>> systems_;
    // Each system by the type asked for, found once (a frame asks many times).
    mutable std::unordered_map<std::type_index, System*> systems_by_type_;
    std::unordered_map<std::type_index, std::unique_ptr<EnabledComponentsBase>> enabled_lists_;
    // Lists, so that an object or root leaves in constant time.
    std::list<std::shared_ptr<Object>> objects_;
    std::list<Transform*> roots_;
    // By execution order, each in creation order; null where destroyed until compacted.
    std::map<int, std::vector<Behaviour*>> behaviours_;
    std::size_t destroyed_behaviours_ = 0;
    std::vector<Ref<Behaviour>> unstarted_;
    bool unstarted_sorted_ = true; // by execution order; registering appends
    bool activation_held_ = false;
    std::vector<Ref<Component>> held_activations_;

    template <class T>
    struct DelayedDestroy {
        Ref<T> target;
        double due;
    };
    std::vector<Ref<Object>> pending_objects_;
    std::vector<Ref<Component>> pending_components_;
    std::vector<DelayedDestroy<Object>> delayed_objects_;
    std::vector<DelayedDestroy<Component>> delayed_components_;
};

template <class T>
T* World::find_object_of_type() const {
    for (const auto& object : objects_) {
        if (!object->active_in_hierarchy()) continue;
        if (T* found = object->get_component<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::find_objects_of_type() const {
    std::vector<T*> found;
    for (const auto& object : objects_) {
        if (!object->active_in_hierarchy()) continue;
        for (T* component : object->get_components<T>())
            found.push_back(component);
    }
    return found;
}

template <class S, class... Args>
S& World::add_system(Args&&... args) {
    auto system = std::make_unique<S>(std::forward<Args>(args)...);
    S& added = *system;
    systems_.push_back(std::move(system));
    systems_by_type_.clear(); // a type asked for before may be served now
    return added;
}

template <class S>
S* World::system() const {
    auto [at, added] = systems_by_type_.try_emplace(std::type_index(typeid(S)), nullptr);
    if (added) {
        for (const auto& system : systems_) {
            if (auto* found = dynamic_cast<S*>(system.get())) {
                at->second = found;
                break;
            }
        }
    }
    return static_cast<S*>(at->second);
}

template <class T>
EnabledComponents<T>& World::list_of() {
    auto& list = enabled_lists_[std::type_index(typeid(T))];
    if (!list) list = std::make_unique<EnabledComponents<T>>();
    return static_cast<EnabledComponents<T>&>(*list);
}

} // namespace engine
