#pragma once
// Enemi: an enemy fighter. It flies along its nose at `speed`, every physics
// step turning smoothly toward its desired rotation `Q` and, on its own, away
// from whatever its three feeler rays touch. Patrolling fighters let the AI
// pick a heading every 3 s within 500 units of the arena centre; attacking
// fighters and escorts aim at `target` every step. Two points when shot down,
// then it falls smoking and is gone 10 s later; ground contact blows it up.
//
//   start          the start sequence: flare template, AI, mission, escort
//                  station, registration, 1 s later its role and rigid body
//   fixed_update   attack steering, move, feelers, avoidance, turn toward Q
// Flight (EnemiFlight.cpp), start and AI (EnemiStart.cpp), flares
// (EnemiFlares.cpp), shooting down (EnemiKill.cpp).

#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/physics/CollisionLayer.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Sequence.hpp"
#include "engine/scene/Transform.hpp"
#include "game/aircraft/RocketTarget.hpp"

#include <memory>

namespace game {

class AirplanController;
class FighterSpawner;

class Enemi : public RocketTarget {
  public:
    // --- Fields, in the game's declaration order ---
    engine::Ref<engine::Transform> target; // what an attacking fighter aims at
    engine::Ref<engine::Transform> airbus; // an escort's station point
    float rotationSpeed = 0;               // 1 while every feeler is clear
    float speed = 7;
    float armor = 1;
    engine::Ref<engine::Object> explosion; // ground explosion template
    engine::Ref<engine::Object> smooke;    // smoke trail, on once shot down
    engine::Sequence aiSequence;
    bool kill = false; // shot down
    engine::Ref<AirplanController> airplanController;
    engine::Ref<FighterSpawner> nlo; // the carrier that launched it, if any
    bool atacPlayer = false;
    int rotateDown = 0;  // the down feeler is clear
    int rotateRight = 0; // the left feeler is clear
    int rotateLeft = 0;  // the right feeler is clear
    engine::Quat Q{0, 0, 0, 0};
    float down = 0;  // pull-up from the down feeler
    float right = 0; // turn from the right feeler
    float left = 0;  // turn from the left feeler
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Object> lovushka; // flare template
    engine::Ref<engine::Transform> LovushkaPos;
    bool kortech = false; // escorts the airliner
    // What the feelers see: the layers this one meets (all without one).
    std::shared_ptr<engine::CollisionLayer> feelers;

    void describe(engine::Fields& f) override;
    void start() override;
    void fixed_update() override;

    engine::Sequence Start();
    void PlayerTarget();
    void MainTarget();
    void Hangist();
    engine::Sequence NormalizedSpeed();
    engine::Sequence AI();
    // The player's launch at this fighter: starts CreateLovuska.
    void Worning(engine::Ref<engine::Transform> _target,
                 engine::Ref<HomingRocket> raket) override;
    // Once the rocket is within 50, turn on the player and drop five flares,
    // one of which may take the rocket.
    engine::Sequence CreateLovuska(engine::Ref<engine::Transform> _target,
                                   engine::Ref<HomingRocket> raket);

    void Kill(float damage);
    void GroundKill();

  private:
    // Distance to the first hit along a direction in the fighter's own axes, or
    // a negative value when the ray is clear.
    float feel(engine::Vec3 local_direction, float length) const;
    void avoid();
    void make_escort();
    void drop_wreck();

    bool reported = false; // DestroiEnemi has been told, once
};

} // namespace game
