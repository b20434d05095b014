#pragma once
// Keeps the scene's running routines and resumes them at their points of the
// frame (see Scene.h for the order). Owned by the scene; hosts start routines
// through Component::StartRoutine.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Routine.h"

namespace Engine {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component* host, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* host);
    // Resumes the routines due in the routine step (next frame, seconds, condition).
    void StepFrame(int64_t frame);
    // Resumes the routines waiting for the end of the frame.
    void StepEndOfFrame(int64_t frame);
    // Routines started or resumed from now on belong to this frame.
    void SetFrame(int64_t frame) { _currentFrame = frame; }
    size_t RunningCount() const;

    struct Entry;

private:
    void File(Entry* entry, int64_t frame);
    void Resume(Entry* entry, int64_t frame);
    void Finish(Entry* entry);
    void Step(std::vector<Entry*>& list, int64_t frame, bool endOfFrame);

    std::vector<Entry*> _frameWaits;
    std::vector<Entry*> _endOfFrameWaits;
    int64_t _currentFrame = 0;
};

}  // namespace Engine
