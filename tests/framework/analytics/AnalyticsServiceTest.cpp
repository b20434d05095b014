/*
 * Checks how AnalyticsService hands events to its providers and what then arrives in the two
 * platform sinks and in the log. A table of event kinds runs against the real engine and
 * attribution providers and compares exact log lines, while recording providers show call order
 * and what happens when one of them throws. The sinks are global, so the fixture empties them
 * before and after each test; without that the size checks would count events of earlier tests.
 * The remaining tests cover event parameters and the limit on kept events.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AnalyticsTestSupport.h"
#include "framework/analytics/AnalyticsService.h"
#include "framework/analytics/AttributionProvider.h"
#include "framework/analytics/BaseEvent.h"
#include "framework/analytics/EngineAnalyticsProvider.h"
#include "framework/analytics/RateUsEvent.h"

namespace {

using namespace AnalyticsTests;

// One row of the table: a logging call and the exact line expected from each sink and from the
// service.
struct EventCase {
    const char* name;
    // The event is built inside the call, so each run logs a new one and no parameters are carried
    // over.
    std::function<void(AnalyticsService&)> log;
    // Empty: the sink received nothing.
    std::string engineLine;
    // Only the rows for a completed progression fill this; for the others the attribution sink
    // must stay empty.
    std::string attributionLine;
    std::string analyticsLine;
};

class AnalyticsEventKindTest : public AnalyticsTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AnalyticsEventKindTest, EachProviderSendsWhatItsServiceExpectsAndTheServiceLogsOneLine) {
    const EventCase& c = GetParam();
    AnalyticsService service;
    service.AddProvider(std::make_shared<EngineAnalyticsProvider>())
        .AddProvider(std::make_shared<AttributionProvider>());
    service.Initialize();

    c.log(service);

    // A sink both writes a log line with its own prefix and keeps the event in a list. Both are
    // checked, so a line without a kept event fails, and so does the reverse.
    std::vector<std::string> engineLines = InfoLines("[EngineAnalytics] ");
    std::vector<std::string> attributionLines = InfoLines("[Attribution] ");
    if (c.engineLine.empty()) {
        EXPECT_TRUE(engineLines.empty());
        EXPECT_TRUE(Engine::EngineAnalytics::Events().empty());
    } else {
        // Comparing the whole list also fails on a second line, not just on a wrong text.
        EXPECT_EQ(engineLines, std::vector<std::string>{c.engineLine});
        EXPECT_EQ(Engine::EngineAnalytics::Events().size(), 1u);
    }
    if (c.attributionLine.empty()) {
        EXPECT_TRUE(attributionLines.empty());
        EXPECT_TRUE(Engine::Attribution::Events().empty());
    } else {
        EXPECT_EQ(attributionLines, std::vector<std::string>{c.attributionLine});
        EXPECT_EQ(Engine::Attribution::Events().size(), 1u);
    }
    // The service's line begins differently for each kind of event, so the three counts are added
    // and must give exactly one. Other [Analytics] lines are left out of the count, and the text
    // itself is checked below.
    EXPECT_EQ(InfoLines("[Analytics] Event").size() + InfoLines("[Analytics] Progression").size() +
                  InfoLines("[Analytics] Error").size(),
              1u);
    std::vector<std::string> all = log.Texts(Engine::LogKind::Log);
    EXPECT_NE(std::find(all.begin(), all.end(), c.analyticsLine), all.end()) << c.analyticsLine;
}

// Without a key metric the service prints "[, 0]" and the engine line has no entry for it. The
// attribution level joins world and level as world * 1000 + level: 12 and 3 give 12003, 3 and 7
// give 3007. An error reaches neither sink and shows only in the service's line.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AnalyticsEventKindTest,
    ::testing::Values(
        EventCase{"PlainEvent", [](AnalyticsService& s) { s.LogEvent(BaseEvent(Domain::GAME, "opened")); },
                  "[EngineAnalytics] game.opened {}", "", "[Analytics] Event: opened, KeyMetrics: [, 0]"},
        EventCase{"EventWithParamsAndKeyMetric",
                  [](AnalyticsService& s) {
                      BaseEvent event(Domain::BUTTON, "toggle_music");
                      // Parameters keep their type: the text "true" is sent in quotes, the number
                      // 2 without.
                      event.AddParam("disabled", "true").AddParam("page", 2);
                      // The key metric is sent under its own name after the parameters, and a
                      // whole number such as 65 is printed without a decimal point.
                      event.SetKeyMetric("seconds", 65);
                      s.LogEvent(event);
                  },
                  R"([EngineAnalytics] button.toggle_music {"disabled":"true","page":2,"seconds":65})", "",
                  "[Analytics] Event: toggle_music, KeyMetrics: [seconds, 65]"},
        EventCase{"FractionalKeyMetric",
                  [](AnalyticsService& s) {
                      BaseEvent event(Domain::LEVEL, "time_spent");
                      event.SetKeyMetric("seconds", 1.5f);
                      s.LogEvent(event);
                  },
                  R"([EngineAnalytics] level.time_spent {"seconds":1.5})", "",
                  "[Analytics] Event: time_spent, KeyMetrics: [seconds, 1.5]"},
        EventCase{"RateUsAnswer", [](AnalyticsService& s) { s.LogEvent(RateUsEvent(RateUsEvent::DECLINE)); },
                  R"([EngineAnalytics] popup.rate_us {"action":"decline"})", "",
                  "[Analytics] Event: rate_us, KeyMetrics: [, 0]"},
        EventCase{
            "ProgressionStart",
            [](AnalyticsService& s) { s.LogProgression(ProgressionEvent(ProgressionStatus::Start, 0, 3)); },
            R"([EngineAnalytics] game.progression {"status":"start","worldId":"0","levelId":"3"})", "",
            "[Analytics] Progression: Start, Name: progression"},
        EventCase{"ProgressionComplete",
                  [](AnalyticsService& s) {
                      s.LogProgression(ProgressionEvent(ProgressionStatus::Complete, 12, 3));
                  },
                  R"([EngineAnalytics] game.progression {"status":"complete","worldId":"12","levelId":"3"})",
                  R"([Attribution] af_level_achieved {"af_level":"12003"})",
                  "[Analytics] Progression: Complete, Name: progression"},
        EventCase{
            "ProgressionCompleteWithKeyMetric",
            [](AnalyticsService& s) {
                ProgressionEvent event(ProgressionStatus::Complete, 3, 7);
                // The metric is added to the engine line only; the attribution line carries
                // nothing but the level.
                event.SetKeyMetric("seconds", 42);
                s.LogProgression(event);
            },
            R"([EngineAnalytics] game.progression {"status":"complete","worldId":"3","levelId":"7","seconds":42})",
            R"([Attribution] af_level_achieved {"af_level":"3007"})",
            "[Analytics] Progression: Complete, Name: progression"},
        EventCase{
            "ProgressionFail",
            [](AnalyticsService& s) { s.LogProgression(ProgressionEvent(ProgressionStatus::Fail, 1, 8)); },
            R"([EngineAnalytics] game.progression {"status":"fail","worldId":"1","levelId":"8"})", "",
            "[Analytics] Progression: Fail, Name: progression"},
        EventCase{
            "Error",
            [](AnalyticsService& s) { s.LogError(ErrorEvent(ErrorSeverity::Critical, "bundle missing")); },
            "", "", "[Analytics] Error: bundle missing, Critical"}),
    [](const auto& info) { return std::string(info.param.name); });

using AnalyticsServiceTest = AnalyticsTest;

// The parameters are read back from the event after it was logged. Three entries must be there
// with "status" first, and both ids are held as text, so world 2 is found as "2".
TEST_F(AnalyticsServiceTest, ProgressionDataIsWrittenIntoTheEventsOwnParameters) {
    AnalyticsService service;
    std::vector<std::string> calls;
    service.AddProvider(std::make_shared<EngineAnalyticsProvider>());
    // A named event is needed here, since its parameters are inspected after the call.
    ProgressionEvent event(ProgressionStatus::Start, 2, 5);
    service.LogProgression(event);
    const AnalyticsParams& params = event.GetParams();
    ASSERT_EQ(params.Size(), 3u);
    EXPECT_EQ(params.Entries()[0].first, "status");
    EXPECT_EQ(params.Find("status")->As<std::string>(), "start");
    EXPECT_EQ(params.Find("worldId")->As<std::string>(), "2");
    EXPECT_EQ(params.Find("levelId")->As<std::string>(), "5");
}

// A repeated key overwrites the value in place: "popup" stays at index 0 with "language", "page"
// stays at 1, and the size is 2 rather than 3.
TEST_F(AnalyticsServiceTest, AddParamTwiceKeepsTheFirstPositionAndTheLastValue) {
    BaseEvent event(Domain::POPUP, "open");
    BaseEvent& chained =
        event.AddParam("popup", "settings").AddParam("page", 1).AddParam("popup", "language");
    // AddParam returns the event itself, not a copy, so chained calls all fill the same object.
    EXPECT_EQ(&chained, &event);
    const AnalyticsParams& params = event.GetParams();
    ASSERT_EQ(params.Size(), 2u);
    EXPECT_EQ(params.Entries()[0].first, "popup");
    EXPECT_EQ(params.Entries()[0].second.As<std::string>(), "language");
    EXPECT_EQ(params.Entries()[1].first, "page");
}

// Both providers write to one shared list, so the list shows how their calls interleave: each call
// goes through all providers before the next call begins.
TEST_F(AnalyticsServiceTest, ProvidersRunInTheOrderTheyWereAdded) {
    std::vector<std::string> calls;
    AnalyticsService service;
    AnalyticsService& chained = service.AddProvider(std::make_shared<RecordingProvider>("a", &calls))
                                    .AddProvider(std::make_shared<RecordingProvider>("b", &calls));
    EXPECT_EQ(&chained, &service);
    service.Initialize();
    service.LogEvent(BaseEvent(Domain::GAME, "x"));
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a Initialize", "b Initialize", "a LogEvent x", "b LogEvent x"}));
}

// One entry point of the service, called while a provider is set to throw.
struct FailureCase {
    const char* name;
    std::function<void(AnalyticsService&)> call;
    // What RecordingProvider writes after its own name for this call.
    const char* firstCall;
};

class AnalyticsFailureTest : public AnalyticsTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AnalyticsFailureTest, AFailingProviderStopsTheLaterOnesAndReachesTheCallerWithoutALogLine) {
    std::vector<std::string> calls;
    AnalyticsService service;
    // The failing provider stands in the middle, so the test sees both sides: the one before it
    // has run, the one after it has not.
    service.AddProvider(std::make_shared<RecordingProvider>("first", &calls))
        .AddProvider(std::make_shared<RecordingProvider>("failing", &calls, true))
        .AddProvider(std::make_shared<RecordingProvider>("last", &calls));

    EXPECT_THROW(GetParam().call(service), std::runtime_error);

    // There are two entries, not one, because RecordingProvider records the call before it throws.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], std::string("first ") + GetParam().firstCall);
    EXPECT_EQ(calls[1], std::string("failing ") + GetParam().firstCall);
    // The exception leaves the service before it writes its own line, so a call that failed is not
    // logged as done.
    EXPECT_TRUE(InfoLines("[Analytics]").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Calls, AnalyticsFailureTest,
    ::testing::Values(
        FailureCase{"Initialize", [](AnalyticsService& s) { s.Initialize(); }, "Initialize"},
        FailureCase{"Event", [](AnalyticsService& s) { s.LogEvent(BaseEvent(Domain::GAME, "x")); },
                    "LogEvent x"},
        FailureCase{"Progression",
                    [](AnalyticsService& s) {
                        s.LogProgression(ProgressionEvent(ProgressionStatus::Complete, 1, 2));
                    },
                    "LogProgression progression"},
        FailureCase{"Error", [](AnalyticsService& s) { s.LogError(ErrorEvent(ErrorSeverity::Error, "e")); },
                    "LogError e"}),
    [](const auto& info) { return std::string(info.param.name); });

// The sinks are fed directly, without a service. Of 105 events numbered 0 to 104 the oldest five
// are dropped, which leaves 5 at the front and 104 at the back, 100 in all.
TEST_F(AnalyticsServiceTest, TheSinksKeepTheLastHundredEvents) {
    for (int i = 0; i < 105; ++i) {
        Engine::EngineAnalytics::CustomEvent("e" + std::to_string(i), {});
        Engine::Attribution::SendEvent("a" + std::to_string(i), {});
    }
    ASSERT_EQ(Engine::EngineAnalytics::Events().size(), Engine::EngineAnalytics::KEPT_EVENTS);
    EXPECT_EQ(Engine::EngineAnalytics::Events().front().name, "e5");
    EXPECT_EQ(Engine::EngineAnalytics::Events().back().name, "e104");
    ASSERT_EQ(Engine::Attribution::Events().size(), Engine::Attribution::KEPT_EVENTS);
    EXPECT_EQ(Engine::Attribution::Events().front().name, "a5");
}

}  // namespace
