#pragma once
// What the analytics tests share: a provider that records what it was given
// (and can be told to fail), and a fixture that empties both sinks and records
// the log.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/Attribution.h"
#include "engine/platform/EngineAnalytics.h"
#include "engine/platform/LogRecorder.h"
#include "framework/analytics/ErrorEvent.h"
#include "framework/analytics/IAnalyticsProvider.h"
#include "framework/analytics/ProgressionEvent.h"

namespace AnalyticsTests {

using namespace Framework::Analytics;

class RecordingProvider : public IAnalyticsProvider {
public:
    explicit RecordingProvider(std::string name, std::vector<std::string>* calls, bool fails = false)
        : _name(std::move(name)), _calls(calls), _fails(fails) {}

    void Initialize() override { Record("Initialize"); }
    void LogEvent(IAnalyticsEvent& event) override { Record("LogEvent " + event.GetName()); }
    void LogProgression(ProgressionEvent& event) override { Record("LogProgression " + event.GetName()); }
    void LogError(ErrorEvent& event) override { Record("LogError " + event.Message()); }

private:
    void Record(const std::string& call) {
        _calls->push_back(_name + " " + call);
        if (_fails) throw std::runtime_error(_name + " failed");
    }

    std::string _name;
    std::vector<std::string>* _calls;
    bool _fails;
};

class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() {
        Engine::EngineAnalytics::ClearEvents();
        Engine::Attribution::ClearEvents();
    }
    ~AnalyticsTest() override {
        Engine::EngineAnalytics::ClearEvents();
        Engine::Attribution::ClearEvents();
    }

    // Info lines that begin with `prefix`.
    std::vector<std::string> InfoLines(const std::string& prefix) const {
        std::vector<std::string> lines;
        for (const std::string& text : log.Texts(Engine::LogKind::Log)) {
            if (text.rfind(prefix, 0) == 0) lines.push_back(text);
        }
        return lines;
    }

    PlatformTests::LogRecorder log;
};

}  // namespace AnalyticsTests
