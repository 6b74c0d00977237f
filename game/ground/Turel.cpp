/*
 * Aiming and firing run side by side and meet in `datark`: update turns it toward the target each
 * frame, and Fire gives its position and rotation to the cloned bullet. Begin sets up both and
 * starts the firing loop only after its wait. Kill works once, ending with the object destroyed.
 */
#include "game/ground/Turel.hpp"

#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/World.hpp"
#include "game/ground/Effects.hpp"
#include "game/mission/AirplanController.hpp"
#include "game/state/SceneContract.hpp"

namespace game {

namespace {
constexpr std::size_t wreck_child = 2;
constexpr float explosion_scale = 2;
constexpr float explosion_lifetime = 2;
} // namespace

void Turel::describe(engine::Fields& f) {
    f("target", target)("viz", viz)("glux", glux)("Armor", Armor);
}

void Turel::start() {
    start_sequence(Begin().named("Turel start"));
}

engine::Sequence Turel::Begin() {
    sourse = object().get_component<engine::AudioSource>();
    bulet = load_template(world(), resource::TurelBulet);
    engine::Object& aim = world().create_object("datark", &transform());
    if (glux) aim.transform().set_position(glux->position());
    datark = aim.transform();
    co_await engine::wait_seconds(1);
    engine::Object* player = world().find_with_tag(tag::Player);
    target = player ? &player->transform() : nullptr;
    // FindPlayer waits 4 s before its first look, so with the wait above no shot comes earlier
    // than about 5 s after start.
    start_sequence(FindPlayer().named("Turel FindPlayer"));
    airplanController = world().find_object_of_type<AirplanController>();
    if (airplanController) airplanController->AdEnemi(object(), engine::Color::black());
}

void Turel::update() {
    if (!target || !datark) return;
    datark->look_at(target->position());
    engine::Vec3 aim = datark->euler_angles();
    // Yaw is set in world space and pitch in local space, so each part is given one axis of the
    // aim.
    if (viz) viz->set_rotation(engine::Quat::euler({0, aim.y, 0}));
    if (glux) glux->set_local_rotation(engine::Quat::euler({aim.x, 0, 0}));
}

engine::Sequence Turel::FindPlayer() {
    for (;;) {
        co_await engine::wait_seconds(4);
        // Sight is tested once per burst, while Fire rechecks only the distance. A blocked line
        // costs another full 4 s wait.
        if (!sees_target()) continue;
        if (sourse) sourse->play();
        for (int shot = 0; shot < 5; ++shot) {
            Fire();
            co_await engine::wait_seconds(0.1f);
        }
    }
}

// The first thing on the line to the target, within range, is the player.
bool Turel::sees_target() const {
    if (!target) return false;
    engine::Vec3 from = transform().position();
    auto hit = engine::PhysicsWorld::of(world()).ray_cast(from, target->position() - from, range);
    return hit && hit->object->compare_tag(tag::Player);
}

void Turel::Fire() {
    if (!target || !bulet || !datark) return;
    if (!(engine::distance(target->position(), transform().position()) < range)) return;
    world().clone(*bulet, datark->position(), datark->rotation());
}

void Turel::Kill(float damag) {
    if (destroyed) return;
    Armor -= damag;
    // Armour of exactly 0 survives: from 1, a hit of 1 leaves it standing and a rocket's 1.1
    // destroys it.
    if (!(Armor < 0)) return;
    destroyed = true;
    if (airplanController) airplanController->DestroiEnemi(object(), 0);
    // The wreck is detached before the destroy below, or it would go with its parent.
    if (transform().child_count() > wreck_child) {
        engine::Transform& wreck = transform().child(wreck_child);
        wreck.object().set_active(true);
        wreck.set_parent(nullptr);
    }
    world().destroy(object());
    engine::Object* boom = spawn_effect(world(), load_template(world(), resource::ExplosionAnim0),
                                        transform().position(), explosion_lifetime);
    if (boom) boom->transform().set_local_scale(engine::Vec3::one() * explosion_scale);
}

} // namespace game
