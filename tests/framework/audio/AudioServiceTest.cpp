/*
 * Checks the audio service's sound switch, music switch, delayed sounds and music fades against
 * the state of its channels. Most checks are rows of a table: one parameterised body makes a new
 * service and hands it, with the fixture, to the row's function. A row then plays tracks, flips
 * switches and moves game time through the static ticker, reading clip, volume, one-shot count and
 * the service's own counters after a step. Tests that reload the store, listen to the model or
 * destroy the service stand apart as plain fixture tests. NewService has to come before any of
 * this, and it replaces the service made before it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AudioServiceTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "framework/audio/AudioService.h"

namespace {

using namespace AudioServiceTests;
using Framework::Data::PlayerPrefsProxy;

// Tolerance for volumes reached by adding up 0.1 s frames, where float rounding builds up. Volumes
// that are set in one go are compared with EXPECT_FLOAT_EQ instead.
constexpr float NEAR = 1e-4f;

// One row of the table. The name becomes part of the GoogleTest test name, so it must be unique in
// the table and hold only letters, digits and underscores.
struct LogicCase {
    const char* name;
    std::function<void(AudioServiceTest&, AudioService&)> run;
};

// WithParamInterface adds GetParam to the ordinary fixture, which TEST_P needs.
class AudioServiceLogicTest : public AudioServiceTest, public ::testing::WithParamInterface<LogicCase> {
public:
    using AudioServiceTest::trackA;
    using AudioServiceTest::trackB;
    using AudioServiceTest::trackC;
};

// The service is made here and not by the fixture, so it reads the switches from the store just
// before the row runs.
TEST_P(AudioServiceLogicTest, Behaves) {
    GetParam().run(*this, NewService());
}

// With nothing stored beforehand, both switches start on, no channel exists until something is
// played, and the volume is full.
void FreshPreferences(AudioServiceTest&, AudioService& audio) {
    EXPECT_FALSE(audio.Model()->SoundsDisabled);
    EXPECT_FALSE(audio.Model()->MusicDisabled);
    EXPECT_EQ(audio.SoundSource(), nullptr);
    EXPECT_EQ(audio.MusicSource(), nullptr);
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 1.0f);
    // The defaults are kept in the store, 1 = on.
    EXPECT_EQ(Engine::PreferencesStore::Instance().GetInt("Sounds", -1), 1);
    // The fallback of -1 differs from both stored switch values, 0 and 1, so it cannot be mistaken
    // for a default that the service wrote.
    EXPECT_EQ(Engine::PreferencesStore::Instance().GetInt("Music", -1), 1);
}

// Adapts a function that takes the derived fixture to the base signature in LogicCase. The
// static_cast is valid because the TEST_P body passes an AudioServiceLogicTest; running such a row
// from another fixture would be undefined behaviour. The function is captured by value, since the
// wrapper outlives the parameter.
LogicCase Case(const char* name, std::function<void(AudioServiceLogicTest&, AudioService&)> run) {
    return LogicCase{name, [run](AudioServiceTest& test, AudioService& audio) {
                         run(static_cast<AudioServiceLogicTest&>(test), audio);
                     }};
}

// Rows hold just a name and a function; tracks, scene and mixer come from the fixture built for
// the running case, so rows share no audio objects. The lambda at the end turns the row's name
// into the test name, where GoogleTest would otherwise use an index.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, AudioServiceLogicTest,
    ::testing::Values(LogicCase{"FreshPreferencesMeanSoundsAndMusicOn", FreshPreferences},
                      Case("SwitchingSoundsOffDropsThreePendingDelayedSoundsAndStopsTheChannel",
                           [](AudioServiceLogicTest& t, AudioService& audio) {
                               // A delay of 0 plays at once and creates the channel, which gives
                               // the later calls a pointer to be compared with.
                               Engine::AudioSource* sounds = audio.PlaySound(t.trackA.get(), 0);
                               ASSERT_NE(sounds, nullptr);
                               // The same clip is queued three times with the same delay, and each
                               // request counts separately. The one-shot count stays at 1 because
                               // none of them has started yet.
                               for (int i = 0; i < 3; ++i)
                                   EXPECT_EQ(audio.PlaySound(t.trackB.get(), 0.5f), sounds);
                               EXPECT_EQ(audio.DelayedSoundCount(), 3u);
                               EXPECT_EQ(sounds->Channel().OneShotCount(), 1);
                               // Switching off has to do two things: stop the one-shot already
                               // playing and forget the three that are waiting.
                               audio.ToggleSounds();
                               EXPECT_TRUE(audio.Model()->SoundsDisabled);
                               EXPECT_EQ(sounds->Channel().OneShotCount(), 0);
                               EXPECT_EQ(audio.DelayedSoundCount(), 0u);
                               // One second goes past the 0.5 s delay, so a timeout that had
                               // survived the switch would show up here as a one-shot.
                               AudioServiceTest::Advance(1);
                               EXPECT_EQ(sounds->Channel().OneShotCount(), 0);
                               // While off, a sound returns the channel and plays nothing.
                               EXPECT_EQ(audio.PlaySound(t.trackA.get(), 0), sounds);
                               EXPECT_EQ(sounds->Channel().OneShotCount(), 0);
                           }),
                      Case("WhileSoundsAreOffNoChannelIsCreated",
                           [](AudioServiceLogicTest& t, AudioService& audio) {
                               // The switch goes off before the first sound, so there is no
                               // channel to return and the result is null. Callers must expect
                               // that, unlike in the case above, where the channel already
                               // existed.
                               audio.ToggleSounds();
                               EXPECT_EQ(audio.PlaySound(t.trackA.get(), 0), nullptr);
                               EXPECT_EQ(t.root->GetComponent<Engine::AudioSource>(), nullptr);
                           }),
                      Case("AFadeUpStartsTheTrackAtOnceAtZeroAndReachesFullVolume",
                           [](AudioServiceLogicTest& t, AudioService& audio) {
                               // With no track playing there is nothing to fade down, so the two
                               // seconds go wholly to the fade-up and the track starts immediately
                               // at volume 0.
                               Engine::AudioSource* music = audio.PlayMusic(t.trackA.get(), 0, 2);
                               ASSERT_NE(music, nullptr);
                               EXPECT_EQ(music->Clip(), t.trackA.get());
                               EXPECT_TRUE(music->IsPlaying());
                               EXPECT_FLOAT_EQ(music->Volume(), 0.0f);
                               EXPECT_TRUE(audio.MusicCrossFadeUp());
                               // Ten frames of 0.1 s are half of the 2 s fade, hence 0.5; ten more
                               // complete it, and the service must then stop reporting a fade.
                               AudioServiceTest::Advance(1);
                               EXPECT_NEAR(music->Volume(), 0.5f, NEAR);
                               AudioServiceTest::Advance(1);
                               EXPECT_NEAR(music->Volume(), 1.0f, NEAR);
                               EXPECT_FALSE(audio.IsFading());
                           }),
                      Case("AFadeToASecondTrackFadesTheFirstDownThenTheSecondUp",
                           [](AudioServiceLogicTest& t, AudioService& audio) {
                               Engine::AudioSource* music = audio.PlayMusic(t.trackA.get(), 0, 0);
                               EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
                               // Changing tracks takes the fade time twice: 2 s down on the first
                               // track, then 2 s up on the second. The call itself changes neither
                               // clip nor volume.
                               audio.PlayMusic(t.trackB.get(), 0, 2);
                               EXPECT_FALSE(audio.MusicCrossFadeUp());
                               EXPECT_EQ(music->Clip(), t.trackA.get());
                               EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
                               AudioServiceTest::Advance(1);
                               EXPECT_NEAR(music->Volume(), 0.5f, NEAR);
                               EXPECT_EQ(music->Clip(), t.trackA.get());
                               // Nineteen of the twenty fade-down frames have now run, so the
                               // first track must still be on the channel.
                               AudioServiceTest::Advance(0.9f);
                               EXPECT_EQ(music->Clip(), t.trackA.get());
                               // The frame the fade-down ends starts the second track and its fade-up.
                               AudioServiceTest::Advance(0.1f);
                               EXPECT_EQ(music->Clip(), t.trackB.get());
                               EXPECT_TRUE(music->IsPlaying());
                               EXPECT_TRUE(audio.MusicCrossFadeUp());
                               // A frame is worth 0.1 / 2 = 0.05 of volume. The bound allows for
                               // the switching frame already counting towards the fade-up.
                               EXPECT_LE(music->Volume(), 0.05f + NEAR);
                               AudioServiceTest::Advance(1);
                               // The switching frame did count: 0.05 plus ten frames of 0.05 gives
                               // 0.55. Ten more would give 1.05, so the volume has to be held at
                               // 1.
                               EXPECT_NEAR(music->Volume(), 0.55f, NEAR);
                               AudioServiceTest::Advance(1);
                               EXPECT_NEAR(music->Volume(), 1.0f, NEAR);
                               EXPECT_EQ(music->Clip(), t.trackB.get());
                           }),
                      Case("WithMusicOffATrackSwitchesAtOnceSilentlyAndSwitchingOnRestoresFullVolume",
                           [](AudioServiceLogicTest& t, AudioService& audio) {
                               audio.ToggleMusic();
                               // The 2 s fade is ignored while music is off. The track still runs
                               // on the channel at volume 0, so switching on brings full volume at
                               // once, without a frame passing.
                               Engine::AudioSource* music = audio.PlayMusic(t.trackA.get(), 0, 2);
                               EXPECT_EQ(music->Clip(), t.trackA.get());
                               EXPECT_TRUE(music->IsPlaying());
                               EXPECT_FLOAT_EQ(music->Volume(), 0.0f);
                               EXPECT_FALSE(audio.IsFading());
                               audio.ToggleMusic();
                               EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
                           }),
                      Case("NoTrackStopsTheMusic",
                           [](AudioServiceLogicTest& t, AudioService& audio) {
                               Engine::AudioSource* music = audio.PlayMusic(t.trackA.get(), 0, 0);
                               EXPECT_TRUE(music->IsPlaying());
                               // A null track is a request to stop: the same channel comes back,
                               // no longer playing and with its clip cleared.
                               EXPECT_EQ(audio.PlayMusic(nullptr, 0, 0), music);
                               EXPECT_FALSE(music->IsPlaying());
                               EXPECT_EQ(music->Clip(), nullptr);
                           }),
                      Case("ADelayOfFiveMillisecondsIsNoneAndTenMillisecondsIsADelay",
                           [](AudioServiceLogicTest& t, AudioService& audio) {
                               // The service treats very short delays as none. These values pin
                               // the two sides of that limit: 0.005 s plays inside the call, while
                               // 0.01 s goes into the delayed list and needs a tick.
                               Engine::AudioSource* sounds = audio.PlaySound(t.trackA.get(), 0.005f);
                               EXPECT_EQ(sounds->Channel().OneShotCount(), 1);
                               EXPECT_EQ(audio.DelayedSoundCount(), 0u);
                               audio.PlaySound(t.trackA.get(), 0.01f);
                               EXPECT_EQ(sounds->Channel().OneShotCount(), 1);
                               EXPECT_EQ(audio.DelayedSoundCount(), 1u);
                               Framework::TickerController::Tick(0.02f);
                               // The first one-shot is still counted because the test tones are
                               // long, so the total is 2 and not 1.
                               EXPECT_EQ(sounds->Channel().OneShotCount(), 2);

                               // With the mixer held, a 10 ms start it would have reached
                               // by the check on a busy machine is still waiting.
                               bool ran = t.device.Voices()->RunStep([&] {
                                   Engine::AudioSource* music = audio.PlayMusic(t.trackA.get(), 0.005f, 0);
                                   EXPECT_TRUE(music->IsPlaying());
                                   EXPECT_FALSE(music->Channel().IsWaitingForDelay());
                                   audio.PlayMusic(t.trackB.get(), 0.01f, 0);
                                   EXPECT_TRUE(music->Channel().IsWaitingForDelay());
                               });
                               // If the step never ran, the expectations inside it would be
                               // skipped without a failure, so its result is checked as well.
                               EXPECT_TRUE(ran) << "the mixer stopped advancing";
                           }),
                      Case("AVolumeSetWhileMusicIsOffIsUsedWhenItIsSwitchedOn",
                           [](AudioServiceLogicTest& t, AudioService& audio) {
                               Engine::AudioSource* music = audio.PlayMusic(t.trackA.get(), 0, 0);
                               audio.ToggleMusic();
                               EXPECT_FLOAT_EQ(music->Volume(), 0.0f);
                               // While music is off the new volume is remembered but not applied.
                               // Switching on must then use 0.25 and not the 1.0 that was playing
                               // before; once music is on, a change applies at once.
                               audio.SetMusicVolume(0.25f);
                               EXPECT_FLOAT_EQ(music->Volume(), 0.0f);
                               audio.ToggleMusic();
                               EXPECT_FLOAT_EQ(music->Volume(), 0.25f);
                               audio.SetMusicVolume(0.5f);
                               EXPECT_FLOAT_EQ(music->Volume(), 0.5f);
                           }),
                      Case("AMusicChannelMadeWhileMusicIsOffStartsSilent",
                           [](AudioServiceLogicTest& t, AudioService& audio) {
                               // Volume and switch are both set before the channel exists. A new
                               // channel must start at 0 because of the switch, yet 0.25 must
                               // still be there for when music comes on.
                               audio.SetMusicVolume(0.25f);
                               audio.ToggleMusic();
                               Engine::AudioSource* music = audio.PlayMusic(t.trackA.get(), 0, 0);
                               EXPECT_FLOAT_EQ(music->Volume(), 0.0f);
                               audio.ToggleMusic();
                               EXPECT_FLOAT_EQ(music->Volume(), 0.25f);
                           }),
                      Case("EachDelayedSoundLeavesTheListWhenItFires",
                           [](AudioServiceLogicTest& t, AudioService& audio) {
                               Engine::AudioSource* sounds = nullptr;
                               // The ticks end at 0.2, 0.3 and 0.4 s, each 0.05 s past one
                               // deadline and short of the next. So exactly one sound fires per
                               // tick, with a margin that float rounding cannot cross.
                               for (float delay : {0.15f, 0.25f, 0.35f})
                                   sounds = audio.PlaySound(t.trackA.get(), delay);
                               EXPECT_EQ(audio.DelayedSoundCount(), 3u);
                               const int left[] = {2, 1, 0};
                               const float steps[] = {0.2f, 0.1f, 0.1f};
                               for (int i = 0; i < 3; ++i) {
                                   Framework::TickerController::Tick(steps[i]);
                                   EXPECT_EQ(audio.DelayedSoundCount(), static_cast<size_t>(left[i]));
                                   EXPECT_EQ(sounds->Channel().OneShotCount(), i + 1);
                               }
                           }),
                      Case("SwitchingMusicOffDuringAFadeDownStartsThePendingTrackSilently",
                           [](AudioServiceLogicTest& t, AudioService& audio) {
                               Engine::AudioSource* music = audio.PlayMusic(t.trackA.get(), 0, 0);
                               audio.PlayMusic(t.trackB.get(), 0, 2);
                               AudioServiceTest::Advance(1);
                               // The first track is halfway down, at 0.5, and the second is still
                               // pending. Switching off ends the fade and puts the pending track
                               // on the channel straight away, so the request is not lost.
                               audio.ToggleMusic();
                               EXPECT_EQ(music->Clip(), t.trackB.get());
                               EXPECT_TRUE(music->IsPlaying());
                               EXPECT_FLOAT_EQ(music->Volume(), 0.0f);
                               EXPECT_FALSE(audio.IsFading());
                               // Three seconds cover what was left of the fade, 1 s down and 2 s
                               // up. A fade still running would have raised the volume by now.
                               AudioServiceTest::Advance(3);
                               EXPECT_FLOAT_EQ(music->Volume(), 0.0f);
                               audio.ToggleMusic();
                               EXPECT_EQ(music->Clip(), t.trackB.get());
                               EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
                           }),
                      Case("AFadeDuringAFadeStartsOverFromTheChannelsTrackAtFullVolume",
                           [](AudioServiceLogicTest& t, AudioService& audio) {
                               Engine::AudioSource* music = audio.PlayMusic(t.trackA.get(), 0, 0);
                               audio.PlayMusic(t.trackB.get(), 0, 2);
                               AudioServiceTest::Advance(1);
                               EXPECT_NEAR(music->Volume(), 0.5f, NEAR);
                               // A new request replaces the pending track and restarts the
                               // fade-down from the start: the volume jumps from 0.5 back to 1 and
                               // a full 2 s follow. That is why the first track is still there
                               // after 1.9 s.
                               audio.PlayMusic(t.trackC.get(), 0, 2);
                               EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
                               EXPECT_EQ(music->Clip(), t.trackA.get());
                               AudioServiceTest::Advance(1.9f);
                               EXPECT_EQ(music->Clip(), t.trackA.get());
                               AudioServiceTest::Advance(0.1f);
                               EXPECT_EQ(music->Clip(), t.trackC.get());  // B was never played
                               AudioServiceTest::Advance(2);
                               EXPECT_NEAR(music->Volume(), 1.0f, NEAR);
                               EXPECT_FALSE(audio.IsFading());
                           }),
                      Case("AFadeDuringAFadeUpFadesTheRisingTrackDownFromFullVolume",
                           [](AudioServiceLogicTest& t, AudioService& audio) {
                               Engine::AudioSource* music = audio.PlayMusic(t.trackA.get(), 0, 2);
                               AudioServiceTest::Advance(1);
                               // The first track has risen only to 0.5 when the next request
                               // arrives. It is set to full volume and then fades down over the
                               // whole 2 s, rather than continuing from where it was.
                               audio.PlayMusic(t.trackB.get(), 0, 2);
                               EXPECT_FALSE(audio.MusicCrossFadeUp());
                               EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
                               AudioServiceTest::Advance(2);
                               EXPECT_EQ(music->Clip(), t.trackB.get());
                           })),
    [](const auto& info) { return std::string(info.param.name); });

using AudioServiceStoreTest = AudioServiceTest;

TEST_F(AudioServiceStoreTest, TheSwitchesAreReadBackByANewServiceAfterTheStoreIsReloaded) {
    AudioService& first = NewService();
    first.ToggleSounds();
    first.ToggleMusic();
    // The store holds 1 for on and 0 for off, the reverse of the model's Disabled flags.
    EXPECT_EQ(PlayerPrefsProxy::GetInt("Sounds"), 0);
    EXPECT_EQ(PlayerPrefsProxy::GetInt("Music"), 0);
    ASSERT_TRUE(PlayerPrefsProxy::Save());

    Restart();
    // The earlier reference must not be used from here on, because NewService replaces the shared
    // pointer the fixture holds.
    AudioService& second = NewService();
    EXPECT_TRUE(second.Model()->SoundsDisabled);
    EXPECT_TRUE(second.Model()->MusicDisabled);
    // Only music is switched back, so the third service shows that the two switches are stored
    // independently.
    second.ToggleMusic();
    ASSERT_TRUE(PlayerPrefsProxy::Save());

    Restart();
    AudioService& third = NewService();
    EXPECT_TRUE(third.Model()->SoundsDisabled);
    EXPECT_FALSE(third.Model()->MusicDisabled);
}

TEST_F(AudioServiceStoreTest, TogglingAnnouncesTheModelChange) {
    AudioService& audio = NewService();
    int changes = 0;
    auto listener = Framework::Mvvm::IObservableModel::ChangeListener([&changes] { ++changes; });
    audio.Model()->AddListener(listener);
    audio.ToggleSounds();
    audio.ToggleMusic();
    EXPECT_EQ(changes, 2);
    // The listener writes to a local variable, and the service lives on in the fixture after this
    // body ends, so it is removed before returning.
    audio.Model()->RemoveListener(listener);
}

TEST_F(AudioServiceStoreTest, BothChannelsLiveOnTheStartUpNodeAndAreMadeOnce) {
    AudioService& audio = NewService();
    Engine::AudioSource* sounds = audio.PlaySound(trackA.get(), 0);
    Engine::AudioSource* music = audio.PlayMusic(trackB.get(), 0, 0);
    EXPECT_NE(sounds, music);
    EXPECT_EQ(audio.PlaySound(trackA.get(), 0), sounds);
    // A different track must not lead to another channel: the music channel is reused and just
    // changes what it plays.
    EXPECT_EQ(audio.PlayMusic(trackA.get(), 0, 0), music);
    EXPECT_EQ(sounds->GetNode(), root);
    EXPECT_EQ(music->GetNode(), root);
}

TEST_F(AudioServiceStoreTest, AServiceGoneMidFadeAndMidDelayLeavesNoTimeoutToCallIt) {
    AudioService& audio = NewService();
    audio.PlayMusic(trackA.get(), 0, 0);
    audio.PlayMusic(trackB.get(), 0, 2);
    audio.PlaySound(trackA.get(), 0.5f);
    ASSERT_TRUE(audio.IsFading());
    // One timeout drives the fade and one waits for the delayed sound. The first track started
    // without delay or fade and needs none.
    ASSERT_EQ(Framework::TickerController::TimeoutCount(), 2u);

    // The locator was given the service as a shared pointer too, so both the registration and the
    // fixture's pointer are dropped to destroy it.
    Framework::Locator::Reset<IAudioService>();
    service.reset();
    // A tick of 0.1 s is far short of the 0.5 s delay and the 2 s fade, so a count of 0 means the
    // timeouts were cancelled, not that they ran out.
    Framework::TickerController::Tick(0.1f);
    EXPECT_EQ(Framework::TickerController::TimeoutCount(), 0u);
}

}  // namespace
