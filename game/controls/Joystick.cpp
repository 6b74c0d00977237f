/*
 * Turns a finger's position on the canvas into two steering axes. The pointer handlers move the
 * knob, and update reads the knob's position back each frame, so the knob itself carries the input
 * between them. lastId decides whose drags count, while isFree tells update to pull the knob home.
 * The scale sequences run alongside and change only the knob's scale.
 */
#include "game/controls/Joystick.hpp"

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/PointerEvent.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/state/DataBase.hpp"
#include "game/state/Lookup.hpp"
#include "game/state/SavedKeys.hpp"

#include <cmath>

namespace game {

namespace {

engine::Canvas* find_canvas(engine::Transform& root) {
    if (auto* canvas = root.object().get_component<engine::Canvas>()) return canvas;
    return root.object().get_component_in_children<engine::Canvas>();
}

} // namespace

void Joystick::describe(engine::Fields& f) {
    // Radio divides the knob's travel; SmoothTime is taken from 1.
    f("Radio", Radio, engine::Range::above(0, engine::Range::largest));
    f("SmoothTime", SmoothTime, engine::Range::from(0, 1));
    f("OnPressScale", OnPressScale, engine::Range::size());
    f("Duration", Duration, engine::Range::size());
    f("StickRect", StickRect)("CenterReference", CenterReference);
}

void Joystick::start() {
    // The tilt control steers; the set-up below still runs this once.
    if (read_saved(world(), saved::Control) == 1) object().set_active(false);
    if (!StickRect) {
        set_enabled(false);
        return;
    }
    // The search starts at the root of the hierarchy, so the joystick may sit at any depth; a
    // canvas on the root itself wins over one below it.
    m_Canvas = find_canvas(transform().root());
    if (!m_Canvas) {
        engine::log_error("Required at lest one canvas for joystick work.!");
        set_enabled(false);
        return;
    }
    if (!CenterReference) return; // no centre to measure from: update does nothing
    DeathArea = CenterReference->transform().position();
    // The baseline that radio() compares the centre's later distance with.
    diff = DeathArea.length();
    PressScaleVector = {OnPressScale, OnPressScale, OnPressScale};
}

void Joystick::update() {
    if (!StickRect || !CenterReference) return;
    DeathArea = CenterReference->transform().position();
    engine::Transform& knob = StickRect->transform();
    engine::Vec3 at = knob.position();
    // With Radio 50, a knob 25 units right of the centre gives 0.5. The axes are taken before the
    // glide below moves the knob, so the frame that snaps it home still publishes the previous
    // offset and the next one publishes 0.
    DataBase::horizontal = (at.x - DeathArea.x) / Radio;
    DataBase::vertical = (at.y - DeathArea.y) / Radio;
    if (!isFree) return;
    knob.set_position(
        engine::smooth_damp(at, DeathArea, currentVelocity, 1 - SmoothTime, delta_time()));
    if (engine::distance(knob.position(), DeathArea) < 0.1f) {
        isFree = false;
        knob.set_position(DeathArea);
    }
}

void Joystick::on_pointer_down(const engine::PointerEvent& e) {
    if (lastId != -2) return; // a second finger while one holds the knob
    lastId = e.pointer_id;
    // A press and a release animation running together would pull the scale toward two targets.
    stop_all_sequences();
    start_sequence(ScaleJoysctick(true));
    // The press counts as a first drag, so the knob jumps to the finger at once; lastId must
    // already be set or on_drag would ignore it.
    on_drag(e);
}

void Joystick::on_drag(const engine::PointerEvent& e) {
    if (e.pointer_id != lastId) return;
    isFree = false;
    auto* input = world().system<engine::Input>();
    if (!input || !m_Canvas || !StickRect || !CenterReference) return;
    engine::Vec3 p = m_Canvas->touch_position(*input, GetTouchID());
    float d = engine::distance(engine::Vec2{DeathArea.x, DeathArea.y}, engine::Vec2{p.x, p.y});
    float travel = radio();
    engine::Transform& knob = StickRect->transform();
    if (d < travel) {
        knob.set_position(p);
    } else {
        // Beyond the travel the knob stays on the rim in the finger's direction: with travel 50, a
        // finger 80 units to the right leaves it 50 to the right.
        knob.set_position(DeathArea + travel * (p - DeathArea).normalized());
    }
}

void Joystick::on_pointer_up(const engine::PointerEvent& e) {
    isFree = true;
    currentVelocity = engine::Vec3::zero();
    if (e.pointer_id != lastId) return;
    lastId = -2;
    stop_all_sequences();
    start_sequence(ScaleJoysctick(false));
}

float Joystick::radio() const {
    float now = CenterReference ? CenterReference->transform().position().length() : diff;
    // If diff is 500 and the centre is now 510 from the origin, a Radio of 50 gives 60.
    return Radio + std::fabs(diff - now);
}

int Joystick::GetTouchID() const {
    auto* input = world().system<engine::Input>();
    return input ? input->touch_index(lastId) : -1;
}

// Each frame closes a share of the remaining gap, and that share grows with t / Duration. It
// starts from the current scale, so a quick release carries on from wherever the press had got to.
// A Duration of 0 leaves the scale unchanged.
engine::Sequence Joystick::ScaleJoysctick(bool increase) {
    engine::Vec3 target = increase ? PressScaleVector : engine::Vec3::one();
    float t = 0;
    while (t < Duration) {
        if (!StickRect) co_return;
        engine::Transform& knob = StickRect->transform();
        engine::Vec3 scale = knob.local_scale();
        float step = clock().per_frame_fraction(engine::clamp01(t / Duration));
        knob.set_local_scale(scale + (target - scale) * step);
        t += delta_time();
        co_await engine::next_frame();
    }
}

} // namespace game
