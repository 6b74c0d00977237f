// Cost of one physics step with N moving trigger bodies among 500 static
// colliders: through our layer, and through Bullet alone doing the same work
// (moving the same objects, stepping, reading the touching pairs).

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/scene/World.hpp"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Two benchmarks run the same scene, one through PhysicsWorld and one through bare Bullet, and
// main prints both times and their ratio. Both take their layout from static_position and
// body_position, so a change to either function moves both scenes alike. Setup stays outside the
// timed loops; each iteration moves every body, then steps once. Collect carries the times to
// main, which finds them by benchmark name.
constexpr int static_count = 500;
constexpr float step = 0.02f;
// At 0.02 s a step this is 0.4 units of travel, less than the 0.5 radius of the Bullet sphere.
constexpr float speed = 20; // below the sweep threshold: plain overlap tests

// Static boxes on a 25 x 20 grid, 8 units apart.
Vec3 static_position(int i) {
    // Column is the remainder, row the quotient: i = 27 gives column 2, row 1, so (16, 0, 8).
    return {static_cast<float>(i % 25) * 8, 0, static_cast<float>(i / 25) * 8};
}

// Body i flies along x in its own lane, wrapping around the field.
Vec3 body_position(int i, int frame) {
    // Forty lanes in z, then three heights: i = 45 gives z = 20 and y = 0. Lanes repeat after 120
    // bodies, but body 120 starts 876 units further along, which wraps to 76, so it does not sit
    // on body 0.
    float lane_z = static_cast<float>(i % 40) * 4;
    float lane_y = static_cast<float>(i / 40 % 3) - 1;
    float x =
        std::fmod(static_cast<float>(i) * 7.3f + speed * step * static_cast<float>(frame), 200.0f);
    return {x, lane_y, lane_z};
}

class EnterCounter : public Behaviour {
  public:
    // Shared by all bodies and never reset between runs; it only gives the callback a visible
    // effect.
    static inline long enters = 0;
    void on_trigger_enter(Collider&) override { ++enters; }
};

void BM_OurLayer(benchmark::State& state) {
    int bodies = static_cast<int>(state.range(0));
    World world;
    PhysicsWorld& physics = PhysicsWorld::of(world);
    for (int i = 0; i < static_count; ++i) {
        Object& o = world.create_object("static");
        o.transform().set_position(static_position(i));
        o.add_component<BoxCollider>().size = {2, 2, 2};
    }
    std::vector<Transform*> moving;
    for (int i = 0; i < bodies; ++i) {
        Object& o = world.create_object("bullet");
        o.transform().set_position(body_position(i, 0));
        auto& collider = o.add_component<SphereCollider>();
        collider.is_trigger = true;
        auto& rb = o.add_component<Rigidbody>();
        rb.is_kinematic = true;
        o.add_component<EnterCounter>();
        moving.push_back(&o.transform());
    }
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < bodies; ++i)
            moving[static_cast<std::size_t>(i)]->set_position(body_position(i, frame));
        physics.physics_step(world, step);
    }
    benchmark::DoNotOptimize(EnterCounter::enters);
}

void BM_BulletAlone(benchmark::State& state) {
    int bodies = static_cast<int>(state.range(0));
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    // With this off, a step refreshes the bounds of active objects only, so the sleeping static
    // boxes cost nothing there.
    world.setForceUpdateAllAabbs(false);
    // Bullet takes half extents, so this is the 2 x 2 x 2 box of the other benchmark.
    btBoxShape box(btVector3(1, 1, 1));
    btSphereShape sphere(0.5f);
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    for (int i = 0; i < static_count; ++i) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(&box);
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        Vec3 p = static_position(i);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        // Group 1 accepts only group 2, so static boxes never pair with each other; the bodies'
        // mask 3 accepts both groups, so bodies pair with boxes and with other bodies.
        world.addCollisionObject(o.get(), 1, 2);
        o->setActivationState(ISLAND_SLEEPING);
        world.updateSingleAabb(o.get());
        objects.push_back(std::move(o));
    }
    std::vector<btCollisionObject*> moving;
    for (int i = 0; i < bodies; ++i) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(&sphere);
        o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Bullet skips a pair when neither object is active, so the bodies must stay awake to be
        // tested against the sleeping boxes.
        o->setActivationState(DISABLE_DEACTIVATION);
        world.addCollisionObject(o.get(), 2, 3);
        moving.push_back(o.get());
        objects.push_back(std::move(o));
    }
    std::map<std::pair<const void*, const void*>, bool> touching;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < bodies; ++i) {
            Vec3 p = body_position(i, frame);
            moving[static_cast<std::size_t>(i)]->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            world.updateSingleAabb(moving[static_cast<std::size_t>(i)]);
        }
        // Zero substeps makes Bullet advance once by exactly this step, with no accumulated time
        // or interpolation.
        world.stepSimulation(step, 0);
        touching.clear();
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
            btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            for (int p = 0; p < manifold->getNumContacts(); ++p) {
                // A manifold can outlive the contact and hold points that are still slightly
                // apart, so only a distance of zero or less counts as touching. One such point
                // settles the pair.
                if (manifold->getContactPoint(p).getDistance() <= 0) {
                    touching[{manifold->getBody0(), manifold->getBody1()}] = true;
                    break;
                }
            }
        }
        benchmark::DoNotOptimize(touching.size());
    }
    // The world keeps raw pointers, and the vector, declared later, is destroyed first; the
    // objects must leave the world before that.
    for (auto& o : objects)
        world.removeCollisionObject(o.get());
}

// MinTime becomes part of the benchmark's name, and main's lookup keys repeat it.
BENCHMARK(BM_OurLayer)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_BulletAlone)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// Keeps each run's time per step, in microseconds, by name ("BM_OurLayer/200").
class Collect : public benchmark::BenchmarkReporter {
  public:
    // The values are in microseconds only because both registrations set that unit.
    std::map<std::string, double> us;
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            us[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Collect collect;
    benchmark::RunSpecifiedBenchmarks(&collect);
    for (int n : {200, 1000}) {
        // A benchmark left out by a command-line filter has no entry, so the lookup yields 0, and
        // the ratio below then avoids dividing by it.
        double ours = collect.us["BM_OurLayer/" + std::to_string(n) + "/min_time:1.000"];
        double bullet = collect.us["BM_BulletAlone/" + std::to_string(n) + "/min_time:1.000"];
        std::printf("physics_step_us_%d: %.1f\n", n, ours);
        std::printf("bullet_step_us_%d: %.1f\n", n, bullet);
        std::printf("physics_overhead_ratio_%d: %.2f\n", n, bullet > 0 ? ours / bullet : 0.0);
    }
}
