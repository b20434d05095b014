#pragma once
// The program log: information, warning, error, exception and assertion lines.
// Every line goes to the sinks (stderr, optionally a file) and to each
// subscriber, e.g. the developer console or an error reporter:
//   auto subscription = Engine::Log::Subscribe([](const Engine::LogEntry& e) { ... });
#include <fmt/format.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogKind { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogKindName(LogKind kind);

struct LogEntry {
    LogKind kind = LogKind::Log;
    std::string text;
    std::string stackTrace;  // empty when unknown
};

// Ends the subscription when destroyed (or on Reset()).
class LogSubscription {
public:
    LogSubscription() = default;
    explicit LogSubscription(uint64_t id) : _id(id) {}
    LogSubscription(LogSubscription&& other) noexcept : _id(other._id) { other._id = 0; }
    LogSubscription& operator=(LogSubscription&& other) noexcept;
    LogSubscription(const LogSubscription&) = delete;
    LogSubscription& operator=(const LogSubscription&) = delete;
    ~LogSubscription() { Reset(); }
    void Reset();
    bool Active() const { return _id != 0; }

private:
    uint64_t _id = 0;
};

class Log {
public:
    using Listener = std::function<void(const LogEntry&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Assert(std::string_view text);
    // An exception that escaped a callback; `context` says where (a node path and component).
    static void Exception(const std::exception& error, std::string_view context = {});
    static void Write(LogKind kind, std::string_view text, std::string_view stackTrace = {});

    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Info(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Warning(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Error(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }

    // Release builds log errors (and exceptions and assertions) only.
    static void SetErrorsOnly(bool errorsOnly);
    static bool ErrorsOnly();

    [[nodiscard]] static LogSubscription Subscribe(Listener listener);

    static void SetStderrEnabled(bool enabled);
    // Appends every line to `path` as well; an empty path closes the file sink.
    // Returns false when the file cannot be opened.
    static bool SetFileSink(const std::string& path);

private:
    friend class LogSubscription;
    static void Unsubscribe(uint64_t id);
};

}  // namespace Engine
