/*
 * Plays clips on a small node tree in fixed steps of 0.1 s and checks the fields, positions and
 * events they drive. The clip reaches its targets by node path, component type and property name,
 * so the test component describes its fields and method to the engine by name. Curves write to the
 * child's component, while events call the one on the root, where the playing component sits. The
 * same tree serves Animation, a bare ClipPlayback, Animator and TimelinePlayer. A last test,
 * outside the fixture, reads curves and gradients from JSON.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/CurveValues.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/serialize/SceneTemplate.h"

namespace {

using namespace Engine;

// Stands in for a game component that clips can animate. Curves find _alpha and _tint, and events
// find Mark, through the names given in DescribeFields and DescribeMethods, so those strings must
// match the ones in the clips. Mark stores its argument with the current frame number, which lets
// a test check when an event fired as well as that it did.
class Fader : public Component {
    ENGINE_TYPE(Fader, Component)
public:
    static void DescribeFields(Fields<Fader>& fields) {
        fields.Add<&Fader::_alpha>("_alpha").Add<&Fader::_tint>("_tint");
    }
    static void DescribeMethods(Methods<Fader>& methods) { methods.Add<&Fader::Mark>("Mark"); }
    void Mark(int value) { marks.push_back({value, Time::FrameCount()}); }
    float _alpha = 1;
    Color _tint;
    std::vector<std::pair<int, int64_t>> marks;
};

// Six frames of 0.1 s; the clip fades "_alpha" of the child's Fader from 0 to 1
// over 0.4 s, moves the child along x and marks frames at 0 and 0.25 s.
const char* const CLIP = R"({"format": 1,
  "assets": { "fade": { "type": "AnimationClip", "fields": {
      "_curves": [
        { "path": "Child", "type": "Fader", "property": "_alpha", "curve": [[0, 0], [0.4, 1]] },
        { "path": "Child", "type": "Fader", "property": "_tint.g", "curve": [[0, 1], [0.4, 0]] },
        { "path": "Child", "property": "localPosition.x", "curve": [[0, 0], [0.4, 4]] } ],
      "_events": [ { "time": 0, "function": "Mark", "argument": 1 },
                   { "time": 0.25, "function": "Mark", "argument": 2 } ] } } },
  "root": { "name": "Animated",
    "components": [ { "type": "Fader" },
                    { "type": "Animation", "fields": { "_clips": [ { "asset": "fade" } ], "_playAutomatically": false } } ],
    "children": [ { "name": "Child", "components": [ { "type": "Fader" } ] } ] } })";

// Builds a fresh scene from CLIP for each test. Component types are registered before the template
// is parsed and instantiated, since the JSON refers to them by name. Time is global, so it is
// reset both before and after a test, and the fixed step makes frame n fall at n × 0.1 s. The
// root, animation and child pointers refer to objects in the instantiated tree.
class ClipAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAnimationTypes();
        RegisterComponent<Fader>();
        Time::Reset();
        Time::SetFixedStep(0.1f);
        InstallAnimation(scene);
        sceneTemplate = SceneTemplate::Parse(CLIP, "clip.json");
        root = Instantiate(*sceneTemplate, nullptr, &scene);
        animation = root->GetComponent<Animation>();
        child = root->FindChild("Child")->GetComponent<Fader>();
    }
    void TearDown() override { Time::Reset(); }
    Scene scene;
    std::unique_ptr<SceneTemplate> sceneTemplate;
    Node* root = nullptr;
    Animation* animation = nullptr;
    Fader* child = nullptr;
};

TEST_F(ClipAnimationTest, DrivesComponentFieldsAndNodePlacementAndFiresEventsAtTheRightFrame) {
    ASSERT_TRUE(animation->Play("fade"));
    EXPECT_FLOAT_EQ(child->_alpha, 0) << "playing samples time 0 at once";
    scene.Frame();  // t = 0.1
    // A quarter of the 0.4 s has passed: alpha is 0.25, green has fallen from 1 to 0.75, and x is
    // a quarter of 4.
    EXPECT_NEAR(child->_alpha, 0.25f, 1e-5);
    EXPECT_NEAR(child->_tint.g, 0.75f, 1e-5);
    EXPECT_NEAR(child->GetNode()->LocalPosition().x, 1.0f, 1e-5);
    // Five more frames bring the time to 0.6 s, beyond the clip's end, so the last values must
    // hold.
    for (int i = 0; i < 5; ++i) scene.Frame();
    EXPECT_FLOAT_EQ(child->_alpha, 1);
    EXPECT_FALSE(animation->IsPlaying()) << "a Once clip stops at its end";
    auto* receiver = root->GetComponent<Fader>();
    ASSERT_EQ(receiver->marks.size(), 2u);
    // The event at time 0 is recorded in frame 1, so it comes with the first advance and is not
    // lost for lying exactly at the start.
    EXPECT_EQ(receiver->marks[0], (std::pair<int, int64_t>{1, 1}));
    EXPECT_EQ(receiver->marks[1], (std::pair<int, int64_t>{2, 3})) << "0.25 s is passed in the third frame";
}

TEST_F(ClipAnimationTest, SpeedNormalisedTimeAndSampling) {
    ASSERT_TRUE(animation->Play("fade"));
    animation->State("fade")->speed = 2;
    // One step of 0.1 s at speed 2 advances the clip by 0.2 s, half its length.
    scene.Frame();
    EXPECT_NEAR(child->_alpha, 0.5f, 1e-5);
    EXPECT_NEAR(animation->State("fade")->NormalizedTime(), 0.5f, 1e-5);
    animation->Stop();
    EXPECT_TRUE(animation->Sample("fade", 0.4f));
    EXPECT_FLOAT_EQ(child->_alpha, 1);
    // The one mark is the event at time 0 from the played frame. Playback stopped at 0.2 s, and
    // sampling at 0.4 s does not fire the event at 0.25 s that it skips over.
    EXPECT_EQ(root->GetComponent<Fader>()->marks.size(), 1u) << "sampling fires no events";
}

TEST_F(ClipAnimationTest, UnknownClipsPropertiesAndReceiversAreReported) {
    std::vector<LogEntry> logged;
    // The callback writes to logged by reference, so logged is declared first and outlives the
    // subscription.
    auto subscription = Log::Subscribe([&](const LogEntry& entry) { logged.push_back(entry); });
    EXPECT_FALSE(animation->Play("nope"));
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.back().text.find("has no clip \"nope\""), std::string::npos);

    AnimationClip clip;
    clip.SetName("broken");
    clip._curves.push_back({"Child", "Fader", "_missing", AnimationCurve::Linear(0, 0, 1, 1)});
    clip._events.push_back({0, "Nobody", Variant()});
    // Drives the playback directly, without an Animation component, so playing has to be set by
    // hand before Advance.
    ClipPlayback playback(&clip, root);
    playback.playing = true;
    // Drops the message about the unknown clip, so that the count below covers just this one
    // Advance.
    logged.clear();
    playback.Advance(0.1f);
    // A curve that cannot be bound does not stop the rest: the missing property is reported first,
    // then the event that finds no receiver.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].text.find("no number property Fader._missing"), std::string::npos) << logged[0].text;
    EXPECT_EQ(logged[1].kind, LogKind::Error);
    EXPECT_NE(logged[1].text.find("event \"Nobody\""), std::string::npos) << logged[1].text;
}

TEST_F(ClipAnimationTest, LoopingClipsWrapAndFireTheirEventsEachCycle) {
    AnimationClip clip;
    clip.SetName("loop");
    clip._wrapMode = ClipWrapMode::Loop;
    clip._curves.push_back({"Child", "Fader", "_alpha", AnimationCurve::Linear(0, 0, 0.4f, 1)});
    clip._events.push_back({0.2f, "Mark", Variant(7)});
    animation->_clips.push_back(&clip);
    ASSERT_TRUE(animation->Play("loop"));
    for (int i = 0; i < 9; ++i) scene.Frame();  // t = 0.9: cycles end at 0.4 and 0.8
    // 0.9 s is 0.1 s into the third cycle, so alpha is 0.1 / 0.4 = 0.25.
    EXPECT_NEAR(child->_alpha, 0.25f, 1e-4);
    EXPECT_EQ(root->GetComponent<Fader>()->marks.size(), 2u);  // at 0.2 and 0.6
    scene.Frame();
    EXPECT_EQ(root->GetComponent<Fader>()->marks.size(), 3u);  // and at 1.0
    EXPECT_TRUE(animation->IsPlaying());
}

TEST_F(ClipAnimationTest, AnimatorSwitchesStatesOnTriggersAndBoolsAndConsumesTriggers) {
    AnimationClip idle, open;
    idle.SetName("idle");
    // The two clips hold different constants, so alpha alone shows which state's clip is being
    // applied.
    idle._curves.push_back({"Child", "Fader", "_alpha", AnimationCurve::Constant(0, 1, 0.1f)});
    open.SetName("open");
    open._curves.push_back({"Child", "Fader", "_alpha", AnimationCurve::Constant(0, 1, 0.9f)});
    auto* animator = root->AddComponent<Animator>();
    animator->_states = {{"Idle", &idle, 1}, {"Open", &open, 1}};
    // The first flag separates the trigger "open", which a transition uses up, from the bool
    // "closed", which keeps its value until it is set again.
    animator->_parameters = {{"open", true, false}, {"closed", false, false}};
    animator->_transitions = {{"Idle", "Open", {{"open", AnimatorConditionMode::If}}, false, 1},
                              {"Open", "Idle", {{"closed", AnimatorConditionMode::If}}, false, 1}};
    animator->Play("Idle");
    scene.Frame();
    EXPECT_FLOAT_EQ(child->_alpha, 0.1f);
    animator->SetTrigger("open");
    // A single frame both takes the transition and applies the new state's clip, so alpha is
    // already 0.9.
    scene.Frame();
    EXPECT_EQ(animator->CurrentState(), "Open");
    EXPECT_FLOAT_EQ(child->_alpha, 0.9f);
    animator->SetBool("closed", true);
    scene.Frame();
    EXPECT_EQ(animator->CurrentState(), "Idle");
    // The bool is cleared by hand, then one more frame gives the Idle to Open transition another
    // chance. A trigger still set would take it.
    animator->SetBool("closed", false);
    scene.Frame();
    EXPECT_EQ(animator->CurrentState(), "Idle") << "the trigger was used up";
    animator->SetTrigger("nothing");  // a warning, nothing else
    // Reading an unknown parameter gives false and does not throw.
    EXPECT_FALSE(animator->GetBool("nothing"));
}

TEST_F(ClipAnimationTest, TimelinePlaysTracksAtTheirStartTimesAndStopsAtTheEnd) {
    AnimationClip move;
    move.SetName("move");
    // The empty path means the node the track is bound to, here "Child", and not the timeline's
    // own node.
    move._curves.push_back({"", "Node", "localPosition.y", AnimationCurve::Linear(0, 0, 0.2f, 2)});
    auto* timeline = root->AddComponent<TimelinePlayer>();
    // The track starts at 0.2 s and its clip lasts 0.2 s, which gives the timeline its duration of
    // 0.4 s.
    timeline->_tracks.push_back({&move, 0.2f, "Child"});
    timeline->Play();
    EXPECT_TRUE(timeline->IsPlaying());
    scene.Frame();  // t = 0.1: the track has not begun
    EXPECT_FLOAT_EQ(child->GetNode()->LocalPosition().y, 0);
    scene.Frame();
    scene.Frame();  // t = 0.3
    // At 0.3 s the clip is 0.1 s in, halfway along its rise from 0 to 2.
    EXPECT_NEAR(child->GetNode()->LocalPosition().y, 1.0f, 1e-4);
    scene.Frame();
    scene.Frame();  // t = 0.5 > duration 0.4
    EXPECT_NEAR(child->GetNode()->LocalPosition().y, 2.0f, 1e-4);
    EXPECT_FALSE(timeline->IsPlaying());
    // Setting the time and evaluating poses the node even though the timeline has stopped, and can
    // move it backwards from 2 to 1.
    timeline->SetTime(0.3);
    timeline->Evaluate();
    EXPECT_NEAR(child->GetNode()->LocalPosition().y, 1.0f, 1e-4);
}

TEST(CurveValuesTest, CurvesAndGradientsReadFromContentAndReportBadValues) {
    // A plain record, not a component, so the readers for curves and gradients are tested without
    // a scene.
    struct Holder {
        ENGINE_RECORD(Holder, void)
        static void DescribeFields(Fields<Holder>& fields) {
            fields.Add<&Holder::curve>("curve").Add<&Holder::gradient>("gradient");
        }
        AnimationCurve curve;
        Gradient gradient;
    } holder;
    ReadContext context;
    context.source = "values.json";
    TableOf<Holder>().Read(&holder, Json::parse(R"({
        "curve": {"keys": [[0, 0], [1, 2]], "postWrap": "Loop"},
        "gradient": {"colors": [{"color": "#FF0000", "time": 0}, {"color": "#0000FF", "time": 1}],
                     "alphas": [{"alpha": 1, "time": 0}], "mode": "Blend"}})"),
                           context);
    EXPECT_NEAR(holder.curve.Evaluate(0.5f), 1.0f, 1e-5) << "two-number keys make straight segments";
    // The curve spans [0, 1], so with Loop 1.5 becomes 0.5 and gives 1 again. Clamp would give 2.
    EXPECT_NEAR(holder.curve.Evaluate(1.5f), 1.0f, 1e-5);
    EXPECT_NEAR(holder.gradient.Evaluate(0.5f).r, 0.5f, 1e-5);
    // A key needs at least a time and a value. The two reads after it fail on two keys at the same
    // time and on a colour entry without its colour. All of them surface as ContentError,
    // including the duplicate time, for which the curve's own constructor throws ArgumentError.
    EXPECT_THROW(TableOf<Holder>().Read(&holder, Json::parse(R"({"curve": [[0]]})"), context), ContentError);
    EXPECT_THROW(TableOf<Holder>().Read(&holder, Json::parse(R"({"curve": [[1, 0], [1, 2]]})"), context),
                 ContentError);
    EXPECT_THROW(
        TableOf<Holder>().Read(&holder, Json::parse(R"({"gradient": {"colors": [{"time": 0}]}})"), context),
        ContentError);
}

}  // namespace
