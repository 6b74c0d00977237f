// AirplanController's registry of enemies: their minimap points and
// on-screen markers, the radar sweep and the player's arrow, every frame.

#include "game/mission/AirplanController.hpp"

#include "game/mission/Minimap.hpp"
#include "game/mission/MissionScene.hpp"

namespace game {

using namespace mission_scene;

void AirplanController::update() {
    if (radar) radar->rotate({0, 0, clock().per_frame(-3)}, engine::Space::Self);
    project_enemies();
    place_player_arrow();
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
