/*
 * Filters progression events down to completions and sends each as one attribution event whose
 * level number packs both ids.
 */
#include "framework/analytics/AttributionProvider.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Attribution.h"
#include "framework/analytics/ProgressionEvent.h"

namespace Framework::Analytics {

void AttributionProvider::LogProgression(ProgressionEvent& event) {
    if (event.Status() != ProgressionStatus::Complete) return;
    // World 3, level 7 gives "3007"; results stay distinct only while level ids lie between 0 and
    // 999.
    std::string level = std::to_string(event.WorldId() * 1000 + event.LevelId());
    Engine::Attribution::SendEvent(LEVEL_ACHIEVED, {{LEVEL, level}});
    Engine::Log::Info("[Analytics] Attribution: " + std::string(LEVEL_ACHIEVED) + " sent, " + LEVEL + ": " +
                      level);
}

}  // namespace Framework::Analytics
