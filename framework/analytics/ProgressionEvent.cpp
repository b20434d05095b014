/*
 * Builds progression events under one fixed domain and name, so only status and ids tell them
 * apart.
 */
#include "framework/analytics/ProgressionEvent.h"

namespace Framework::Analytics {

ProgressionEvent::ProgressionEvent(ProgressionStatus status, int worldId, int levelId)
    : BaseEvent(Domain::GAME, "progression"), _worldId(worldId), _levelId(levelId), _status(status) {}

}  // namespace Framework::Analytics
