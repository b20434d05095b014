#pragma once
// How long the player stayed in a place: domain GAME, name "timespent", the
// place's kind as "scene_type", its ids as "id0", "id1", … (decimal texts) and
// the seconds as the key metric "seconds".
//   analytics->LogEvent(TimeSpentEvent(SceneTypes::Level, 65, {worldId, levelId}));
#include <cstdint>
#include <vector>

#include "framework/analytics/BaseEvent.h"
#include "game/navigation/SceneTypes.h"

namespace Game::Navigation {

class TimeSpentEvent : public Framework::Analytics::BaseEvent {
public:
    TimeSpentEvent(SceneTypes sceneType, int32_t timeSpentInSeconds, const std::vector<int32_t>& ids);

    int32_t TimeSpentInSeconds() const { return _timeSpentInSeconds; }

private:
    int32_t _timeSpentInSeconds;
};

}  // namespace Game::Navigation
