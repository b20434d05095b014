/*
 * Checks that a binder authored in a scene template turns changes of an observed value into
 * analytics events. The template's IntVM supplies the value, AnalyticsStatesBinder compares it
 * with its cases, and a matching case is logged through the service registered in the Locator,
 * whose engine provider passes it to the sink where the test reads it. Separate tests cover
 * AnalyticsParam alone: how observed values become text, and the fixed value used without an
 * observer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AnalyticsTestSupport.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/SceneTemplate.h"
#include "framework/analytics/AnalyticsParam.h"
#include "framework/analytics/AnalyticsService.h"
#include "framework/analytics/AnalyticsStatesBinder.h"
#include "framework/analytics/AnalyticsTypes.h"
#include "framework/analytics/EngineAnalyticsProvider.h"
#include "framework/binders/BindersTypes.h"
#include "framework/core/Locator.h"
#include "framework/mvvm/IntVM.h"
#include "framework/mvvm/MvvmTypes.h"

namespace {

using namespace AnalyticsTests;
using Framework::Locator;

class AnalyticsStatesBinderTest : public AnalyticsTest {
protected:
    // Runs once for the whole suite and has to come before the first Parse, which needs the type
    // names used in CORNER.
    static void SetUpTestSuite() {
        Framework::Mvvm::RegisterMvvmTypes();
        Framework::Binders::RegisterBindersTypes();
        RegisterAnalyticsTypes();
    }
    void SetUp() override {
        service = std::make_shared<AnalyticsService>();
        service->AddProvider(std::make_shared<EngineAnalyticsProvider>());
        // The template names no service, so the binder depends on this registration under the
        // interface type. It must be in place before the template is instantiated.
        Locator::Register<IAnalyticsService>(service);
    }
    // The Locator outlives the fixture, so the service is taken out again and later tests do not
    // find it there.
    void TearDown() override { Locator::Reset<IAnalyticsService>(); }

    std::shared_ptr<AnalyticsService> service;
    Engine::Scene scene;
};

// A score of 5 logs a BUTTON event with the score as text and as key metric.
constexpr const char* CORNER = R"({
  "format": 1,
  "root": {
    "name": "Corner",
    "components": [
      { "type": "IntVM", "fields": { "_serializedValue": true, "_value": 4 } },
      { "type": "AnalyticsStatesBinder", "fields": {
          "_observers": [ { "_component": { "ref": ".:IntVM" }, "_observableName": "_model" } ],
          "_casesProperties": [
            { "Evaluators": [ { "Comparer": "Equal", "States": [5] } ],
              "Domain": "BUTTON", "EventName": "toggle_music",
              "Params": [
                { "Key": "score", "UseObserverValue": true,
                  "Observer": { "_component": { "ref": ".:IntVM" }, "_observableName": "_model" } },
                { "Key": "place", "Value": "corner" } ],
              "KeyMetric": { "_component": { "ref": ".:IntVM" }, "_observableName": "_model" } },
            { "Evaluators": [ { "Comparer": "Equal", "States": [6] } ],
              "Domain": "POPUP", "EventName": "plain" } ] } } ]
  }
})";

TEST_F(AnalyticsStatesBinderTest, FromATemplateAnIntegerObserverIsSentAsTextAndAsTheKeyMetric) {
    auto corner = Engine::SceneTemplate::Parse(CORNER, "corner.json");
    Engine::Node* root = Engine::Instantiate(*corner, nullptr, &scene);
    scene.Frame();
    EXPECT_TRUE(Engine::EngineAnalytics::Events().empty());  // 4 matches no case

    // The event is sent during this call; no frame runs before the checks.
    root->GetComponent<Framework::Mvvm::IntVM>()->SetModel(5);

    ASSERT_EQ(Engine::EngineAnalytics::Events().size(), 1u);
    const Engine::EngineAnalytics::Event& sent = Engine::EngineAnalytics::Events().back();
    // The name is the domain in lower case, a dot and the authored event name: BUTTON and
    // toggle_music give "button.toggle_music".
    EXPECT_EQ(sent.name, "button.toggle_music");
    ASSERT_EQ(sent.values.size(), 3u);
    EXPECT_EQ(sent.values[0].first, "score");
    // The same observed 5 arrives in two forms: as the text "5" for the parameter and as the float
    // 5 for the key metric.
    EXPECT_EQ(sent.values[0].second, Engine::Variant(std::string("5")));
    EXPECT_EQ(sent.values[1].second, Engine::Variant(std::string("corner")));
    // The case gives its key metric no key, so the name of the observable is sent instead.
    EXPECT_EQ(sent.values[2].first, "_model");
    EXPECT_EQ(sent.values[2].second, Engine::Variant(5.0f));
    EXPECT_EQ(InfoLines("[Analytics]"),
              std::vector<std::string>{"[Analytics] Event: toggle_music, KeyMetrics: [_model, 5]"});

    root->GetComponent<Framework::Mvvm::IntVM>()->SetModel(6);
    // The count grows by one only: 6 matches the second case, and the first is not sent again.
    ASSERT_EQ(Engine::EngineAnalytics::Events().size(), 2u);
    EXPECT_EQ(Engine::EngineAnalytics::Events().back().name, "popup.plain");
    // This case has neither Params nor KeyMetric, and nothing of the earlier event is carried
    // over.
    EXPECT_TRUE(Engine::EngineAnalytics::Events().back().values.empty());
}

// An observed value and the text that must be sent for it.
struct TextCase {
    const char* name;
    Engine::Variant value;
    const char* text;
};

class AnalyticsParamTextTest : public ::testing::TestWithParam<TextCase> {};

// A whole float loses its fraction, so 3.0 becomes "3" while 0.5 stays "0.5". An enumeration is
// written as its name in lower case.
TEST_P(AnalyticsParamTextTest, ObservedValuesBecomeText) {
    EXPECT_EQ(AnalyticsParam::ValueText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, AnalyticsParamTextTest,
                         ::testing::Values(TextCase{"Integer", Engine::Variant(-12), "-12"},
                                           TextCase{"Float", Engine::Variant(0.5f), "0.5"},
                                           TextCase{"WholeFloat", Engine::Variant(3.0f), "3"},
                                           TextCase{"True", Engine::Variant(true), "true"},
                                           TextCase{"False", Engine::Variant(false), "false"},
                                           TextCase{"Enumeration", Engine::Variant(Domain::POPUP), "popup"},
                                           TextCase{"Text", Engine::Variant("Earth"), "Earth"}),
                         [](const auto& info) { return std::string(info.param.name); });

// No observer is set and the flag is left at its default, so Value is returned as it is.
TEST(AnalyticsParamTest, WithoutTheObserverTheFixedValueIsSent) {
    AnalyticsParam param;
    param.Key = "k";
    param.Value = "fixed";
    EXPECT_EQ(param.GetStringValue(), "fixed");
}

}  // namespace
