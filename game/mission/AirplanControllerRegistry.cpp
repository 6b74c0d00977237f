// AirplanController's registry of enemies: registering, reporting a kill,
// counting and the last kill; every frame their minimap points and on-screen
// markers, the radar sweep and the player's arrow.

#include "game/mission/AirplanController.hpp"

#include "engine/physics/Rigidbody.hpp"
#include "game/mission/Minimap.hpp"
#include "game/mission/MissionScene.hpp"
#include "game/mission/PortalPipe.hpp"
#include "game/mission/SelectTarget.hpp"
#include "game/state/Lookup.hpp"
#include "game/state/SceneContract.hpp"

#include <algorithm>

namespace game {

using namespace mission_scene;

void AirplanController::AdEnemi(engine::Object& obj, engine::Color col) {
    maxEnemy += 1;
    if (enemyText) enemyText->text = std::to_string(maxEnemy);
    engine::Ref<engine::Image> marker = clone_shown(world(), SelectEnemyOriginal);
    engine::Ref<engine::Image> point = clone_shown(world(), PointOriginal);
    if (point) point->color = col;
    enemis.emplace_back(obj, point, marker);
    if (marker) marker->object().add_component<SelectTarget>().target = obj.transform();
}

void AirplanController::DestroiEnemi(engine::Object& obj, int sc) {
    // Two bullets in one step may both report the same fighter.
    if (already_reported(obj)) return;
    reported.emplace_back(obj);
    remove_entry_of(obj); // an object that never registered still counts
    if (maxEnemy > 0) {
        kills += 1;
        count_enemy_gone(sc);
    }
    if (!NotPlaneShow && sc > 0) award_next_plane();
}

bool AirplanController::already_reported(engine::Object& obj) {
    std::erase_if(reported, [](const engine::Ref<engine::Object>& gone) { return !gone; });
    return std::any_of(reported.begin(), reported.end(),
                       [&](const engine::Ref<engine::Object>& r) { return r == &obj; });
}

void AirplanController::remove_entry_of(const engine::Object& obj) {
    auto entry = std::find_if(enemis.begin(), enemis.end(),
                              [&](const Enemies& e) { return e.enemi == &obj; });
    if (entry == enemis.end()) return;
    destroy_shown(world(), entry->point);
    destroy_shown(world(), entry->ShowEnemy);
    enemis.erase(entry);
}

void AirplanController::count_enemy_gone(int points) {
    maxEnemy -= 1;
    if (enemyText) enemyText->text = std::to_string(maxEnemy);
    getTarget = false; // tracking ends on its next frame, whichever enemy went
    Score += points;
    if (scoreText) scoreText->text = std::to_string(Score);
    if (maxEnemy != 0) return;
    // A mission already failing keeps its aircraft free for a continue.
    if (!playerEnd && !ending) {
        end_accomplished();
        if (playerPlan) {
            if (auto* body = playerPlan->object().get_component<engine::Rigidbody>())
                body->constraints = engine::FreezeAll;
        }
    }
    if (active_scene(world()) == scene::Otum) {
        if (auto* pipe = world().find_object_of_type<PortalPipe>()) pipe->Kill();
        end_accomplished();
    }
}

// The mission ends once, whether the last kill, the timer or a crash asks first.
void AirplanController::end_accomplished() {
    GameOver(true, "", engine::Vec3::zero(), engine::Quat::identity(), engine::Vec3::zero(),
             engine::Quat::identity(), false);
}

void AirplanController::update() {
    if (radar) radar->rotate({0, 0, clock().per_frame(-3)}, engine::Space::Self);
    drop_vanished_enemies();
    project_enemies();
    place_player_arrow();
}

// An enemy gone without a report (a fighter exploding on "Ground") would
// hold the mission open for ever: it leaves the count, with no points.
void AirplanController::drop_vanished_enemies() {
    for (auto entry = enemis.begin(); entry != enemis.end();) {
        if (entry->enemi) {
            ++entry;
            continue;
        }
        destroy_shown(world(), entry->point);
        destroy_shown(world(), entry->ShowEnemy);
        entry = enemis.erase(entry);
        if (maxEnemy > 0) count_enemy_gone(0);
    }
}

void AirplanController::project_enemies() {
    engine::Vec2 screen = screen_size(world());
    float range = static_cast<float>(Dalnost_pricela);
    for (Enemies& entry : enemis) {
        if (!entry.enemi) continue;
        engine::Vec3 p = entry.enemi->transform().position();
        if (playerPlan) entry._distance = engine::distance(p, playerPlan->position());
        if (entry.point) entry.point->transform().set_local_position(minimap_position(p));
        if (cam) entry.viewPos = cam->world_to_viewport_point(p);
        engine::Vec3 vp = entry.viewPos;
        entry.view =
            entry._distance < range && vp.z > 0 && vp.x > 0 && vp.x < 1 && vp.y > 0 && vp.y < 1;
        if (!entry.ShowEnemy) continue;
        engine::Vec3 marker = entry.view ? engine::Vec3{vp.x * screen.x, vp.y * screen.y, 0}
                                         : engine::Vec3{screenTop.x, screenTop.y, 0};
        entry.ShowEnemy->transform().set_position(marker);
    }
}

void AirplanController::place_player_arrow() {
    if (!mySlak || !playerPlan) return;
    float yaw = playerPlan->euler_angles().y;
    mySlak->transform().set_local_euler_angles({0, 0, -yaw});
    mySlak->transform().set_local_position(minimap_position(playerPlan->position()));
}

} // namespace game
