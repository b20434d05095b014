/*
 * Plays short generated clips through audio channels on a dummy output and checks when they sound,
 * wait, loop and end. Mixing goes on while a test runs, so tests either wait for a state to change
 * or let a stretch of sound be mixed and look again. Durations are measured by the device's count
 * of mixed frames. A channel has one clip of its own, started by Play or PlayDelayed, and
 * one-shots that are counted apart from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/AudioChannel.h"

using namespace Engine;
using namespace AudioTest;

namespace {

// A double, so that a length in seconds times the rate keeps its fraction.
constexpr double FRAMES_PER_SECOND = AudioDevice::FREQUENCY;

class AudioChannelTest : public DummyDeviceTest {
protected:
    void SetUp() override {
        DummyDeviceTest::SetUp();
        // The music lasts half a second and the blip a tenth; the waits in the tests are chosen
        // around these lengths.
        music = MakeClip("music", Wave::Sine, 441, 0.5, 0.5);
        blip = MakeClip("blip", Wave::Square, 100, 0.4, 0.1);
        ASSERT_TRUE(music && blip);
    }

    // The test owns the clips and channels get plain pointers, so a test can destroy a clip while
    // a channel still uses it.
    std::unique_ptr<AudioClip> music;
    std::unique_ptr<AudioClip> blip;
};

TEST_F(AudioChannelTest, PlayingRunsUntilTheClipHasBeenMixedThenEnds) {
    AudioChannel channel;
    channel.SetClip(blip.get());
    // Read before Play, so frames mixed in between can only raise the difference and never break
    // the lower bound below.
    uint64_t before = device.MixedFrames();

    channel.Play();

    EXPECT_TRUE(channel.IsPlaying());
    ASSERT_TRUE(WaitUntil([&] { return !channel.IsPlaying(); }));
    // One frame is allowed for rounding the length. There is no upper bound, as mixing goes on
    // until the wait notices the end.
    EXPECT_GE(device.MixedFrames() - before, blip->Length() * FRAMES_PER_SECOND - 1);
}

TEST_F(AudioChannelTest, StopSilencesTheChannelAtOnceAndForGood) {
    AudioChannel channel;
    channel.SetClip(blip.get());
    channel.SetLoop(true);
    channel.Play();

    channel.Stop();

    EXPECT_FALSE(channel.IsPlaying());
    // Longer than the blip's 0.1 seconds, so a loop that was still alive would have come round
    // again.
    WaitMixed(device, 0.15);
    EXPECT_FALSE(channel.IsPlaying());
}

TEST_F(AudioChannelTest, ALoopingClipOutlastsItsLengthAndFinishesItsPassWhenLoopingEnds) {
    AudioChannel channel;
    channel.SetClip(blip.get());
    channel.SetLoop(true);
    channel.Play();

    // More than three passes of the 0.1 second blip.
    WaitMixed(device, 0.35);
    EXPECT_TRUE(channel.IsPlaying());

    channel.SetLoop(false);
    EXPECT_TRUE(WaitUntil([&] { return !channel.IsPlaying(); }));
}

TEST_F(AudioChannelTest, LoopingSwitchedOnAfterPlayKeepsThePlayingSoundGoing) {
    AudioChannel channel;
    channel.SetClip(blip.get());
    channel.Play();

    channel.SetLoop(true);

    // Without the loop the blip would have ended after 0.1 seconds.
    WaitMixed(device, 0.35);
    EXPECT_TRUE(channel.IsPlaying());
}

TEST_F(AudioChannelTest, PlayAgainRestartsTheClipFromItsStart) {
    AudioChannel channel;
    channel.SetClip(music.get());
    channel.Play();
    // Stops short of the music's end. Had the second Play been ignored, only about 0.2 seconds
    // would remain, well under the full 0.5 required below.
    WaitMixed(device, 0.3);
    uint64_t restart = device.MixedFrames();

    channel.Play();

    ASSERT_TRUE(WaitUntil([&] { return !channel.IsPlaying(); }));
    EXPECT_GE(device.MixedFrames() - restart, music->Length() * FRAMES_PER_SECOND - 1);
}

TEST_F(AudioChannelTest, ADelayedStartWaitsThatLongThenSounds) {
    AudioChannel channel;
    channel.SetClip(music.get());
    uint64_t asked = device.MixedFrames();

    channel.PlayDelayed(0.3f);

    // A pending delayed start already counts as playing; IsWaitingForDelay tells the two states
    // apart.
    EXPECT_TRUE(channel.IsPlaying());
    EXPECT_TRUE(channel.IsWaitingForDelay());
    ASSERT_TRUE(WaitUntil([&] { return !channel.IsWaitingForDelay(); }));
    EXPECT_GE(device.MixedFrames() - asked, 0.3 * FRAMES_PER_SECOND);
    EXPECT_TRUE(channel.IsPlaying());
}

TEST_F(AudioChannelTest, StopDuringTheDelayCancelsTheStart) {
    AudioChannel channel;
    channel.SetClip(blip.get());
    channel.PlayDelayed(0.1f);

    channel.Stop();

    EXPECT_FALSE(channel.IsPlaying());
    WaitMixed(device, 0.25);
    EXPECT_FALSE(channel.IsPlaying());
    EXPECT_FALSE(channel.IsWaitingForDelay());
}

TEST_F(AudioChannelTest, PlayDuringTheDelayStartsAtOnceInstead) {
    AudioChannel channel;
    channel.SetClip(music.get());
    // Far longer than the test takes, so the sound can only come from the Play that follows.
    channel.PlayDelayed(5.0f);

    channel.Play();

    EXPECT_FALSE(channel.IsWaitingForDelay());
    EXPECT_TRUE(channel.IsPlaying());
}

TEST_F(AudioChannelTest, NoDelayOrANegativeOneStartsAtOnce) {
    // NaN compares false with every number, so it needs its own case; it counts as no delay.
    for (float delay : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        AudioChannel channel;
        channel.SetClip(music.get());

        channel.PlayDelayed(delay);

        EXPECT_FALSE(channel.IsWaitingForDelay()) << delay;
        EXPECT_TRUE(channel.IsPlaying()) << delay;
    }
}

TEST_F(AudioChannelTest, OneShotsMixOverTheChannelsOwnClipWithoutStoppingIt) {
    AudioChannel channel;
    channel.SetClip(music.get());
    channel.SetLoop(true);
    channel.Play();

    channel.PlayOneShot(blip.get());
    channel.PlayOneShot(blip.get(), 0.5f);

    EXPECT_TRUE(channel.IsPlaying());
    EXPECT_EQ(channel.OneShotCount(), 2);
    // The own clip loops, so it is sure to outlast both blips and can be checked after they end.
    ASSERT_TRUE(WaitUntil([&] { return channel.OneShotCount() == 0; }));
    EXPECT_TRUE(channel.IsPlaying());
    EXPECT_EQ(channel.Clip(), music.get());
}

TEST_F(AudioChannelTest, OneShotsNeedNoClipOfTheirOwnAndNeverLoop) {
    AudioChannel channel;
    channel.SetLoop(true);

    channel.PlayOneShot(blip.get());

    EXPECT_EQ(channel.OneShotCount(), 1);
    // IsPlaying speaks for the channel's own clip only, so a one-shot leaves it false. The loop
    // setting does not reach the one-shot, which still ends.
    EXPECT_FALSE(channel.IsPlaying());
    EXPECT_TRUE(WaitUntil([&] { return channel.OneShotCount() == 0; }));
}

TEST_F(AudioChannelTest, StopAlsoEndsTheOneShots) {
    AudioChannel channel;
    channel.SetClip(music.get());
    channel.Play();
    channel.PlayOneShot(blip.get());

    channel.Stop();

    EXPECT_FALSE(channel.IsPlaying());
    EXPECT_EQ(channel.OneShotCount(), 0);
}

TEST_F(AudioChannelTest, VolumeIsClampedToZeroToOne) {
    struct VolumeCase {
        float asked;
        float kept;
    };
    const VolumeCase cases[] = {{0.25f, 0.25f},
                                {-0.5f, 0.0f},
                                {1.5f, 1.0f},
                                {1.0f, 1.0f},
                                {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const VolumeCase& volume : cases) {
        AudioChannel channel;
        // None of the expected results is 0.5, so a call that was ignored would show.
        channel.SetVolume(0.5f);

        channel.SetVolume(volume.asked);

        EXPECT_EQ(channel.Volume(), volume.kept) << volume.asked;
    }
}

TEST_F(AudioChannelTest, ADisabledChannelStopsAndIgnoresPlaysUntilEnabledAgain) {
    AudioChannel channel;
    channel.SetClip(music.get());
    channel.SetLoop(true);
    channel.Play();
    channel.PlayOneShot(blip.get());

    channel.SetEnabled(false);

    EXPECT_FALSE(channel.IsPlaying());
    EXPECT_EQ(channel.OneShotCount(), 0);
    channel.Play();
    channel.PlayDelayed(0.1f);
    channel.PlayOneShot(blip.get());
    // This covers PlayDelayed too, because a waiting start would also report as playing.
    EXPECT_FALSE(channel.IsPlaying());
    EXPECT_EQ(channel.OneShotCount(), 0);

    channel.SetEnabled(true);
    channel.Play();
    EXPECT_TRUE(channel.IsPlaying());
}

TEST_F(AudioChannelTest, AnotherClipStopsTheChannelsOwnSound) {
    AudioChannel channel;
    channel.SetClip(music.get());
    channel.Play();

    // The new clip is only put in place; it stays silent until the next Play.
    channel.SetClip(blip.get());

    EXPECT_FALSE(channel.IsPlaying());
    EXPECT_EQ(channel.Clip(), blip.get());
}

TEST_F(AudioChannelTest, DestroyingTheClipStopsItsSoundAndItsDelayedStart) {
    AudioChannel playing;
    playing.SetClip(music.get());
    playing.SetLoop(true);
    playing.Play();
    AudioChannel waiting;
    waiting.SetClip(music.get());
    waiting.PlayDelayed(0.05f);

    // Both channels hold this clip, one sounding and one still waiting, and must let go of it when
    // it is destroyed.
    music.reset();

    EXPECT_EQ(playing.Clip(), nullptr);
    EXPECT_FALSE(playing.IsPlaying());
    // Past the 0.05 second delay but within the music's length, so a start that went ahead would
    // still be heard here.
    WaitMixed(device, 0.15);
    EXPECT_FALSE(waiting.IsPlaying());
    playing.Play();
    EXPECT_FALSE(playing.IsPlaying());
}

TEST_F(AudioChannelTest, ManyChannelsPlayAtOnce) {
    std::vector<std::unique_ptr<AudioChannel>> channels;
    // Forty channels with a loop and a one-shot each need 80 voices at once.
    for (int i = 0; i < 40; ++i) {
        auto& channel = channels.emplace_back(std::make_unique<AudioChannel>());
        channel->SetClip(music.get());
        channel->SetLoop(true);
        channel->Play();
        channel->PlayOneShot(blip.get());
    }

    // Half the blip's length, so every one-shot is still sounding when counted.
    WaitMixed(device, 0.05);
    for (const auto& channel : channels) {
        EXPECT_TRUE(channel->IsPlaying());
        EXPECT_EQ(channel->OneShotCount(), 1);
    }
    EXPECT_GE(device.Voices()->AllocatedCount(), 80);
}

TEST_F(AudioChannelTest, MixerChannelsComeBackWhenOneShotsEndAndChannelsGo) {
    {
        AudioChannel channel;
        channel.SetClip(music.get());
        channel.Play();
        for (int i = 0; i < 20; ++i) channel.PlayOneShot(blip.get());
        // Twenty one-shots and the channel's own clip take 21 voices. When the 0.1 second blips
        // end, the longer music still holds one, and destroying the channel gives that back.
        EXPECT_EQ(device.Voices()->BusyCount(), 21);
        ASSERT_TRUE(WaitUntil([&] { return channel.OneShotCount() == 0; }));
        EXPECT_EQ(device.Voices()->BusyCount(), 1);
    }
    EXPECT_EQ(device.Voices()->BusyCount(), 0);
}

TEST_F(AudioChannelTest, AChannelOutlivesItsDeviceAndPlaysOnTheNextOne) {
    AudioChannel channel;
    channel.SetClip(music.get());
    channel.Play();

    device.Close();
    EXPECT_FALSE(channel.IsPlaying());
    // With no device open, Play does nothing and does not fail.
    channel.Play();
    EXPECT_FALSE(channel.IsPlaying());

    // The channel is not told about the new device, and its clip was made under the old one; a
    // plain Play is enough.
    AudioDevice next(DummyOptions());
    channel.Play();
    EXPECT_TRUE(channel.IsPlaying());
}

}  // namespace
