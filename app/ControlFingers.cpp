#include "app/ControlFingers.hpp"

#include "engine/input/Input.hpp"
#include "engine/math/Scalar.hpp"
#include "engine/ui/PointerRouter.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/controls/AcceleratorJoystick.hpp"
#include "game/controls/Joystick.hpp"
#include "game/state/SceneContract.hpp"

namespace app {

namespace {

engine::Vec2 screen_point(const engine::Transform& t) {
    engine::Vec3 p = t.position();
    return {p.x, p.y};
}

engine::Slider* find_throttle(const engine::World& world) {
    engine::Object* found = world.find(game::name::Engine);
    return found ? found->get_component<engine::Slider>() : nullptr;
}

// The control found before while it lives and is active (a lookup scans every
// object, and the fingers ask each frame); else found again.
template <class T, class Find>
T* cached(engine::Ref<T>& ref, Find find) {
    if (T* held = ref.get(); held && held->object().active_in_hierarchy()) return held;
    ref = find();
    return ref.get();
}

// Where on the screen the slider reads `t` (0 to 1; beyond the ends it clamps).
engine::Vec2 slider_point(engine::Slider& slider, float t) {
    const engine::RectTransform* track = slider.object().get_component<engine::RectTransform>();
    if (slider.handle_rect && slider.handle_rect->transform().parent()) {
        auto& parent = slider.handle_rect->transform().parent()->object();
        if (auto* area = parent.get_component<engine::RectTransform>()) track = area;
    }
    if (!track) return screen_point(slider.transform());
    engine::RectTransform::Rect r = track->rect();
    engine::Vec2 local = r.min + r.size * 0.5f;
    if (slider.vertical) {
        local.y = engine::lerp_unclamped(r.min.y, r.max().y, t);
    } else {
        local.x = engine::lerp_unclamped(r.min.x, r.max().x, t);
    }
    engine::Vec3 p = track->transform().transform_point({local.x, local.y, 0});
    return {p.x, p.y};
}

// A little past the ends, so that 0 and 1 are reached exactly.
float slider_fraction(const engine::Slider& slider, float value) {
    float range = slider.max_value - slider.min_value;
    float t = range != 0 ? (value - slider.min_value) / range : 0;
    if (t >= 1) return 1.05f;
    if (t <= 0) return -0.05f;
    return t;
}

// Whether a press at `point` would reach `control` (not before the first
// layout, nor under another widget).
bool reaches(engine::World& world, engine::Vec2 point, const engine::Object& control) {
    auto* ui = world.system<engine::UiSystem>();
    if (!ui || world.clock().frame_count() == 0) return false; // laid out in the first frame
    return engine::PointerRouter::receiver_at(
               point, [&](engine::Vec2 p) { return ui->raycast(world, p); }) == &control;
}

} // namespace

engine::Slider* ControlFingers::slider(const engine::World& world) {
    return cached(slider_, [&] { return find_throttle(world); });
}

std::optional<float> ControlFingers::throttle(const engine::World& world) {
    engine::Slider* slider = this->slider(world);
    if (!slider) return std::nullopt;
    return slider->value();
}

void ControlFingers::set_stick(engine::World& world, std::optional<engine::Vec2> axes) {
    auto* joystick = cached(joystick_, [&] { return world.find_object_of_type<game::Joystick>(); });
    if (!joystick || !joystick->enabled() || !joystick->StickRect || !joystick->CenterReference) {
        if (axes || tilted_) tilt(world, axes.value_or(engine::Vec2{}));
        tilted_ = axes.has_value();
        return;
    }
    if (!axes) return let_go(stick_);
    engine::Vec2 centre = screen_point(joystick->CenterReference->transform());
    engine::Vec2 knob = screen_point(joystick->StickRect->transform());
    if (!stick_.down && !reaches(world, knob, joystick->object())) return;
    touch(stick_, knob, centre + *axes * joystick->Radio);
}

// The tilt control reads 4 x the acceleration's side and (less the neutral
// value it calibrated) its depth; a level device is neutral for the side.
void ControlFingers::tilt(engine::World& world, engine::Vec2 axes) {
    auto* tilt_control = cached(
        tilt_control_, [&] { return world.find_object_of_type<game::AcceleratorJoystick>(); });
    float neutral = tilt_control ? tilt_control->kalibrovka : engine::Input::flat_acceleration.z;
    script_.set_acceleration({axes.x / 4, 0, neutral + axes.y / 4});
}

void ControlFingers::set_throttle(engine::World& world, std::optional<float> value) {
    engine::Slider* slider = this->slider(world);
    if (!value || !slider) return let_go(throttle_);
    engine::Vec2 handle = slider_point(*slider, slider_fraction(*slider, slider->value()));
    if (!throttle_.down && !reaches(world, handle, slider->object())) return;
    touch(throttle_, handle, slider_point(*slider, slider_fraction(*slider, *value)));
}

void ControlFingers::tap(engine::World& world,
                         std::initializer_list<const engine::Object*> controls) {
    if (tap_.down) return let_go(tap_);
    for (const engine::Object* control : controls) {
        if (!control) continue;
        engine::Vec2 at = screen_point(control->transform());
        if (reaches(world, at, *control)) return touch(tap_, at, at);
    }
}

void ControlFingers::press(engine::World& world, int slot, const engine::Object* control,
                           bool down) {
    Finger& finger = buttons_.at(static_cast<std::size_t>(slot));
    if (!down || !control) return let_go(finger);
    if (finger.down) return;
    engine::Vec2 at = screen_point(control->transform());
    if (reaches(world, at, *control)) touch(finger, at, at);
}

// Presses where the control now is (so nothing jumps), then moves on later frames.
void ControlFingers::touch(Finger& finger, engine::Vec2 press_at, engine::Vec2 move_to) {
    if (!finger.down) {
        finger.down = true;
        finger.at = press_at;
        script_.finger_down(finger.id, press_at);
        return;
    }
    if (finger.at == move_to) return;
    finger.at = move_to;
    script_.finger_move(finger.id, move_to);
}

void ControlFingers::let_go(Finger& finger) {
    if (!finger.down) return;
    finger.down = false;
    script_.finger_up(finger.id, finger.at);
}

} // namespace app
