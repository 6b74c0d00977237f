// Aeroplan's damage, contacts and crash: hits wear the armour down; the wrong
// trigger, the ground with the gear up or leaving the dome destroys it.

#include "game/aircraft/Aeroplan.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/platform/PreferenceStore.hpp"
#include "engine/platform/SceneManager.hpp"
#include "engine/scene/World.hpp"
#include "game/aircraft/MissionReports.hpp"
#include "game/state/Language.hpp"
#include "game/state/SavedKeys.hpp"
#include "game/state/SceneContract.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace game {

namespace {

constexpr float explosion_lifetime = 3; // seconds of scaled time
constexpr float hard_collision_speed = 2;

// Tags the aircraft passes through.
constexpr std::array<std::string_view, 7> safe_tags = {
    tag::Ground, tag::Radar, tag::Target, tag::Finish, tag::EnemyBulet, tag::Cupol, tag::Corona};

bool is_safe(const engine::Object& other) {
    return std::find(safe_tags.begin(), safe_tags.end(), other.tag()) != safe_tags.end();
}

std::string landing_notice(const engine::World& world) {
    auto* prefs = world.system<engine::PreferenceStore>();
    switch (prefs ? prefs->get_int(saved::Lang) : 0) {
    case 0:
        return "Landing here is allowed!";
    case 1:
        return "Здесь можно приземлится!";
    default:
        return "";
    }
}

} // namespace

void Aeroplan::Damage() {
    _armor -= _damage;
    if (ArmorImage) ArmorImage->set_fill_amount(std::max(_armor, 0.0f));
    if (_armor <= 0 && active) {
        active = false;
        Kill(Language::LANg(lang, "plane crash"));
    }
}

void Aeroplan::Kill(const std::string& info) {
    // An aircraft already switched off has crashed: its first pose and reason stand.
    if (!object().active_self()) return;
    ForsageSpeed = 0;
    auto* scenes = world().system<engine::SceneManager>();
    if (engine::Object* explosion =
            scenes ? scenes->resources().load(resource::ExplosionAnim0) : nullptr) {
        engine::Object& boom =
            world().clone(*explosion, transform().position(), engine::Quat::identity());
        world().destroy(boom, explosion_lifetime);
    }
    if (auto* mission = world().find_object_of_type<MissionReports>())
        mission->GameOver(false, info, _position2, _rotation2, cam_position2, cam_rotation2, false);
    object().set_active(false);
}

// Both colliders of the aircraft touch what it flies into: the first contact
// with an object in a physics step is the one handled.
bool Aeroplan::first_contact(std::vector<const engine::Object*>& seen,
                             const engine::Object& other) {
    std::uint64_t step = world().clock().step_count();
    if (step != contact_step) {
        contact_step = step;
        entered.clear();
        exited.clear();
    }
    if (std::find(seen.begin(), seen.end(), &other) != seen.end()) return false;
    seen.push_back(&other);
    return true;
}

void Aeroplan::on_trigger_enter(engine::Collider& c) {
    engine::Object& other = c.object();
    if (!first_contact(entered, other)) return;
    if (!is_safe(other)) Kill(Language::LANg(lang, "plane crash"));
    bool gear_down = anim && anim->get_bool(anim::Shassy);
    if (!gear_down && other.compare_tag(tag::Ground)) Kill(Language::LANg(lang, "plane crash"));
    if (other.name() == name::SarEnter) {
        world().destroy(other);
        if (auto* mission = world().find_object_of_type<MissionReports>())
            mission->Sar(landing_notice(world()));
    }
}

void Aeroplan::on_trigger_exit(engine::Collider& c) {
    engine::Object& other = c.object();
    if (!first_contact(exited, other)) return;
    if (other.compare_tag(tag::Cupol)) Kill(Language::LANg(lang, "Out of boundary line"));
    if (other.compare_tag(tag::Ground) && shassi_btn) shassi_btn->interactable = true;
}

// A hard knock leaves the aircraft flying but no longer destroyed by hits.
void Aeroplan::on_collision_enter(const engine::Collision& collision) {
    if (collision.relative_speed > hard_collision_speed && active) active = false;
}

} // namespace game
