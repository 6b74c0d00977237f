#pragma once
// DataBase: the values every scene shares while the game runs, and the level
// parameters computed from the level being played. Nothing here survives a
// restart; the saved keys (SavedKeys.hpp) do.

#include "engine/scene/Object.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/ui/Sprite.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace game {

class DataBase {
  public:
    // The next aircraft's price when there is none to earn: no score reaches it.
    static constexpr std::int32_t no_next_plane_price = 10000000;

    static inline std::int32_t startEnemi = 0;
    static inline std::int32_t maxEnemi = 0;
    static inline std::int32_t startrobot = 0;
    static inline std::int32_t maxRobot = 0;
    static inline std::int32_t bonusRocket = 0;
    static inline std::int32_t maxRocket = 0;
    static inline std::int32_t atacPlayer = 0;
    static inline std::int32_t GeneralScore = 0;
    static inline engine::Ref<engine::Object> Airplane;
    static inline std::int32_t Level = 1;
    static inline std::int32_t curentLevel = 0;
    static inline std::int32_t nextPlaneId = 0;
    static inline float maxSpeed = 0;
    static inline float rotationSpeed = 0;
    static inline float acceleration = 0;
    static inline float armor = 0.2f;
    static inline float rocket = 0;
    static inline std::string NextPlaneName;
    static inline std::int32_t NextPlanePrice = 0;
    static inline std::shared_ptr<engine::Sprite> NextPlaneSprite;
    static inline bool initialized = false;
    static inline float vertical = 0;
    static inline float horizontal = 0;

    // Sets the level parameters (enemies, robots, attackers, rockets) for the
    // game scene just loaded. Called once per game scene, when its mission
    // controller is created.
    static void GetLevel(std::string_view activeScene);
};

} // namespace game
