#pragma once
// Robot: a walker dropped by a carrier. It falls, pushed down, until it
// touches "Terrain"; then it picks a random "Base", walks to it over the
// navigation mesh, goes idle within 140 units, and shoots it every 3 s while
// within 300. When its base is gone it picks another. Two rockets (or enough
// bullets) destroy it for 5 points: its bones collapse, its carrier is asked
// for a replacement, and 7 s later the behaviour leaves the wreck standing.
// One that falls below the lowest ground is removed with no score.

#include "engine/anim/Animator.hpp"
#include "engine/nav/NavAgent.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Sequence.hpp"
#include "engine/scene/Transform.hpp"

#include <vector>

namespace game {

class AirplanController;
class NLO;

class Robot : public engine::Behaviour {
  public:
    static constexpr float fall_push = 3;
    static constexpr float idle_distance = 140;
    static constexpr float fire_distance = 300;
    static constexpr float fire_interval = 3;
    static constexpr float walk_settle = 2;
    static constexpr int points = 5;
    static constexpr float bones_lifetime = 10;
    static constexpr float behaviour_lifetime = 7;

    bool ground = false;
    engine::Ref<engine::Animator> animator;
    engine::Sequence moveSequence;
    std::vector<engine::Ref<engine::Object>> targets;
    engine::Ref<engine::Transform> target;
    engine::Ref<AirplanController> airplanController;
    bool kill = false;
    engine::Ref<engine::Object> body; // registered as the enemy
    float armor = 2;
    std::vector<engine::Ref<engine::Object>> bones;
    engine::Ref<engine::Object> bulet; // "Bulet Robot"
    engine::Ref<engine::Transform> weapon;
    engine::Ref<NLO> nlo;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::NavAgent> agent;
    int index = 0;
    float Dist = 0;
    // World height below which no terrain can catch it.
    float lowestGround = -100;

    void describe(engine::Fields& f) override;
    void start() override;
    void on_trigger_enter(engine::Collider& other) override;

    // Bullets take 0.2, rockets 1.1; it falls once its armour is below 0.
    void Kill(float uron);

  private:
    void FindHome();
    engine::Sequence MassPhiss();
    engine::Sequence Move();
    engine::Sequence Fire();
    engine::Sequence DestroComponents();
    void collapse();
    void lost();
};

} // namespace game
