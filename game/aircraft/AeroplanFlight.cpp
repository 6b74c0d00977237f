// Aeroplan's flight model: what the aircraft does every physics step.
// Arcade flight: the transform is pushed along the nose by the speed, the
// stick turns it directly, and the rigid body only sinks it at low speed.

#include "game/aircraft/Aeroplan.hpp"

#include "engine/input/Input.hpp"
#include "engine/math/Scalar.hpp"
#include "engine/scene/World.hpp"
#include "game/state/DataBase.hpp"
#include "game/state/SceneContract.hpp"

#include <cmath>
#include <string>

namespace game {

void Aeroplan::fixed_update() {
    float dt = clock().fixed_delta_time();
    float s = speed;
    float g = Gaz ? Gaz->value() : 0;
    bool going = go;
    move_gun_sight();
    write_height();
    read_swipe(going);
    read_arrow_keys();
    apply_commands(s, g);
    if (m_rigidbody) m_rigidbody->add_force({0, -5 * mass, 0}, engine::ForceMode::Force);
    speed = engine::smooth_damp(s, g * maxSpeed, engineVelocity, smoothTimeEngine, dt);
    transform().translate({0, 0, (speed + ForsageSpeed) * dt}, engine::Space::Self);
    bank(dt);
    transform().rotate(engine::Vec3::right(), -(xxx * RotationSpeed * dt), engine::Space::Self);
    transform().rotate(engine::Vec3::up(), zzz * RotationSpeed * dt, engine::Space::World);
    drive_engine_sound();
    drive_exhaust();
    drive_surfaces();
    drive_propellers();
}

void Aeroplan::move_gun_sight() {
    if (!cam || !pulemetPricel || !PricelPulemet) return;
    engine::Vec3 v = cam->world_to_viewport_point(pulemetPricel->position());
    engine::PixelSize screen = cam->screen_size();
    PricelPulemet->transform().set_position(
        {v.x * static_cast<float>(screen.width), v.y * static_cast<float>(screen.height), 0});
}

void Aeroplan::write_height() {
    if (!heightText) return;
    float tenths = (transform().position().y - startHeight) * 10;
    heightText->text = std::to_string(static_cast<int>(std::floor(tenths)));
}

// The trailing point follows the first touch in frame time, over the frame's
// scaled duration, so it trails the finger alike at every screen rate; a slow
// drag keeps it close, a fast flick leaves it far behind.
void Aeroplan::update() {
    auto* input = world().system<engine::Input>();
    if (!input || input->touch_count() == 0) return;
    const engine::Touch& touch = input->touch(0);
    engine::Vec2 p = touch.position;
    switch (touch.phase) {
    case engine::TouchPhase::Began:
        startPosX = p.x;
        startPosY = p.y;
        break;
    case engine::TouchPhase::Moved:
        startPosX = engine::smooth_damp(startPosX, p.x, rollVelosityX, 0.2f, delta_time());
        startPosY = engine::smooth_damp(startPosY, p.y, rollVelosityY, 0.2f, delta_time());
        break;
    default:
        break;
    }
}

// A release far from the trailing point starts a roll and/or a loop.
void Aeroplan::read_swipe(bool going) {
    auto* input = world().system<engine::Input>();
    if (!input || input->touch_count() == 0) return;
    const engine::Touch& touch = input->touch(0);
    if (touch.phase != engine::TouchPhase::Ended || going) return;
    engine::Vec2 p = touch.position;
    if (std::fabs(p.x - startPosX) > 500 && speed > maxSpeed - 2) {
        if (p.x < startPosX) {
            start_roll_left();
        } else {
            start_roll_right();
        }
    }
    if (std::fabs(p.y - startPosY) > 500 && speed > maxSpeed - 2) {
        stop_sequence(petliUp);
        stop_sequence(petliDown);
        if (p.y > startPosY) {
            petliUp = PetliUp().named("PetliUp");
            start_sequence(petliUp);
        } else {
            petliDown = PetliDown().named("PetliDown");
            start_sequence(petliDown);
        }
    }
}

void Aeroplan::read_arrow_keys() {
    auto* input = world().system<engine::Input>();
    if (!input) return;
    bool fast = speed > maxSpeed - 2;
    if (input->key_down(engine::Key::Left) && fast) start_roll_left();
    if (input->key_down(engine::Key::Right) && fast && !go) start_roll_right();
    if (input->key_down(engine::Key::Up) && fast) start_sequence(PetliUp());
    if (input->key_down(engine::Key::Down) && fast && !go) start_sequence(PetliDown());
}

void Aeroplan::apply_commands(float s, float g) {
    smoothTimeEngine = s < 1 + g * maxSpeed ? 3.2f - acceleration : 5;
    xxx = engine::clamp(s / 5, 0, 1) * DataBase::vertical;
    zzz = engine::clamp(s / 5, 0.3f, 1) * DataBase::horizontal;
    mass = engine::clamp((5 - s) / 5, 0, 1);
}

// The bank is steered toward -90 degrees per unit of stick plus a manoeuvre's
// extra roll; pitch and heading stay as they are.
void Aeroplan::bank(float dt) {
    engine::Vec3 e = transform().euler_angles();
    engine::Quat target = engine::Quat::euler(e.x, e.y, zzz2 - 90 * zzz);
    transform().set_rotation(engine::slerp(transform().rotation(), target, dt * rollSpeed));
}

void Aeroplan::drive_engine_sound() {
    if (maxSpeed == 0) return; // a speed rating of -0.4 leaves no top speed to compare with
    if (audioEngine2) audioEngine2->set_volume(engine::clamp(speed / maxSpeed, 0, 1));
    if (audioEngine) audioEngine->set_pitch(0.4f + 1.2f * speed / maxSpeed);
}

void Aeroplan::drive_exhaust() {
    float t = maxSpeed == 0 ? 0 : engine::clamp(speed / maxSpeed, 0, 1);
    for (std::size_t i = 0; i < turboParticle.size(); ++i) {
        if (turboParticle[i])
            turboParticle[i]->start_color =
                engine::lerp(engine::Color::black(), engine::Color::white(), t);
        if (i < turboRenderer.size() && turboRenderer[i]) {
            turboRenderer[i]->material().set_color(property::color,
                                                   engine::lerp(engine::Color::black(), _color, t));
        }
    }
}

// The surfaces follow the raw stick, not the speed-scaled commands.
void Aeroplan::drive_surfaces() {
    for (Zakrilki& surface : zakrilki) {
        float d = 0;
        switch (surface.axis) {
        case Axis::xxx:
            d = -DataBase::vertical * surface.m_angle;
            break;
        case Axis::yyy:
            d = yyy * surface.m_angle;
            break;
        case Axis::zzz:
            d = DataBase::horizontal * surface.m_angle;
            break;
        default:
            continue;
        }
        if (!surface.zakrilka) continue;
        surface.zakrilka->set_local_rotation(surface.originalLocalRotation *
                                             engine::Quat::angle_axis(d, engine::Vec3::right()));
    }
}

// The angle per step is the speed itself, not scaled by the step; above 100
// the spinning-disc picture stands in for the blades.
void Aeroplan::drive_propellers() {
    bool disc = speed > 100;
    for (std::size_t i = 0; i < Propeller.size(); ++i) {
        const engine::Ref<engine::Transform>& propeller = Propeller[i];
        if (!propeller) continue;
        propeller->rotate(propellerRotation * speed, engine::Space::Self);
        if (i < propellerBlades.size() && propellerBlades[i])
            propellerBlades[i]->set_enabled(!disc);
        if (propeller->child_count() > 0) propeller->child(0).object().set_active(disc);
    }
}

} // namespace game
