/*
 * Formats log lines, writes them to stderr and an optional file, then hands them to subscribers.
 * The public helpers end in Write, which filters by kind, feeds the sinks under the lock and calls
 * listeners with the lock released. One process-wide state, guarded by its mutex, holds the
 * settings, the file and the subscriber list. A LogSubscription owns one entry in that list by id
 * and removes it when reset or destroyed.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <mutex>
#include <vector>

#include "engine/core/Error.h"

namespace Engine {
namespace {

struct Subscriber {
    uint64_t id;
    Log::Listener listener;
};

struct LogState {
    std::recursive_mutex mutex;
    bool errorsOnly = false;
    bool stderrEnabled = true;
    std::ofstream file;
    std::vector<Subscriber> subscribers;
    // Ids start at 1 because a LogSubscription holding 0 is inactive.
    uint64_t nextId = 1;
    int depth = 0;  // a subscriber that logs must not recurse without end
};

LogState& State() {
    static LogState state;
    return state;
}

bool IsErrorKind(LogKind kind) {
    return kind == LogKind::Error || kind == LogKind::Exception || kind == LogKind::Assert;
}

}  // namespace

const char* LogKindName(LogKind kind) {
    switch (kind) {
        case LogKind::Error:
            return "error";
        case LogKind::Assert:
            return "assert";
        case LogKind::Warning:
            return "warning";
        case LogKind::Log:
            return "info";
        case LogKind::Exception:
            return "exception";
    }
    return "info";
}

LogSubscription& LogSubscription::operator=(LogSubscription&& other) noexcept {
    if (this != &other) {
        // The old subscription ends first; overwriting its id would leave that listener registered
        // with no owner. Zeroing the source then stops its destructor from ending the one taken
        // over.
        Reset();
        _id = other._id;
        other._id = 0;
    }
    return *this;
}

void LogSubscription::Reset() {
    if (_id != 0) {
        Log::Unsubscribe(_id);
        _id = 0;
    }
}

void Log::Info(std::string_view text) {
    Write(LogKind::Log, text);
}
void Log::Warning(std::string_view text) {
    Write(LogKind::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogKind::Error, text);
}
void Log::Assert(std::string_view text) {
    Write(LogKind::Assert, text);
}

void Log::Exception(const std::exception& error, std::string_view context) {
    std::string text = error.what();
    // The context travels in the stack trace slot, so "bad index" with context "Menu/Play" prints
    // as "[exception] bad index (at Menu/Play)".
    std::string where = context.empty() ? std::string() : "at " + std::string(context);
    Write(LogKind::Exception, text, where);
}

void Log::Write(LogKind kind, std::string_view text, std::string_view stackTrace) {
    LogState& state = State();
    std::vector<Subscriber> subscribers;
    {
        std::lock_guard lock(state.mutex);
        // Dropped kinds stop here, before the sinks and the subscribers alike.
        if (state.errorsOnly && !IsErrorKind(kind)) return;
        std::string line = fmt::format("[{}] {}", LogKindName(kind), text);
        if (!stackTrace.empty()) line += fmt::format(" ({})", stackTrace);
        if (state.stderrEnabled) {
            // The line is passed as an argument, not as the format, so percent signs in it print
            // literally.
            std::fprintf(stderr, "%s\n", line.c_str());
            std::fflush(stderr);
        }
        if (state.file.is_open()) {
            state.file << line << '\n';
            state.file.flush();
        }
        // Sinks come before this test, so a line too deep for subscribers is still printed. Depths
        // 0 to 4 are delivered.
        if (state.depth > 4) return;
        // Listeners run on a copy, so one may subscribe or unsubscribe without upsetting the loop
        // below.
        subscribers = state.subscribers;
        ++state.depth;
    }
    LogEntry entry{kind, std::string(text), std::string(stackTrace)};
    for (const Subscriber& subscriber : subscribers) {
        // An escaping exception would also skip the decrement at the end and leave the depth
        // raised for good.
        try {
            subscriber.listener(entry);
        } catch (...) {
            // A broken subscriber must not take the log down with it.
        }
    }
    std::lock_guard lock(state.mutex);
    --state.depth;
}

void Log::SetErrorsOnly(bool errorsOnly) {
    std::lock_guard lock(State().mutex);
    State().errorsOnly = errorsOnly;
}

bool Log::ErrorsOnly() {
    std::lock_guard lock(State().mutex);
    return State().errorsOnly;
}

LogSubscription Log::Subscribe(Listener listener) {
    std::lock_guard lock(State().mutex);
    uint64_t id = State().nextId++;
    State().subscribers.push_back({id, std::move(listener)});
    return LogSubscription(id);
}

void Log::Unsubscribe(uint64_t id) {
    std::lock_guard lock(State().mutex);
    auto& subscribers = State().subscribers;
    std::erase_if(subscribers, [id](const Subscriber& s) { return s.id == id; });
}

void Log::SetStderrEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().stderrEnabled = enabled;
}

bool Log::SetFileSink(const std::string& path) {
    std::lock_guard lock(State().mutex);
    LogState& state = State();
    // The earlier file is closed even if the new one then fails to open.
    if (state.file.is_open()) state.file.close();
    if (path.empty()) return true;
    state.file.open(path, std::ios::out | std::ios::app);
    return state.file.is_open();
}

[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    std::string text = fmt::format("{} ({}) at {}:{}", message, condition, file, line);
    // Write flushes the sinks, so the message is out before abort ends the process.
    Log::Assert(text);
    std::abort();
}

}  // namespace Engine
