/*
 * Fills the event completely in its constructor, so it can be logged as soon as it is built.
 */
#include "game/navigation/TimeSpentEvent.h"

#include <fmt/format.h>

#include <string>

#include "framework/analytics/AnalyticsEnums.h"

namespace Game::Navigation {

using namespace Framework::Analytics;

TimeSpentEvent::TimeSpentEvent(SceneTypes sceneType, int32_t timeSpentInSeconds,
                               const std::vector<int32_t>& ids)
    : BaseEvent(Domain::GAME, "timespent"), _timeSpentInSeconds(timeSpentInSeconds) {
    AddParam("scene_type", LowerName(sceneType));
    // The caller's order decides the names: {3, 12} gives id0 "3" and id1 "12", and an empty list
    // adds none.
    for (size_t i = 0; i < ids.size(); ++i) AddParam(fmt::format("id{0}", i), std::to_string(ids[i]));
    SetKeyMetric("seconds", static_cast<float>(timeSpentInSeconds));
}

}  // namespace Game::Navigation
