/*
 * Takes a world's objects from creation to destruction and drives its frames. Registering a
 * behaviour files it twice: in the list for its execution order, which the update passes walk, and
 * in unstarted_, which run_starts works through. The destroy calls mark and queue their target,
 * and destroy_pending later runs the hooks and removes it. A destroyed behaviour leaves a null
 * slot until compact_behaviours runs, so the slot numbers stored in the others stay right in
 * between. A dormant world skips both the behaviour lists and the destruction hooks.
 */
#include "engine/scene/World.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace engine {

namespace {
// Frame deltas are 32-bit; a frame of exactly one step must run that step.
constexpr double step_tolerance = 1e-6;

// Parents come before their children in the result. Callers walk this copy, so a hook may move
// objects about without upsetting the walk.
void collect_subtree(Object& object, std::vector<Object*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children())
        collect_subtree(child->object(), out);
}
} // namespace

World::World(Lifecycle lifecycle) : lifecycle_(lifecycle) {}

World::~World() {
    clear();
    // Systems go after the objects, whose on_disable and on_destroy hooks may still call on them.
    systems_.clear();
}

Object& World::create_object(std::string name, Transform* parent) {
    auto object = std::make_shared<Object>(Object::Key{}, *this, std::move(name));
    object->in_world_ = objects_.insert(objects_.end(), object);
    // Filed as a root even when a parent is given, so that set_parent starts from a transform
    // whose as_root_ is valid.
    add_root(object->transform());
    if (parent) object->transform().set_parent(parent, false);
    return *object;
}

void World::add_root(Transform& transform) {
    transform.as_root_ = roots_.insert(roots_.end(), &transform);
}

void World::remove_root(Transform& transform) {
    // The transform must be in roots_ at this point: as_root_ is the iterator add_root stored, and
    // erasing it a second time would be undefined.
    roots_.erase(transform.as_root_);
}

void World::register_component(Component& component) {
    if (dormant()) return;
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        // The order is stored because unregister_component must find the same list again, whatever
        // execution_order() answers by then.
        behaviour->run_order_ = behaviour->execution_order();
        std::vector<Behaviour*>& list = behaviours_[behaviour->run_order_];
        behaviour->run_slot_ = list.size();
        list.push_back(behaviour);
        unstarted_.emplace_back(*behaviour);
        unstarted_sorted_ = false;
    }
}

void World::unregister_component(Component& component) {
    component.destroyed_ = true;
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (!behaviour || dormant()) return;
    scheduler_.forget(*behaviour);
    // Erasing here would shift the later entries and leave their run_slot_ pointing at the wrong
    // behaviour.
    behaviours_[behaviour->run_order_][behaviour->run_slot_] = nullptr;
    ++destroyed_behaviours_;
}

// Closes the gaps and renumbers: a list of A, null, C becomes A, C, and C's run_slot_ goes from 2
// to 1.
void World::compact_behaviours() {
    if (destroyed_behaviours_ == 0) return;
    destroyed_behaviours_ = 0;
    for (auto& [order, list] : behaviours_) {
        std::erase(list, nullptr);
        for (std::size_t i = 0; i < list.size(); ++i)
            list[i]->run_slot_ = i;
    }
}

// --- Destruction ---

void World::destroy(Object& object, float delay) {
    if (&object.world() != this) return;
    // Until the delay has passed the object is not marked in any way. A zero or negative delay
    // counts as none.
    if (delay > 0) {
        delayed_objects_.push_back({Ref<Object>(object), clock_.time_precise() + delay});
        return;
    }
    // A second request changes nothing, so an object is not queued twice.
    if (object.destroy_requested_) return;
    object.request_destroy();
    pending_objects_.emplace_back(object);
}

void World::destroy(Component& component, float delay) {
    if (&component.world() != this || component.removing_ || component.destroyed_) return;
    if (delay > 0) {
        delayed_components_.push_back({Ref<Component>(component), clock_.time_precise() + delay});
        return;
    }
    component.removing_ = true;
    pending_components_.emplace_back(component);
}

void World::destroy_pending() {
    auto take_due = [&](auto& delayed) {
        std::erase_if(delayed, [&](auto& entry) {
            // The target went some other way before its time came, so just the entry is dropped.
            if (!entry.target) return true;
            // The margin absorbs rounding: an entry due at 12 is taken at 11.99995, rather than a
            // whole frame later.
            if (clock_.time_precise() + 1e-4 < entry.due) return false;
            // Without a delay this queues into the pending list, not into the one being filtered
            // here.
            destroy(*entry.target);
            return true;
        });
    };
    take_due(delayed_objects_);
    take_due(delayed_components_);
    // on_destroy may destroy more; keep going until nothing is pending.
    while (!pending_objects_.empty() || !pending_components_.empty()) {
        // The batch is moved out first, because hooks that call destroy append to the pending
        // lists while this one is being walked.
        std::vector<Ref<Object>> objects = std::move(pending_objects_);
        std::vector<Ref<Component>> components = std::move(pending_components_);
        pending_objects_.clear();
        pending_components_.clear();
        for (const Ref<Object>& object : objects) {
            // The reference is empty if an earlier entry took this object along, as when a parent
            // and its child were both queued.
            if (object) destroy_now(*object);
        }
        for (const Ref<Component>& component : components) {
            if (component) destroy_now(*component);
        }
    }
    compact_behaviours();
}

// The tree is switched off as set_active(false) would (on_disable, parents
// first), then told on_destroy; what its hooks moved out of it lives on.
void World::destroy_now(Object& object) {
    // Holds the object until the function returns, past the point where objects_ lets go of it.
    std::shared_ptr<Object> keep = object.shared_from_this();
    if (!dormant()) {
        if (object.active_in_hierarchy_) object.propagate_activation(false);
        std::vector<Object*> tree;
        collect_subtree(object, tree);
        for (Object* o : tree) {
            // An on_destroy earlier in this loop may have moved this object out of the tree, and
            // then it is spared.
            if (o != &object && !o->transform().is_child_of(object.transform())) continue;
            // A copy, since on_destroy may add or remove components on the same object.
            std::vector<std::shared_ptr<Component>> components = o->components_;
            for (const auto& component : components) {
                // A component that never had its awake gets no on_destroy either.
                if (component->awoken_ && !component->destroyed_) component->on_destroy();
            }
        }
    }
    // Collected afresh, because the hooks may have moved objects out of the tree or into it. From
    // here on no hooks of the tree are called.
    std::vector<Object*> gone;
    collect_subtree(object, gone);
    for (Object* o : gone) {
        o->active_in_hierarchy_ = false;
        for (const auto& component : o->components_)
            unregister_component(*component);
    }

    // Just the top of the tree is unlinked from what stays behind; the links inside the tree go
    // with it.
    if (Transform* parent = object.transform().parent()) {
        parent->detach_child(object.transform());
        object.transform().parent_ = nullptr;
    } else {
        remove_root(object.transform());
    }
    for (Object* o : gone)
        objects_.erase(o->in_world_);
}

void World::destroy_now(Component& component) {
    std::shared_ptr<Component> keep = component.shared_from_this();
    if (!dormant() && component.awoken_) {
        component.destroyed_ = true; // its hooks see it gone, as a destroyed object's see it off
        component.object().deactivate_component(component);
        component.on_destroy();
    }
    // Also reached by components that never awoke or live in a dormant world, so that destroyed_
    // is set before the object drops them.
    unregister_component(component);
    component.object().remove_component(component);
}

void World::clear() {
    for (Transform* root : roots_)
        destroy(root->object());
    // Their targets go with the roots, so the timers are dropped rather than waited for.
    delayed_objects_.clear();
    delayed_components_.clear();
    destroy_pending();
}

// Asks about roots alone; children share the fate of their root. Unlike clear, it leaves delayed
// destructions in place, since their targets may be among what is kept.
void World::clear_except(const std::function<bool(const Object&)>& keep) {
    for (Transform* root : roots_) {
        if (!keep(root->object())) destroy(root->object());
    }
    destroy_pending();
}

// --- Held activation ---

void World::hold_activation() {
    activation_held_ = true;
}

void World::release_activation() {
    activation_held_ = false;
    // The list is moved out so that the awakes run below cannot change it during the walk.
    std::vector<Ref<Component>> held = std::move(held_activations_);
    held_activations_.clear();
    std::unordered_set<const Component*> done;
    for (const Ref<Component>& ref : held) {
        Component* component = ref.get();
        // A component held more than once is activated once, at its first place in the list.
        if (!component || !done.insert(component).second) continue;
        Object& object = component->object();
        // Checked at its turn, because an earlier awake may have switched the object off or
        // destroyed it.
        if (object.active_in_hierarchy() && !object.is_destroying() && !component->destroyed_) {
            object.activate_component(*component);
        }
    }
}

// --- Finding ---

Object* World::find(std::string_view name_or_path) const {
    // A path is split at its first slash: "HUD/Armor" looks in roots named "HUD" for "Armor".
    // Several roots may share a name, so a miss moves on to the next one. A plain name matches
    // objects at any depth.
    std::size_t slash = name_or_path.find('/');
    if (slash != std::string_view::npos) {
        std::string_view root_name = name_or_path.substr(0, slash);
        for (Transform* root : roots_) {
            if (root->object().name() != root_name) continue;
            Transform* found = root->find(name_or_path.substr(slash + 1));
            if (found && found->object().active_in_hierarchy()) return &found->object();
        }
        return nullptr;
    }
    for (const auto& object : objects_) {
        if (object->active_in_hierarchy() && object->name() == name_or_path) return object.get();
    }
    return nullptr;
}

Object* World::find_with_tag(std::string_view tag) const {
    for (const auto& object : objects_) {
        if (object->active_in_hierarchy() && object->compare_tag(tag)) return object.get();
    }
    return nullptr;
}

std::vector<Object*> World::find_objects_with_tag(std::string_view tag) const {
    std::vector<Object*> found;
    for (const auto& object : objects_) {
        if (object->active_in_hierarchy() && object->compare_tag(tag))
            found.push_back(object.get());
    }
    return found;
}

void World::scene_loaded(const std::string& scene_name) {
    for (const auto& system : systems_)
        system->scene_loaded(*this, scene_name);
}

// --- The frame ---

float World::interpolation_alpha() const {
    // With 0.005 s left over from a step of 0.02 s, alpha is 0.25.
    return static_cast<float>(std::clamp(accumulator_ / clock_.fixed_delta_, 0.0, 1.0));
}

template <class Hook>
void World::for_each_running_behaviour(Hook hook) {
    // Behaviours added meanwhile wait for their start.
    for (auto& [order, list] : behaviours_) {
        // Walks by index up to the size at the start, because a hook may append to this list and
        // move its storage.
        for (std::size_t i = 0, n = list.size(); i < n; ++i) {
            Behaviour* behaviour = list[i];
            // Asked just before each call, so a behaviour switched off by an earlier one is
            // skipped in the same pass.
            if (behaviour && behaviour->started_ && behaviour->is_active_and_enabled())
                hook(*behaviour);
        }
    }
}

void World::run_starts() {
    if (unstarted_.empty()) return;
    // Behaviours waiting on an inactive object stay in the list for ever: sort only what is new.
    if (!unstarted_sorted_) {
        // References that have gone empty sort as order 0; the loop below skips them.
        auto order_of = [](const Ref<Behaviour>& b) { return b ? b->run_order_ : 0; };
        // The sort must be stable to keep creation order among equal execution orders.
        std::stable_sort(unstarted_.begin(), unstarted_.end(),
                         [&](const auto& x, const auto& y) { return order_of(x) < order_of(y); });
        unstarted_sorted_ = true;
    }
    // Behaviours created by a start run their own start in the same pass.
    for (std::size_t i = 0; i < unstarted_.size(); ++i) {
        Behaviour* behaviour = unstarted_[i].get();
        if (!behaviour || !behaviour->is_active_and_enabled()) continue;
        // Taken off the list before start runs, so that nothing start sets off can start it twice.
        unstarted_[i].reset();
        behaviour->started_ = true;
        behaviour->start();
    }
    std::erase_if(unstarted_, [](const Ref<Behaviour>& b) { return !b || b->destroyed_; });
}

void World::physics_step() {
    clock_.in_step_ = true;
    ++clock_.step_count_;
    // The step clock moves before any hook, so the whole step sees the time at its end.
    clock_.fixed_time_ += clock_.fixed_delta_;
    run_starts();
    for_each_running_behaviour([](Behaviour& b) { b.fixed_update(); });
    run_starts();
    for (const auto& system : systems_)
        system->physics_step(*this, clock_.fixed_delta_);
    scheduler_.resume_step_waits();
    for (const auto& system : systems_)
        system->after_physics_step(*this);
    clock_.in_step_ = false;
}

// The step clock plus the accumulator is the frame clock: steps beyond the
// most a frame runs are dropped first, and the step clock jumps over them.
void World::run_physics_steps() {
    // Example with a step of 0.02 s, at most 5 steps and an empty accumulator: a delta of 0.25 s
    // makes 12 steps due, so 7 of them (0.14 s) are dropped and 0.11 s stays. Five steps run and
    // leave 0.01 s. The step clock has moved 0.14 + 0.10 = 0.24 s, which with the remainder is the
    // frame's 0.25 s.
    double step = clock_.fixed_delta_;
    accumulator_ += clock_.delta_;
    double due = std::floor((accumulator_ + step_tolerance) / step);
    if (due > Clock::max_steps_per_frame) {
        double dropped = (due - Clock::max_steps_per_frame) * step;
        accumulator_ = std::max(0.0, accumulator_ - dropped);
        clock_.fixed_time_ += dropped;
    }
    int steps = 0;
    while (accumulator_ + step_tolerance >= step && steps < Clock::max_steps_per_frame) {
        physics_step();
        // The tolerance can let a step run on slightly too little time, and the remainder must not
        // go below zero.
        accumulator_ = std::max(0.0, accumulator_ - step);
        ++steps;
    }
}

void World::end_of_frame() {
    destroy_pending();
    for (const auto& system : systems_)
        system->end_frame(*this);
}

void World::frame(float unscaled_delta) {
    ++clock_.frame_count_;
    clock_.unscaled_delta_ = unscaled_delta;
    clock_.unscaled_time_ += unscaled_delta;
    // The cap comes before the scale: a frame of 1 s at scale 0.5 gives 0.25 * 0.5 = 0.125 s,
    // while the unscaled clock gets the full second. At scale 0 no time is added for physics, but
    // update and late_update still run.
    clock_.delta_ = std::min(unscaled_delta, Clock::max_frame_time) * clock_.time_scale_;
    clock_.time_ += clock_.delta_;

    for (const auto& system : systems_)
        system->begin_frame(*this);
    run_starts();
    for (const auto& system : systems_)
        system->dispatch_input(*this);
    run_physics_steps();
    run_starts();
    for_each_running_behaviour([](Behaviour& b) { b.update(); });
    scheduler_.run_due_invokes();
    scheduler_.resume_frame_waits();
    for_each_running_behaviour([](Behaviour& b) { b.late_update(); });
    float alpha = interpolation_alpha();
    for (const auto& system : systems_)
        system->render(*this, alpha);
    end_of_frame();
}

} // namespace engine
