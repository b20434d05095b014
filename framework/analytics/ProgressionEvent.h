#pragma once
// A level started, completed or failed: domain GAME, name "progression", the
// world and level ids and the status, with no parameters of its own.
//   analytics->LogProgression(ProgressionEvent(ProgressionStatus::Complete, 3, 7));
#include "framework/analytics/BaseEvent.h"

namespace Framework::Analytics {

class ProgressionEvent : public BaseEvent {
public:
    ProgressionEvent(ProgressionStatus status, int worldId, int levelId);

    int WorldId() const { return _worldId; }
    int LevelId() const { return _levelId; }
    ProgressionStatus Status() const { return _status; }

private:
    int _worldId;
    int _levelId;
    ProgressionStatus _status;
};

}  // namespace Framework::Analytics
