/*
 * Tests the components that connect scene content to the audio service: a view model for the sound
 * and music switches, a controller that enables a scene source by its type, a binder that plays a
 * clip when a state applies, and a player called by method name. The fixture creates the service
 * before any component is added, and the tests then look at the service's model and sources.
 * Parameterized tables cover the combinations of switches and of exposed properties. Where time
 * matters, a test advances it by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AudioServiceTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Error.h"
#include "engine/serialize/MethodTable.h"
#include "framework/audio/AudioClipStatesBinder.h"
#include "framework/audio/AudioPlayer.h"
#include "framework/audio/AudioSourceDirectController.h"
#include "framework/audio/AudioTypes.h"
#include "framework/audio/AudioVM.h"
#include "framework/binders/BindersTypes.h"
#include "framework/mvvm/IntVM.h"
#include "framework/mvvm/MvvmTypes.h"
#include "framework/mvvm/Observer.h"

namespace {

using namespace AudioServiceTests;
using namespace Framework::Audio;
using Framework::Mvvm::Observer;

class AudioBindingTest : public AudioServiceTest {
public:
    static void SetUpTestSuite() {
        Framework::Mvvm::RegisterMvvmTypes();
        Framework::Binders::RegisterBindersTypes();
        RegisterAudioTypes();
    }
    // The service must exist before a test adds components, since they reach it when they start.
    AudioBindingTest() { NewService(); }
};

TEST_F(AudioBindingTest, TheViewModelPublishesTheSwitchesAndTogglesThemThroughTheService) {
    auto* vm = root->AddComponent<AudioVM>();
    scene.Frame();
    // The properties are read and invoked by name through observers, the way bound content uses
    // them, so renaming one on the view model would show here.
    Observer sounds(vm, "_soundsDisabled");
    Observer music(vm, "_musicDisabled");
    EXPECT_FALSE(sounds.GetValue<bool>());
    EXPECT_FALSE(music.GetValue<bool>());

    Observer(vm, "_toggleMusic").Invoke();
    // Each toggle is checked in the service's model and in the published property, and the other
    // switch must keep its value.
    EXPECT_TRUE(service->Model()->MusicDisabled);
    EXPECT_TRUE(music.GetValue<bool>());
    EXPECT_FALSE(sounds.GetValue<bool>());

    Observer(vm, "_toggleSounds").Invoke();
    EXPECT_TRUE(service->Model()->SoundsDisabled);
    EXPECT_TRUE(sounds.GetValue<bool>());

    // A change made elsewhere reaches the view model too.
    service->ToggleMusic();
    // Music was switched off earlier through the view model, so this toggle on the service turns
    // it on again and the published value goes back to false.
    EXPECT_FALSE(music.GetValue<bool>());
}

// One row: the channel's type, which switches to flip, and whether the source should still be
// enabled afterwards. The four rows pair both types with both switches, so a controller that
// listens to the wrong switch fails.
struct ControllerCase {
    const char* name;
    AudioTypes type;
    bool toggleSounds;
    bool toggleMusic;
    bool enabledAfter;
};

// Takes its service and type registration from the base fixture and adds only the parameter.
class AudioSourceDirectControllerTest : public AudioBindingTest,
                                        public ::testing::WithParamInterface<ControllerCase> {};

TEST_P(AudioSourceDirectControllerTest, TheSceneChannelObeysTheSwitchOfItsType) {
    const ControllerCase& c = GetParam();
    Engine::Node* emitter = scene.CreateNode("Ambient", root);
    auto* source = emitter->AddComponent<Engine::AudioSource>();
    source->SetClip(trackA.get());
    source->SetLoop(true);
    auto* controller = emitter->AddComponent<AudioSourceDirectController>();
    // The type is set before the first frame, so the controller starts with the row's type.
    controller->_audioType = c.type;
    scene.Frame();
    // Played after the controller has started, so the source is known to be enabled and playing
    // before a switch is flipped.
    source->Play();
    EXPECT_TRUE(source->Enabled());
    EXPECT_TRUE(source->IsPlaying());

    if (c.toggleSounds) service->ToggleSounds();
    if (c.toggleMusic) service->ToggleMusic();
    // No frame runs after the toggle: the controller has to react to the change itself. Being
    // disabled also stops playback, so one expected value serves both checks.
    EXPECT_EQ(source->Enabled(), c.enabledAfter);
    EXPECT_EQ(source->IsPlaying(), c.enabledAfter);

    // A toggle flips its switch, so repeating the same ones brings both back to on, and the
    // channel must be enabled again in every row.
    if (c.toggleSounds) service->ToggleSounds();
    if (c.toggleMusic) service->ToggleMusic();
    EXPECT_TRUE(source->Enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Switches, AudioSourceDirectControllerTest,
    ::testing::Values(ControllerCase{"SoundsOffStopsASoundsChannel", AudioTypes::Sounds, true, false, false},
                      ControllerCase{"MusicOffLeavesASoundsChannel", AudioTypes::Sounds, false, true, true},
                      ControllerCase{"MusicOffStopsAMusicChannel", AudioTypes::Music, false, true, false},
                      ControllerCase{"SoundsOffLeavesAMusicChannel", AudioTypes::Music, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioBindingTest, AControllerStartedWhileItsSwitchIsOffDisablesItsChannel) {
    // Switched off before the controller exists, so no change event follows; the controller has to
    // read the current value when it starts.
    service->ToggleMusic();
    auto* source = root->AddComponent<Engine::AudioSource>();
    root->AddComponent<AudioSourceDirectController>()->_audioType = AudioTypes::Music;
    scene.Frame();
    EXPECT_FALSE(source->Enabled());
}

// One row: the exposed property names, a callback that fills in the state's properties, and a
// callback that checks the service after the state applies. Properties set but not exposed must
// have no effect.
struct BinderCase {
    const char* name;
    std::vector<std::string> exposed;
    std::function<void(AudioClipStatesBinder::Properties&, AudioBindingTest&)> properties;
    std::function<void(AudioBindingTest&)> check;
};

class AudioClipStatesBinderTest : public AudioBindingTest,
                                  public ::testing::WithParamInterface<BinderCase> {};

TEST_P(AudioClipStatesBinderTest, PlaysItsClipWhenItsStateApplies) {
    const BinderCase& c = GetParam();
    auto* vm = root->AddComponent<Framework::Mvvm::IntVM>();
    auto* binder = root->AddComponent<AudioClipStatesBinder>();
    // The default list is checked before the row's own list replaces it.
    EXPECT_EQ(binder->ExposedProperties, std::vector<std::string>{"AudioClip"});
    binder->ExposedProperties = c.exposed;
    binder->_observers.emplace_back(vm, "_model");
    AudioClipStatesBinder::Properties properties;
    properties.Evaluators.push_back({});
    // The case applies when the model is 1. The view model starts at another value, so nothing
    // plays until the test sets it.
    properties.Evaluators[0].States = {1};
    properties.AudioClip = trackA.get();
    // The row runs after trackA has been set, so it can keep that clip or add to it, and before
    // the properties are handed to the binder.
    c.properties(properties, *this);
    binder->_casesProperties.push_back(properties);
    scene.Frame();
    // Neither source exists yet, which shows that starting the binder outside its state plays
    // nothing.
    EXPECT_EQ(service->SoundSource(), nullptr);
    EXPECT_EQ(service->MusicSource(), nullptr);

    vm->SetModel(1);
    c.check(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Properties, AudioClipStatesBinderTest,
    ::testing::Values(BinderCase{"TheClipPlaysAsASound",
                                 {"AudioClip"},
                                 [](auto&, auto&) {},
                                 [](AudioBindingTest& t) {
                                     ASSERT_NE(t.service->SoundSource(), nullptr);
                                     // Sounds are played as one-shots on a shared source, so the
                                     // test counts one-shots and does not look at the source's
                                     // clip.
                                     EXPECT_EQ(t.service->SoundSource()->Channel().OneShotCount(), 1);
                                     EXPECT_FALSE(t.service->SoundSource()->Loop());
                                     EXPECT_EQ(t.service->MusicSource(), nullptr);
                                 }},
                      BinderCase{"MusicWithAFadeWhenExposed",
                                 {"AudioClip", "IsMusic", "FadeTime", "Loop"},
                                 [](auto& p, auto&) {
                                     p.IsMusic = true;
                                     p.FadeTime = 1.5f;
                                     p.Loop = true;
                                 },
                                 [](AudioBindingTest& t) {
                                     Engine::AudioSource* music = t.service->MusicSource();
                                     ASSERT_NE(music, nullptr);
                                     EXPECT_EQ(music->Clip(), t.trackA.get());
                                     // A fade-in starts from silence; after the full 1.5 s the
                                     // volume has risen to 1.
                                     EXPECT_FLOAT_EQ(music->Volume(), 0.0f);
                                     EXPECT_TRUE(music->Loop());
                                     AudioServiceTest::Advance(1.5f);
                                     EXPECT_NEAR(music->Volume(), 1.0f, 1e-4f);
                                 }},
                      BinderCase{"UnexposedIsMusicAndFadeTimeAreIgnored",
                                 {"AudioClip"},
                                 [](auto& p, auto&) {
                                     p.IsMusic = true;
                                     p.FadeTime = 1.5f;
                                     p.Loop = true;
                                 },
                                 [](AudioBindingTest& t) {
                                     // IsMusic was set to true but is not exposed, so the clip
                                     // goes to the sound source and no music source is made.
                                     EXPECT_EQ(t.service->MusicSource(), nullptr);
                                     ASSERT_NE(t.service->SoundSource(), nullptr);
                                     EXPECT_FALSE(t.service->SoundSource()->Loop());
                                 }},
                      BinderCase{"MusicWithoutAFadeStartsAtFullVolume",
                                 {"AudioClip", "IsMusic"},
                                 [](auto& p, auto&) {
                                     p.IsMusic = true;
                                     p.FadeTime = 1.5f;
                                 },
                                 [](AudioBindingTest& t) {
                                     ASSERT_NE(t.service->MusicSource(), nullptr);
                                     // FadeTime is 1.5 but not exposed, so the music is at full
                                     // volume at once and not at 0 as in the faded row.
                                     EXPECT_FLOAT_EQ(t.service->MusicSource()->Volume(), 1.0f);
                                     EXPECT_FALSE(t.service->MusicSource()->Loop());
                                 }},
                      BinderCase{"AnExposedDelayWaits",
                                 {"AudioClip", "Delay"},
                                 [](auto& p, auto&) { p.Delay = 0.5f; },
                                 [](AudioBindingTest& t) {
                                     // While the delay runs, the sound is counted as waiting and
                                     // the source already exists with no one-shot. Advancing by
                                     // the whole 0.5 s moves it from waiting to played.
                                     EXPECT_EQ(t.service->DelayedSoundCount(), 1u);
                                     EXPECT_EQ(t.service->SoundSource()->Channel().OneShotCount(), 0);
                                     AudioServiceTest::Advance(0.5f);
                                     EXPECT_EQ(t.service->SoundSource()->Channel().OneShotCount(), 1);
                                 }},
                      BinderCase{"ARandomClipReplacesTheClip",
                                 {"RandomAudioClip", "IsMusic"},
                                 [](auto& p, AudioBindingTest& t) {
                                     p.IsMusic = true;
                                     p.RandomAudioClip.targets = {t.trackB.get(), t.trackC.get()};
                                 },
                                 [](AudioBindingTest& t) {
                                     // The choice is random, so either target is accepted. The
                                     // trackA set for all rows must not be picked, because
                                     // AudioClip is not exposed here.
                                     Engine::AudioClip* chosen = t.service->MusicSource()->Clip();
                                     EXPECT_TRUE(chosen == t.trackB.get() || chosen == t.trackC.get());
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioBindingTest, ThePlayerPlaysAClipByIndexFromContentCalls) {
    auto* player = root->AddComponent<AudioPlayer>();
    player->_audioClips = {trackA.get(), trackB.get()};
    // The method is looked up in the type's table and called with a Variant, which is how content
    // calls it, so its registration is tested along with its effect.
    const Engine::MethodTable* methods = Engine::MethodTable::Of(AudioPlayer::StaticType());
    ASSERT_NE(methods, nullptr);
    const Engine::MethodTable::Method* play = methods->Find("PlaySoundById");
    ASSERT_NE(play, nullptr);
    // Index 1 is the last valid one of the two clips.
    play->Call(player, Engine::Variant(1));
    ASSERT_NE(service->SoundSource(), nullptr);
    EXPECT_EQ(service->SoundSource()->Channel().OneShotCount(), 1);

    // With two clips the valid indexes are 0 and 1, so 2 and -1 lie just past either end. Both
    // must throw, and the one-shot count below stays at 1 because nothing was played.
    for (int outside : {2, -1}) EXPECT_THROW(player->PlaySoundById(outside), Engine::IndexOutOfRangeError);
    EXPECT_EQ(service->SoundSource()->Channel().OneShotCount(), 1);
}

}  // namespace
