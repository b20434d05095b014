/*
 * Runs coroutines hosted by components, keeping one heap entry per routine in one of two wait
 * lists. Start takes over a coroutine that has already run to its first wait and files it with the
 * current frame and a clock reading. Step later takes a whole list, resumes the entries that are
 * due and files them again under their next wait. Finish frees the slot and destroys the coroutine
 * frame but leaves the entry itself, so whoever walks the list deletes it. Handles find entries
 * through one slot table shared by the schedulers.
 */
#include "engine/scene/Routine.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SlotTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Time.h"

namespace Engine {

// The frame held so far is destroyed before the new one is adopted, and the source is emptied so
// that one object owns the frame. Without the self check, a self-assignment would destroy the
// frame it is about to keep.
Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = other._handle;
        other._handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

struct RoutineScheduler::Entry {
    SlotHandle id;
    Routine::Handle handle;
    // The raw pointer serves for comparing hosts in StopAll and for log text; hostRef tells
    // whether the host still exists.
    Component* host = nullptr;
    Ref<Component> hostRef;
    RoutineScheduler* scheduler = nullptr;
    int64_t filedFrame = 0;  // the frame in which it began its current wait
    double waitStart = 0;    // the clock reading when that wait began
    bool running = false;    // being resumed right now
    bool stopped = false;
    bool finished = false;
};

namespace {
// Every live routine's entry, by the slot and generation its handle holds.
using RoutineSlots = SlotTable<RoutineScheduler::Entry>;

// A function-local static is built on first use. A handle can therefore be looked up without
// knowing its scheduler.
RoutineSlots& LiveRoutines() {
    static RoutineSlots live;
    return live;
}

std::string HostDescription(const Component* host) {
    if (!host || !host->GetNode()) return "a routine";
    return host->GetNode()->Path() + " (" + std::string(host->GetType().Name()) + ")";
}
}  // namespace

bool RoutineHandle::IsRunning() const {
    const RoutineScheduler::Entry* entry = LiveRoutines().Find(*this);
    return entry && !entry->stopped && !entry->finished;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto* list : {&_frameWaits, &_endOfFrameWaits}) {
        for (Entry* entry : *list) {
            if (!entry) continue;
            LiveRoutines().Free(entry->id);
            if (entry->handle) entry->handle.destroy();
            delete entry;
        }
        list->clear();
    }
}

// The returned handle is copied before any Finish, so a routine that fails or ends without waiting
// still yields a handle, one that already reads as ended.
RoutineHandle RoutineScheduler::Start(Component* host, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    auto* entry = new Entry();
    entry->handle = handle;
    entry->host = host;
    entry->hostRef = host;
    entry->scheduler = this;
    entry->id = LiveRoutines().Take(entry);
    RoutineHandle result{entry->id};
    // It has already run up to its first wait (or to its end).
    if (handle.promise().error) {
        try {
            std::rethrow_exception(handle.promise().error);
        } catch (const std::exception& error) {
            Log::Exception(error, HostDescription(host));
        } catch (...) {
            Log::Error("Unknown exception in " + HostDescription(host));
        }
        Finish(entry);
        delete entry;
        return result;
    }
    // The final suspend keeps a completed coroutine's frame alive, so it has to be destroyed here
    // even though nothing was ever filed.
    if (handle.done()) {
        Finish(entry);
        delete entry;
        return result;
    }
    File(entry, _currentFrame);
    return result;
}

void RoutineScheduler::File(Entry* entry, int64_t frame) {
    entry->filedFrame = frame;
    RoutineWait wait = entry->handle.promise().wait;
    // The clock chosen here must match the one Step compares with for the same kind of wait, or
    // the elapsed time would mix scaled and unscaled seconds.
    entry->waitStart =
        wait == RoutineWait::RealSeconds ? Time::UnscaledTimeSinceStart() : Time::TimeSinceStart();
    if (wait == RoutineWait::EndOfFrame) {
        _endOfFrameWaits.push_back(entry);
    } else {
        _frameWaits.push_back(entry);
    }
}

// Must not run while the coroutine is executing, since it destroys the frame. The entry stays
// allocated because a wait list may still point to it.
void RoutineScheduler::Finish(Entry* entry) {
    entry->finished = true;
    LiveRoutines().Free(entry->id);
    if (entry->handle) {
        entry->handle.destroy();
        entry->handle = nullptr;
    }
    // The entry itself leaves the wait lists at their next step.
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Entry* entry = LiveRoutines().Find(handle);
    if (!entry) return;
    entry->stopped = true;
    // A routine that stops itself is destroyed once it suspends.
    if (!entry->running) Finish(entry);
}

void RoutineScheduler::StopAll(const Component* host) {
    for (auto* list : {&_frameWaits, &_endOfFrameWaits}) {
        for (Entry* entry : *list) {
            if (entry && entry->host == host && !entry->finished) {
                entry->stopped = true;
                if (!entry->running) Finish(entry);
            }
        }
    }
}

void RoutineScheduler::Resume(Entry* entry, int64_t frame) {
    entry->running = true;
    // Cleared so that the previous wait is not taken for a new one. A suspension that sets no wait
    // stays None, which Step treats like NextFrame.
    entry->handle.promise().wait = RoutineWait::None;
    entry->handle.resume();
    entry->running = false;
    auto& promise = entry->handle.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& error) {
            Log::Exception(error, HostDescription(entry->host));
        } catch (...) {
            Log::Error("Unknown exception in " + HostDescription(entry->host));
        }
        Finish(entry);
        return;
    }
    // The routine may have stopped itself or destroyed its host while it ran. Its frame can be
    // destroyed now that it is suspended again.
    if (entry->stopped || entry->handle.done() || !entry->hostRef) {
        Finish(entry);
        return;
    }
    File(entry, frame);
}

void RoutineScheduler::Step(std::vector<Entry*>& list, int64_t frame, bool endOfFrame) {
    _currentFrame = frame;
    std::vector<Entry*> waiting;
    // Taking the list out first lets resumed routines file themselves into the emptied member
    // without disturbing this walk, and keeps them from being resumed twice in one step.
    waiting.swap(list);
    std::vector<Entry*> keep;
    keep.reserve(waiting.size());
    for (Entry* entry : waiting) {
        if (entry->finished) {
            delete entry;
            continue;
        }
        if (!entry->hostRef) {
            Finish(entry);
            delete entry;
            continue;
        }
        const auto& promise = entry->handle.promise();
        bool due = false;
        if (endOfFrame) {
            due = true;  // it was filed before this step began
        } else if (entry->filedFrame < frame) {
            switch (promise.wait) {
                case RoutineWait::NextFrame:
                case RoutineWait::None:
                    due = true;
                    break;
                case RoutineWait::Seconds:
                    // The small tolerance absorbs rounding: a 0.5 second wait begun at 2.0 is due
                    // at a reading of 2.4999995.
                    due = Time::TimeSinceStart() - entry->waitStart >= promise.seconds - 1e-6;
                    break;
                case RoutineWait::RealSeconds:
                    due = Time::UnscaledTimeSinceStart() - entry->waitStart >= promise.seconds - 1e-6;
                    break;
                case RoutineWait::Until:
                    try {
                        due = !promise.until || promise.until();
                    } catch (const std::exception& error) {
                        Log::Exception(error, HostDescription(entry->host));
                        Finish(entry);
                        delete entry;
                        // This continues the outer loop, past the deleted entry, so it is neither
                        // kept nor resumed.
                        continue;
                    }
                    break;
                case RoutineWait::EndOfFrame:
                    due = false;
                    break;
            }
        }
        if (!due) {
            keep.push_back(entry);
            continue;
        }
        Resume(entry, frame);
        if (entry->finished) delete entry;
        // Otherwise Resume filed it again, in `list` (a later step).
    }
    // Entries resumed above were filed into `list`; keep the order: waiting first.
    keep.insert(keep.end(), list.begin(), list.end());
    list.swap(keep);
}

void RoutineScheduler::StepFrame(int64_t frame) {
    Step(_frameWaits, frame, false);
}
void RoutineScheduler::StepEndOfFrame(int64_t frame) {
    Step(_endOfFrameWaits, frame, true);
}

size_t RoutineScheduler::RunningCount() const {
    size_t count = 0;
    for (const auto* list : {&_frameWaits, &_endOfFrameWaits}) {
        // Finished entries linger in the lists until the next step deletes them, so they must be
        // left out.
        for (const Entry* entry : *list) count += entry->finished ? 0 : 1;
    }
    return count;
}

}  // namespace Engine
