#pragma once
// Joystick: the on-screen touch joystick, on a widget of a game scene's canvas
// whose object holds (or is the parent of) the knob StickRect and the centre
// marker CenterReference.
//
// Order: start (first frame) reads "Control" and switches the object off when
// the tilt control steers (1), then finds the canvas and the centre. Pointer
// handlers run when the UI system routes the frame's pointers (dispatch_input),
// before the frame's physics steps; update then writes DataBase::horizontal and DataBase::vertical from
// the knob's offset, so the flight model's next steps read this frame's knob.
// A released knob glides back in update and snaps onto the centre within 0.1.
// Only the first finger pressed holds the knob; any finger's release frees it.

#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Sequence.hpp"

namespace engine {
class Canvas;
class RectTransform;
} // namespace engine

namespace game {

class Joystick : public engine::Behaviour {
  public:
    float Radio = 50;        // knob travel in canvas units, and the axes' divisor
    float SmoothTime = 0.5f; // the return glide uses smooth time 1 - SmoothTime
    float OnPressScale = 1.5f;
    float Duration = 1; // seconds of the press and release scale animation
    engine::Ref<engine::RectTransform> StickRect;
    engine::Ref<engine::RectTransform> CenterReference;
    engine::Vec3 DeathArea;
    engine::Vec3 currentVelocity;
    bool isFree = false;
    int lastId = -2; // pointer holding the knob; -2 when none
    engine::Ref<engine::Canvas> m_Canvas;
    float diff = 0; // the centre's distance from the world origin at the first frame
    engine::Vec3 PressScaleVector;

    void describe(engine::Fields& f) override;
    void start() override;
    void update() override;
    void on_pointer_down(const engine::PointerEvent& e) override;
    void on_drag(const engine::PointerEvent& e) override;
    void on_pointer_up(const engine::PointerEvent& e) override;

    // Knob travel: Radio, grown by how far the centre's distance from the world
    // origin has changed since the first frame.
    float radio() const;
    // Index in this frame's touch list of the finger lastId; -1 if none.
    int GetTouchID() const;
    // Grows the knob toward OnPressScale (increase) or shrinks it toward 1.
    engine::Sequence ScaleJoysctick(bool increase);
};

} // namespace game
