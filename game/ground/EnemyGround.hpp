#pragma once
// EnemyGround: marks an object as a ground enemy; it does nothing itself.

#include "engine/scene/Behaviour.hpp"

namespace game {

class EnemyGround : public engine::Behaviour {};

} // namespace game
