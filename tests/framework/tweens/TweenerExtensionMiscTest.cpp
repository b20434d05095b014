/*
 * Checks the operations that write to node components during a tween or act once when it
 * completes. Configuring one puts callbacks on the TweenerManager, either directly or through a
 * registered name: update callbacks write interpolated values, completion callbacks switch,
 * destroy or play something. The tests then start a tween and call Update by hand, each call
 * counting as a frame of 0.125 seconds, so the number of calls decides how far it has got. A stop
 * clears what was configured.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/widgets/ScrollRect.h"
#include "framework/audio/IAudioService.h"
#include "framework/core/Locator.h"
#include "framework/display/ColorMultiplier.h"
#include "framework/tweens/TweenTypeValue.h"
#include "framework/tweens/TweenerExtensionMisc.h"
#include "framework/tweens/TweeningNumber.h"

namespace Framework::Tweens {
namespace {

using Display::ColorMultiplier;
using M = TweenerExtensionMisc;
using Testing::SetFrameInterval;
using Testing::UpdateTimes;

// The manager stands alone here, driven by the tests and not by a scene frame. It is declared
// after `scene`, so it is destroyed before the node it works on.
class MiscOperationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // At 0.125 seconds a frame, a tween of 1 second takes 8 updates and one of 0.25 takes 2.
        // The step is exact in binary, so rounding cannot add a frame.
        SetFrameInterval(0.125f);
        node = scene.CreateNode("Target");
        manager = std::make_unique<TweenerManager>(node);
        // Linear makes the value at half time the plain mean of begin and end, which the half-way
        // checks rely on.
        manager->SetEquation(EquationEnum::Linear);
    }
    void TearDown() override { Engine::Time::Reset(); }

    Engine::Scene scene;
    Engine::Node* node = nullptr;
    std::unique_ptr<TweenerManager> manager;
};

// --- one row per animated registry name

using Values = std::vector<float>;

// Describes one operation so that a single test body can run it. `setUp` may be null when the
// operation adds the component itself. `read` must give as many values as `end` holds, in the same
// order. `operation` calls the function directly, while `value` fills the field that the
// registered name reads.
struct AnimatedCase {
    const char* name;  // registry name
    std::function<void(Engine::Node&)> setUp;
    std::function<Values(const Engine::Node&)> read;
    Values end;
    std::function<TweenerManager&(TweenerManager&, const Values&)> operation;
    std::function<void(TweenTypeValue&, const Values&)> value;
};

struct AnimatedRow {
    AnimatedCase operation;
    bool viaRegistry;
};

class AnimatedOperationTest : public MiscOperationTest, public ::testing::WithParamInterface<AnimatedRow> {};

TEST_P(AnimatedOperationTest, CapturesTheBeginWritesHalfWayAndEndsAtTheValue) {
    const AnimatedCase& c = GetParam().operation;
    if (c.setUp) c.setUp(*node);
    if (GetParam().viaRegistry) {
        TweenTypeValue value;
        value.typeName = c.name;
        c.value(value, c.end);
        manager->SetTweenType(value);
    } else {
        EXPECT_EQ(&c.operation(*manager, c.end), manager.get()) << "the manager is returned for chaining";
    }
    // The begin is the value at configuration (components added by it included).
    const Values begin = c.read(*node);
    ASSERT_EQ(begin.size(), c.end.size());
    manager->Tween(1);
    // Four of the eight frames: Number going from 2 to 10 must stand at 6 here, and brightness
    // going from 1 to 0.4 at 0.7.
    UpdateTimes(*manager, 4);
    Values half = c.read(*node);
    for (size_t i = 0; i < begin.size(); ++i)
        EXPECT_NEAR(half[i], (begin[i] + c.end[i]) / 2, 1e-5f) << "value " << i << " at half time";
    UpdateTimes(*manager, 4);
    EXPECT_FALSE(manager->IsTweening());
    Values end = c.read(*node);
    for (size_t i = 0; i < begin.size(); ++i)
        EXPECT_NEAR(end[i], c.end[i], 1e-5f) << "value " << i << " at the end";
}

Values ColorValues(Engine::Color c) {
    return {c.r, c.g, c.b, c.a};
}

void UseNumber(TweenTypeValue& value, const Values& end) {
    value.number = end[0];
}

void UseColor(TweenTypeValue& value, const Values& end) {
    value.color = Engine::Color(end[0], end[1], end[2], end[3]);
}

// A viewport of 100 × 50 holding 300 × 150 of content, scrolled to the bottom.
void AddScrollView(Engine::Node& node) {
    // The content is 100 taller than the viewport, which gives the vertical position room to move;
    // 0 is the bottom and 1 the top.
    node.AddComponent<Engine::RectTransform>()->SetSizeDelta({100, 50});
    Engine::Node* contentNode = node.CreateChild("Content");
    auto* content = contentNode->AddComponent<Engine::RectTransform>();
    content->SetSizeDelta({300, 150});
    auto* scroll = node.AddComponent<Engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-5f) << "the content can scroll";
}

// Rows without a set-up function rely on the operation to add the component, so `read` may only be
// called after configuring. The others prepare a begin value or a component that has to be there
// already, such as the graphic for Image/Color.
const AnimatedCase ANIMATED[] = {
    {"Color",
     nullptr,
     [](const Engine::Node& n) { return ColorValues(n.GetComponent<ColorMultiplier>()->GetColor()); },
     {0.2f, 0.4f, 0.6f, 0.8f},
     [](TweenerManager& m, const Values& e) -> TweenerManager& {
         return M::ColorTo(m, e[0], e[1], e[2], e[3]);
     },
     &UseColor},
    {"Brightness",
     [](Engine::Node& n) {
         // The end brightness stays above 0 because a black color has no hue or saturation left to
         // compare.
         n.AddComponent<ColorMultiplier>()->SetHsv({30, 0.8f, 1});
     },
     [](const Engine::Node& n) {
         Engine::Vector3 hsv = n.GetComponent<ColorMultiplier>()->GetHsv();
         return Values{hsv.x, hsv.y, hsv.z};
     },
     {30, 0.8f, 0.4f},  // hue and saturation stay
     [](TweenerManager& m, const Values& e) -> TweenerManager& { return M::BrightnessTo(m, e[2]); },
     [](TweenTypeValue& v, const Values& e) { v.number = e[2]; }},
    {"Image/Color",
     [](Engine::Node& n) { n.AddComponent<Engine::Image>()->SetColor(Engine::Color(1, 0.5f, 0, 1)); },
     [](const Engine::Node& n) { return ColorValues(n.GetComponent<Engine::Image>()->GetColor()); },
     {0, 0, 1, 0.5f},
     [](TweenerManager& m, const Values& e) -> TweenerManager& {
         return M::ImageColorTo(m, e[0], e[1], e[2], e[3]);
     },
     &UseColor},
    {"Image/Fill",
     nullptr,
     [](const Engine::Node& n) { return Values{n.GetComponent<Engine::Image>()->FillAmount()}; },
     {0.25f},
     [](TweenerManager& m, const Values& e) -> TweenerManager& { return M::FillAmountTo(m, e[0]); },
     &UseNumber},
    {"CanvasGroupAlpha",
     nullptr,
     [](const Engine::Node& n) { return Values{n.GetComponent<Engine::CanvasGroup>()->Alpha()}; },
     {0.2f},
     [](TweenerManager& m, const Values& e) -> TweenerManager& { return M::CanvasGroupAlpha(m, e[0]); },
     &UseNumber},
    {"Number",
     [](Engine::Node& n) { n.AddComponent<TweeningNumber>()->Set(2); },
     [](const Engine::Node& n) {
         return Values{static_cast<float>(n.GetComponent<TweeningNumber>()->Number().Value())};
     },
     {10},
     [](TweenerManager& m, const Values& e) -> TweenerManager& { return M::NumberTo(m, e[0]); },
     &UseNumber},
    {"ScrollRect/NormalizedPosition",
     &AddScrollView,
     [](const Engine::Node& n) {
         return Values{n.GetComponent<Engine::ScrollRect>()->VerticalNormalizedPosition()};
     },
     {1},
     [](TweenerManager& m, const Values& e) -> TweenerManager& {
         return M::ScrollRectNormalizedPositionTo(m, e[0]);
     },
     &UseNumber},
};

// Gives the seven cases twice, first as direct calls and then by name, which makes 14 rows.
std::vector<AnimatedRow> AnimatedRows() {
    std::vector<AnimatedRow> rows;
    for (bool viaRegistry : {false, true})
        for (const AnimatedCase& c : ANIMATED) rows.push_back({c, viaRegistry});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Operations, AnimatedOperationTest, ::testing::ValuesIn(AnimatedRows()),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "Image/Fill" becomes "Image_Fill_Direct" or
                             // "Image_Fill_ByName". The suffix also keeps the two rows of a case
                             // apart.
                             std::string name = info.param.operation.name;
                             for (char& ch : name)
                                 if (ch == '/') ch = '_';
                             return name + (info.param.viaRegistry ? "_ByName" : "_Direct");
                         });

// --- what is added, and what is left alone

TEST_F(MiscOperationTest, ColorToAddsAMultiplierStartingAtItsDefault) {
    ASSERT_EQ(node->GetComponent<ColorMultiplier>(), nullptr);
    M::ColorTo(*manager, 0, 0, 0, 1);
    auto* multiplier = node->GetComponent<ColorMultiplier>();
    ASSERT_NE(multiplier, nullptr);
    EXPECT_EQ(multiplier->GetColor(), Engine::Color::White());
    ASSERT_EQ(manager->TweenerActions().size(), 1u);
    // No frame has run, so the new multiplier still shows white, and the slot has taken that white
    // as its begin.
    EXPECT_EQ(manager->TweenerActions()[0].beginColor, Engine::Color::White());
}

// The fill operation puts an Image on a bare node, but this one needs a graphic to be there.
// Without one it still returns the manager, so a chain goes on, and adds no update callback.
TEST_F(MiscOperationTest, ImageColorWithoutAGraphicConfiguresNothing) {
    EXPECT_EQ(&M::ImageColorTo(*manager, 1, 0, 0, 1), manager.get());
    EXPECT_FALSE(manager->OnUpdateDelegate().Count());
    EXPECT_EQ(node->GetComponent<Engine::Graphic>(), nullptr) << "no graphic is added";
}

TEST_F(MiscOperationTest, FillOnAnotherGraphicWarnsOnceAndConfiguresNothing) {
    // Text is a graphic but not an Image. The operation neither replaces it nor adds an Image
    // beside it; it logs a single warning and leaves the manager as it was.
    node->AddComponent<Engine::Text>();
    std::vector<std::string> warnings;
    auto subscription = Engine::Log::Subscribe([&](const Engine::LogEntry& line) {
        if (line.kind == Engine::LogKind::Warning) warnings.push_back(line.text);
    });
    M::FillAmountTo(*manager, 0.5f);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(node->GetComponent<Engine::Image>(), nullptr);
    EXPECT_FALSE(manager->OnUpdateDelegate().Count());
}

TEST_F(MiscOperationTest, UpdateCallbacksAreRemovedByTheNextStop) {
    node->AddComponent<Engine::Image>();
    // The calls nest because each returns the manager: brightness is configured first, then fill,
    // then number, with one update callback each.
    M::NumberTo(M::FillAmountTo(M::BrightnessTo(*manager, 0.5f), 0), 4);
    EXPECT_EQ(manager->OnUpdateDelegate().Count(), 3u);
    manager->StopTween(false);
    EXPECT_EQ(manager->OnUpdateDelegate().Count(), 0u);
    // No update has run since configuring, so this is still the begin value; a fill callback that
    // survived the stop would bring it to 0 within the 8 frames.
    const float fill = node->GetComponent<Engine::Image>()->FillAmount();
    manager->Tween(1);
    UpdateTimes(*manager, 8);
    EXPECT_FLOAT_EQ(node->GetComponent<Engine::Image>()->FillAmount(), fill) << "nothing runs after the stop";
}

// --- completion callbacks

enum class TargetKind { Node, Rect, Component, Clip, None };

struct ActivateCase {
    const char* name;
    float n;
    TargetKind target;
    bool activeBefore;
    bool activeAfter;
    bool complete = true;  // false: stopped without completion
};

class ActivateComponentTest : public MiscOperationTest, public ::testing::WithParamInterface<ActivateCase> {};

TEST_P(ActivateComponentTest, SwitchesItsTargetWhenTheTweenCompletes) {
    const ActivateCase& c = GetParam();
    Engine::Node* switched = scene.CreateNode("Switched");
    auto* rect = switched->AddComponent<Engine::RectTransform>();
    auto* image = switched->AddComponent<Engine::Image>();
    auto clip = std::make_unique<Engine::AudioClip>();
    // The switch not under test starts on: the node is active for the component rows, and the
    // image is enabled for the others. That lets the last check notice a node operation that also
    // turned off the image.
    switched->SetActive(c.target == TargetKind::Component || c.activeBefore);
    image->SetEnabled(c.target != TargetKind::Component || c.activeBefore);
    Engine::Object* target = nullptr;
    // A rectangle stands for its node, a component is switched by itself, and a clip has nothing
    // to switch. None leaves `target` null.
    switch (c.target) {
        case TargetKind::Node:
            target = switched;
            break;
        case TargetKind::Rect:
            target = rect;
            break;
        case TargetKind::Component:
            target = image;
            break;
        case TargetKind::Clip:
            target = clip.get();
            break;
        case TargetKind::None:
            break;
    }
    // The clip and no-target rows watch the node, which must not change.
    auto state = [&] {
        return c.target == TargetKind::Component ? image->Enabled() : switched->ActiveSelf();
    };

    TweenTypeValue value;
    value.typeName = "Component/Active";
    value.number = c.n;
    value.obj = target;
    manager->SetTweenType(value);
    manager->Tween(0.5f);
    // 0.5 seconds are 4 frames, so this is half way, and a completion callback must not have run
    // yet.
    UpdateTimes(*manager, 2);
    EXPECT_EQ(state(), c.activeBefore) << "nothing before the end";
    if (c.complete) {
        UpdateTimes(*manager, 2);
    } else {
        // Stopping without completion drops the callback. The second tween then runs its full 4
        // frames, which shows that the callback was removed and not just put off.
        manager->StopTween(false);
        manager->Tween(0.5f);
        UpdateTimes(*manager, 4);
    }
    EXPECT_FALSE(manager->IsTweening());
    EXPECT_EQ(state(), c.activeAfter);
    EXPECT_TRUE(image->Enabled() || c.target == TargetKind::Component)
        << "a node's switch leaves its components";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActivateComponentTest,
    ::testing::Values(ActivateCase{"NodeOffAtHalfAHundredth", 0.005f, TargetKind::Node, true, false},
                      ActivateCase{"NodeOnAtTwoHundredths", 0.02f, TargetKind::Node, false, true},
                      ActivateCase{"ExactlyAHundredthIsOff", 0.01f, TargetKind::Node, true, false},
                      ActivateCase{"RectangleSwitchesItsNode", 0.005f, TargetKind::Rect, true, false},
                      ActivateCase{"ComponentDisabledAlone", 0.005f, TargetKind::Component, true, false},
                      ActivateCase{"ComponentEnabledAlone", 1, TargetKind::Component, false, true},
                      ActivateCase{"OtherObjectsLeftAlone", 0.005f, TargetKind::Clip, true, true},
                      ActivateCase{"NoTarget", 0.005f, TargetKind::None, true, true},
                      ActivateCase{"StopWithoutCompletion", 0.005f, TargetKind::Node, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// States what the references must report after the end. Destroying a node takes its image along,
// so a row with `nodeGone` true needs `componentGone` true as well.
struct DestroyCase {
    const char* name;
    TargetKind target;
    bool nodeGone;
    bool componentGone;
};

class DestroyComponentTest : public MiscOperationTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyComponentTest, DestroysItsTargetWhenTheTweenCompletes) {
    const DestroyCase& c = GetParam();
    Engine::Node* doomed = scene.CreateNode("Doomed");
    doomed->CreateChild("Child");
    // These references give null once their object is destroyed, so the test can ask about it
    // without using a dangling pointer.
    Engine::Ref<Engine::Node> nodeRef(doomed);
    Engine::Ref<Engine::Image> imageRef(doomed->AddComponent<Engine::Image>());
    // The casts give the branches one common pointer type. The RectTransform is added just for the
    // Rect row, and a kind other than Node or Rect ends up as the image.
    Engine::Object* target = c.target == TargetKind::Node ? static_cast<Engine::Object*>(doomed)
                             : c.target == TargetKind::Rect
                                 ? static_cast<Engine::Object*>(doomed->AddComponent<Engine::RectTransform>())
                                 : static_cast<Engine::Object*>(imageRef.Get());
    M::DestroyComponent(*manager, target).Tween(0.25f);
    manager->Update();
    // A frame is run before looking, so a destruction that waits for the end of a frame would have
    // taken place when the references are read.
    scene.Frame();
    EXPECT_TRUE(nodeRef.Get() && imageRef.Get()) << "nothing before the end";
    UpdateTimes(*manager, 1);
    scene.Frame();
    EXPECT_EQ(nodeRef.Get() == nullptr, c.nodeGone);
    EXPECT_EQ(imageRef.Get() == nullptr, c.componentGone);
}

INSTANTIATE_TEST_SUITE_P(Cases, DestroyComponentTest,
                         ::testing::Values(DestroyCase{"NodeWithItsSubtree", TargetKind::Node, true, true},
                                           DestroyCase{"RectangleDestroysItsNode", TargetKind::Rect, true,
                                                       true},
                                           DestroyCase{"ComponentAlone", TargetKind::Component, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Records the sounds asked for.
class RecordingAudioService : public Audio::IAudioService {
public:
    const std::shared_ptr<Audio::AudioModel>& Model() const override { return _model; }
    Engine::AudioSource* PlaySound(Engine::AudioClip* audioClip, float delay) override {
        // Only the pointer is kept: the clip belongs to the test and must outlive the checks.
        played.emplace_back(audioClip, delay);
        return nullptr;
    }
    Engine::AudioSource* PlayMusic(Engine::AudioClip*, float, float) override { return nullptr; }
    void ToggleSounds() override {}
    void ToggleMusic() override {}
    float MusicVolume() const override { return 1; }
    void SetMusicVolume(float) override {}

    std::vector<std::pair<Engine::AudioClip*, float>> played;

private:
    std::shared_ptr<Audio::AudioModel> _model = std::make_shared<Audio::AudioModel>();
};

TEST_F(MiscOperationTest, PlaySoundAsksTheAudioServiceWhenTheTweenCompletes) {
    // The locator is shared by the whole process. A destructor resets it even when an ASSERT
    // returns early, so later tests do not find this recorder.
    struct Forget {
        ~Forget() { Locator::Reset<Audio::IAudioService>(); }
    } forget;
    auto audio = std::make_shared<RecordingAudioService>();
    Locator::Register<Audio::IAudioService>(audio);
    auto clip = std::make_unique<Engine::AudioClip>();
    TweenTypeValue value;
    value.typeName = "Audio/PlaySound";
    value.obj = clip.get();
    manager->SetTweenType(value);
    manager->Tween(0.25f);
    manager->Update();
    EXPECT_TRUE(audio->played.empty());
    // This is the second of the two frames in 0.25 seconds, and the sound is asked for inside this
    // call.
    manager->Update();
    ASSERT_EQ(audio->played.size(), 1u);
    EXPECT_EQ(audio->played[0].first, clip.get());
    EXPECT_EQ(audio->played[0].second, 0) << "without delay";
}

TEST_F(MiscOperationTest, CompletionOperationsReturnTheManagerAndSkipAMissingTarget) {
    Engine::Node* other = scene.CreateNode("Other");
    auto clip = std::make_unique<Engine::AudioClip>();
    EXPECT_EQ(&M::ActivateComponent(*manager, 1, other), manager.get());
    EXPECT_EQ(&M::DestroyComponent(*manager, other), manager.get());
    EXPECT_EQ(&M::PlaySound(*manager, clip.get()), manager.get());
    // No tween has been started: configuring alone puts one completion callback per operation on
    // the manager.
    EXPECT_EQ(manager->OnCompleteDelegate().Count(), 3u);
    M::ActivateComponent(*manager, 1, nullptr);
    M::DestroyComponent(*manager, nullptr);
    M::PlaySound(*manager, nullptr);
    EXPECT_EQ(manager->OnCompleteDelegate().Count(), 3u) << "nothing to act on, nothing added";
    // The stop clears the callbacks even though nothing is running.
    manager->StopTween(false);
    EXPECT_EQ(manager->OnCompleteDelegate().Count(), 0u);
}

TEST_F(MiscOperationTest, CompletionCallbacksAreRemovedByTheNextStop) {
    Engine::Node* switched = scene.CreateNode("Switched");
    // The 0 would switch the node off at the end. The stop comes before a single update and the
    // second tween runs both of its frames, so a node still active shows that the callback did not
    // carry over.
    M::ActivateComponent(*manager, 0, switched).Tween(0.25f);
    manager->StopTween(false);
    manager->Tween(0.25f);
    UpdateTimes(*manager, 2);
    EXPECT_TRUE(switched->ActiveSelf());
}

// --- lost targets

struct LostCase {
    const char* name;
    std::function<void(TweenerManager&)> configure;
};

class LostTargetTest : public MiscOperationTest, public ::testing::WithParamInterface<LostCase> {};

TEST_P(LostTargetTest, ADestroyedNodeStopsTheTweenAndNothingTouchesIt) {
    node->AddComponent<Engine::Image>();
    AddScrollView(*node);
    GetParam().configure(*manager);
    Testing::Journal journal;
    manager->Tween(1).SetCompleteDelegate(journal.CompletedCallback());
    manager->Update();
    // The node goes after 1 of 8 frames, while the tween is still running. The ten updates that
    // follow would be enough for a normal completion, so an empty journal means the tween was
    // stopped without reporting one.
    Engine::DestroyImmediate(node);
    UpdateTimes(*manager, 10);
    EXPECT_FALSE(manager->IsTweening());
    EXPECT_TRUE(journal.entries.empty());
}

TEST_P(LostTargetTest, AComponentDestroyedAloneIsPassedOver) {
    node->AddComponent<Engine::Image>();
    AddScrollView(*node);
    GetParam().configure(*manager);
    manager->Tween(1);
    manager->Update();
    for (Engine::Component* component : node->GetComponents<Engine::Component>()) {
        // Takes away what the operation writes to, components it added itself included, and leaves
        // the RectTransform. The node survives, so the manager keeps running to the end and the
        // callbacks have to cope with a missing component.
        if (!Engine::Cast<Engine::RectTransform>(component)) Engine::DestroyImmediate(component);
    }
    UpdateTimes(*manager, 10);
    EXPECT_FALSE(manager->IsTweening()) << "the clock runs out with nothing to write";
}

INSTANTIATE_TEST_SUITE_P(
    Families, LostTargetTest,
    ::testing::Values(LostCase{"Color", [](TweenerManager& m) { M::ColorTo(m, 0, 0, 0, 0); }},
                      LostCase{"Brightness", [](TweenerManager& m) { M::BrightnessTo(m, 0); }},
                      LostCase{"ImageColor", [](TweenerManager& m) { M::ImageColorTo(m, 0, 0, 0, 0); }},
                      LostCase{"Fill", [](TweenerManager& m) { M::FillAmountTo(m, 0); }},
                      LostCase{"GroupAlpha", [](TweenerManager& m) { M::CanvasGroupAlpha(m, 0); }},
                      LostCase{"Number", [](TweenerManager& m) { M::NumberTo(m, 5); }},
                      LostCase{"Scroll", [](TweenerManager& m) { M::ScrollRectNormalizedPositionTo(m, 1); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Framework::Tweens
