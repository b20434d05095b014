#pragma once
// Records every log line written while it lives, so a test can check what
// was warned about.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace PlatformTests {

class LogRecorder {
public:
    LogRecorder()
        : _subscription(
              Engine::Log::Subscribe([this](const Engine::LogEntry& entry) { _entries.push_back(entry); })) {}

    std::vector<std::string> Texts(Engine::LogKind kind) const {
        std::vector<std::string> texts;
        for (const auto& entry : _entries) {
            if (entry.kind == kind) texts.push_back(entry.text);
        }
        return texts;
    }
    std::vector<std::string> Warnings() const { return Texts(Engine::LogKind::Warning); }
    void Clear() { _entries.clear(); }

private:
    std::vector<Engine::LogEntry> _entries;
    Engine::LogSubscription _subscription;
};

}  // namespace PlatformTests
