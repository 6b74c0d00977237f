// bench_fighters: one frame of "Level 1" with 43 enemy fighters in flight,
// each casting its three feelers every physics step, each radar holding the
// player (hung in the middle of the arena, out of harm's way) and firing at
// it, their bullets flying; simulation only, headless, one physics step a
// frame. Then Bullet alone doing the same work: the same terrain, the same
// kinematic bodies (hit box and radar cone) moved as far, the same three rays
// each, as many bullets in flight. The machine is shared: each figure is the
// median of three runs.

#include "app/EngineTypes.hpp"
#include "app/GameTypes.hpp"
#include "app/LevelStart.hpp"
#include "app/Runtime.hpp"
#include "bench/common/BareBullet.hpp"
#include "bench/common/FighterFeelers.hpp"
#include "engine/content/ContentAssets.hpp"
#include "engine/data/Resources.hpp"
#include "engine/physics/CollisionLayerTable.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/AssetRegistry.hpp"
#include "engine/scene/World.hpp"
#include "game/aircraft/Aeroplan.hpp"
#include "game/combat/Bullet.hpp"
#include "game/combat/Enemi.hpp"
#include "game/combat/EnemiRadar.hpp"
#include "game/state/SceneContract.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

constexpr int fighters = 43;
constexpr int warm_up_frames = 100;
constexpr int timed_frames = 400;
constexpr int runs = 3;
constexpr float step = 0.02f;
const engine::Vec3 centre{1000, 120, 1000};

struct Figures {
    double ms_per_frame = 0;
    double bullets = 0; // in flight, on average over the timed frames
};

double elapsed_ms(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
        .count();
}

// Fighter i starts on one of three rings around the centre, flying across it.
engine::Vec3 start_position(int i) {
    float angle = static_cast<float>(i) * 2.399963f; // the golden angle spreads them
    float radius = 120 + static_cast<float>(i % 3) * 110;
    return {centre.x + radius * std::cos(angle), 90 + static_cast<float>(i % 5) * 15,
            centre.z + radius * std::sin(angle)};
}

engine::Quat start_rotation(int i) {
    return engine::Quat::euler(0, static_cast<float>(i) * 137.5f, 0);
}

int count_bullets(const engine::World& world) {
    int n = 0;
    for (const auto& o : world.objects())
        n += !o->is_destroying() && o->get_component<game::Bullet>() ? 1 : 0;
    return n;
}

// The whole game's frame with the fighters in it.
Figures measure_game() {
    app::Options options;
    options.level = 1;
    options.progress = 2;
    options.seed = 5;
    app::Runtime runtime(options, app::RunMode::Headless);
    runtime.load_scene(app::start_level(options, runtime.resources(), runtime.saves()));
    engine::World& world = runtime.world();
    runtime.frame(step); // the mission's first frame: the player's aircraft
    for (game::Enemi* placed : world.find_objects_of_type<game::Enemi>())
        world.destroy(placed->object());
    engine::Object* player = world.find_with_tag(game::tag::Player);
    if (!player) throw std::runtime_error("Level 1 spawned no aircraft");
    auto* plane = player->get_component<game::Aeroplan>();
    plane->active = false; // hits wear it down but never bring it down
    plane->set_enabled(false);
    if (auto* body = player->get_component<engine::Rigidbody>()) body->is_kinematic = true;
    player->transform().set_position(centre);
    engine::Object* fighter = runtime.resources().load("Fighter");
    if (!fighter) throw std::runtime_error("no Fighter template");
    std::vector<game::EnemiRadar*> radars;
    for (int i = 0; i < fighters; ++i) {
        engine::Object& f = world.clone(*fighter, start_position(i), start_rotation(i));
        radars.push_back(f.get_component_in_children<game::EnemiRadar>());
    }
    runtime.frame(step); // their first frames
    engine::Collider* held = player->get_component<engine::Collider>();
    for (game::EnemiRadar* radar : radars)
        radar->on_trigger_enter(*held);
    for (int i = 0; i < warm_up_frames; ++i)
        runtime.frame(step);
    double ms = 0, bullets = 0;
    for (int i = 0; i < timed_frames; ++i) {
        auto start = std::chrono::steady_clock::now();
        runtime.frame(step);
        ms += elapsed_ms(start);
        bullets += count_bullets(world);
    }
    return {ms / timed_frames, bullets / timed_frames};
}

// Bullet alone: the terrain's triangles, 43 kinematic trigger bodies (box and
// cone hull) and `bullets` small trigger boxes moved every step, three rays a
// fighter, the touching pairs read back.
double measure_bullet_alone(int bullets) {
    app::Options options;
    options.level = 1;
    options.progress = 2;
    app::Runtime runtime(options, app::RunMode::Headless);
    runtime.load_scene(app::start_level(options, runtime.resources(), runtime.saves()));
    bench::BareBullet physics;
    for (engine::MeshCollider* ground :
         runtime.world().find_objects_of_type<engine::MeshCollider>()) {
        if (!ground->object().compare_tag(game::tag::Terrain) || !ground->mesh) continue;
        physics.add_ground(*ground->mesh, ground->transform().position());
    }

    btBoxShape hit_box(btVector3(1.0f, 0.25f, 0.9f));
    btConeShapeZ cone(9, 32);
    btCompoundShape fighter_shape;
    fighter_shape.addChildShape(btTransform::getIdentity(), &hit_box);
    fighter_shape.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0, 16)),
                                &cone);
    btBoxShape shot(btVector3(0.15f, 0.15f, 0.45f));
    std::vector<btCollisionObject*> planes, shots;
    for (int i = 0; i < fighters; ++i)
        planes.push_back(physics.add_mover(fighter_shape));
    for (int i = 0; i < bullets; ++i)
        shots.push_back(physics.add_mover(shot));

    double ms = 0;
    long pairs_seen = 0;
    for (int frame = 0; frame < warm_up_frames + timed_frames; ++frame) {
        auto start = std::chrono::steady_clock::now();
        float t = static_cast<float>(frame) * step;
        for (int i = 0; i < fighters; ++i) {
            engine::Quat q = start_rotation(i);
            engine::Vec3 p = start_position(i) + q * engine::Vec3{0, 0, 7 * t};
            btTransform pose(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
            physics.move(planes[static_cast<std::size_t>(i)], pose);
            for (const bench::Feeler& feeler : bench::fighter_feelers) {
                engine::Vec3 d = q * feeler.direction.normalized() * feeler.length;
                physics.ray(btVector3(p.x, p.y, p.z), btVector3(p.x + d.x, p.y + d.y, p.z + d.z));
            }
        }
        for (int i = 0; i < bullets; ++i) {
            // Each shot flies from its fighter toward the centre, fired again every 5 s.
            int from = i % fighters;
            float age = std::fmod(t + static_cast<float>(i) * 0.5f / fighters, 5.0f);
            engine::Vec3 origin = start_position(from);
            engine::Vec3 p = origin + (centre - origin).normalized() * (120 * age);
            physics.move(shots[static_cast<std::size_t>(i)],
                         btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        }
        pairs_seen += physics.step(step);
        if (frame >= warm_up_frames) ms += elapsed_ms(start);
    }
    std::fprintf(stderr, "Bullet alone: %ld touching pairs read\n", pairs_seen);
    return ms / timed_frames;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main() {
    app::register_engine_types();
    engine::register_content_assets(engine::asset_registry(), STORMWING_DATA_DIR);
    engine::register_collision_layers(engine::asset_registry(), STORMWING_DATA_DIR);
    app::register_game_types();
    std::vector<double> game, bullet;
    for (int i = 0; i < runs; ++i) {
        Figures f = measure_game();
        game.push_back(f.ms_per_frame);
        bullet.push_back(measure_bullet_alone(static_cast<int>(f.bullets + 0.5)));
        std::fprintf(stderr, "run %d: %.3f ms with %.0f bullets in flight; Bullet alone %.3f ms\n",
                     i + 1, f.ms_per_frame, f.bullets, bullet.back());
    }
    double ours = median(game), alone = median(bullet);
    std::printf("fighters_sim_ms_per_frame_43: %.3f\n", ours);
    std::printf("fighters_bullet_alone_ms_per_frame_43: %.3f\n", alone);
    std::printf("fighters_overhead_ratio_43: %.2f\n", alone > 0 ? ours / alone : 0.0);
}
