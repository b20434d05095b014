/*
 * Checks how an audio source ties its channel to the scene: playback follows the active state of
 * the node and the enabled state of the component, and values written through the field table
 * reach the channel. Each test gets an open dummy device, a fixed time step, a half-second clip
 * and one node. The sources play on real channels, so results are read back from the source or
 * from its channel.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/serialize/FieldTable.h"

using namespace Engine;
using namespace AudioTest;

namespace {

class AudioSourceTest : public DummyDeviceTest {
protected:
    void SetUp() override {
        DummyDeviceTest::SetUp();
        Time::Reset();
        Time::SetFixedStep(0.1f);
        music = MakeClip("music", Wave::Sine, 440, 0.5, 0.5);
        ASSERT_TRUE(music);
        node = scene.CreateNode("Main");
    }
    // The time settings are shared by the whole process, so the fixed step must not leak into
    // other tests.
    void TearDown() override { Time::Reset(); }

    std::unique_ptr<AudioClip> music;
    // Declared after the clip, so the scene and its sources are destroyed before the clip they
    // use.
    Scene scene;
    Node* node = nullptr;
};

TEST_F(AudioSourceTest, PlaysOnlyWhileItsNodeIsActive) {
    auto* source = node->AddComponent<AudioSource>();
    source->SetClip(music.get());
    source->SetLoop(true);
    source->Play();
    ASSERT_TRUE(source->IsPlaying());

    node->SetActive(false);

    EXPECT_FALSE(source->IsPlaying());
    // Play() on an inactive node has no effect.
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    node->SetActive(true);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DisablingTheComponentStopsItsSoundsAndOneShots) {
    auto* source = node->AddComponent<AudioSource>();
    source->SetClip(music.get());
    source->Play();
    source->PlayOneShot(music.get());

    source->SetEnabled(false);

    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Channel().OneShotCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWhenTheSourceIsEnabled) {
    // Inactive before the component is added, so that the clip and the flag are in place when the
    // source is first enabled.
    node->SetActive(false);
    auto* source = node->AddComponent<AudioSource>();
    source->SetClip(music.get());
    source->SetPlayOnAwake(true);
    EXPECT_FALSE(source->IsPlaying());

    node->SetActive(true);

    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DescribesItsAuthoredFieldsAndRegistersByName) {
    RegisterAudioTypes();

    std::vector<std::string> names;
    for (const FieldInfo& field : TableOf<AudioSource>().Fields()) names.push_back(field.name);

    EXPECT_EQ(names, (std::vector<std::string>{"_clip", "_volume", "_loop", "_playOnAwake"}));
    EXPECT_EQ(TypeRegistry::Find("AudioSource"), &AudioSource::StaticType());
    EXPECT_EQ(TypeRegistry::Find("AudioClip"), &AudioClip::StaticType());
    EXPECT_NE(FieldTable::Of(AudioSource::StaticType()), nullptr);
}

TEST_F(AudioSourceTest, AVolumeWrittenIntoTheFieldReachesTheChannelAtOnceClamped) {
    auto* source = node->AddComponent<AudioSource>();
    const FieldTable& table = TableOf<AudioSource>();

    // A write by field name does not go through SetVolume(), yet the channel must follow without
    // waiting for an update.
    ASSERT_TRUE(table.SetFloat(source, "_volume", 0.3f));
    EXPECT_FLOAT_EQ(source->Channel().Volume(), 0.3f);

    ASSERT_TRUE(table.SetFloat(source, "_volume", 4.0f));
    float stored = 0;
    ASSERT_TRUE(table.GetFloat(source, "_volume", stored));
    EXPECT_EQ(source->Volume(), 1.0f);
    // The field itself holds the clamped value, not just the channel: 4.0 is read back as 1.0.
    EXPECT_EQ(stored, 1.0f);
}

TEST_F(AudioSourceTest, ACopiedSourceHasItsClipLoopAndVolumeInItsChannel) {
    auto* source = node->AddComponent<AudioSource>();
    source->SetClip(music.get());
    source->SetLoop(true);
    source->SetVolume(0.25f);
    auto* copy = scene.CreateNode("Copy")->AddComponent<AudioSource>();

    // Copies the fields straight into a live component, so this shows that its channel is brought
    // up to date as well.
    TableOf<AudioSource>().Copy(copy, source, CopyContext{});

    EXPECT_EQ(copy->Channel().Clip(), music.get());
    EXPECT_TRUE(copy->Channel().Loop());
    EXPECT_FLOAT_EQ(copy->Channel().Volume(), 0.25f);
}

}  // namespace
