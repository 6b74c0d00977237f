#include "app/MissionOutcome.hpp"

#include "game/mission/AirplanController.hpp"
#include "game/state/DataBase.hpp"

namespace app {

// Held from frame to frame; looked up again only once it is gone or switched off.
game::AirplanController* MissionOutcome::mission(const engine::World& world) {
    if (!mission_ || !mission_->object().active_in_hierarchy())
        mission_ = world.find_object_of_type<game::AirplanController>();
    return mission_.get();
}

void MissionOutcome::observe(const engine::World& world) {
    game::AirplanController* mission = this->mission(world);
    if (!mission) return;
    score_ = mission->Score;
    kills_ = mission->kills;
    using Outcome = game::AirplanController::Outcome;
    if (mission->outcome == Outcome::flying) {
        ended_at_.reset(); // a continue flies on
        outcome_ = "timeout";
        reason_ = "time is up";
        return;
    }
    if (ended_at_) return;
    ended_at_ = world.clock().unscaled_time_precise();
    bool failed = mission->outcome == Outcome::failed;
    outcome_ = failed ? "failed" : "accomplished";
    reason_ = failed && mission->missionFailedText ? mission->missionFailedText->text : "";
}

bool MissionOutcome::finished(const engine::World& world) const {
    return ended_at_ && world.clock().unscaled_time_precise() + 1e-9 >= *ended_at_ + linger_seconds;
}

void MissionOutcome::write(nlohmann::ordered_json& line) const {
    line["outcome"] = outcome_;
    line["reason"] = reason_;
    line["kills"] = kills_;
    line["score"] = score_;
    line["level"] = game::DataBase::curentLevel;
    line["progress"] = game::DataBase::Level; // what the mission saves when it raises it
}

} // namespace app
