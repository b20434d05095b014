#pragma once
// What the audio service tests share: fresh preferences in a temporary folder,
// a mixer, a scene whose root node stands in for the start-up node, long test
// tones, and a way to advance game time through the ticker.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioTestSupport.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/audio/AudioService.h"
#include "framework/core/IMain.h"
#include "framework/core/Locator.h"
#include "framework/core/TickerController.h"
#include "framework/data/DataTestSupport.h"

namespace AudioServiceTests {

using Framework::Audio::AudioService;
using Framework::Audio::IAudioService;

class SceneMain : public Framework::IMain {
public:
    explicit SceneMain(Engine::Node* root) : _root(root) {}
    Engine::Node* RootNode() const override { return _root; }
    Engine::Node* RootTransform() const override { return _root; }
    Engine::Component* Behaviour() override { return nullptr; }

private:
    Engine::Node* _root;
};

// Public, so that the cases of a table can reach it.
class AudioServiceTest : public DataTests::PersistenceTest {
public:
    explicit AudioServiceTest(const Engine::AudioDeviceOptions& options = DummyOptions()) : device(options) {
        Framework::TickerController::Clear();
        root = scene.CreateNode("Main");
        main = std::make_unique<SceneMain>(root);
        Framework::Locator::Register<Framework::IMain>(main.get());
    }
    ~AudioServiceTest() override {
        Framework::TickerController::Clear();
        Framework::Locator::Reset<IAudioService>();
        Framework::Locator::Reset<Framework::IMain>();
    }

    static Engine::AudioDeviceOptions DummyOptions() {
        Engine::AudioDeviceOptions options;
        options.driver = "dummy";
        return options;
    }

    // A service as start-up makes it, reading the switches from the store.
    AudioService& NewService() {
        service = std::make_shared<AudioService>();
        Framework::Locator::Register<IAudioService>(service);
        return *service;
    }

    // Game time advancing in frames of `step` seconds.
    static void Advance(float seconds, float step = 0.1f) {
        for (float done = 0; done < seconds - step / 2; done += step) Framework::TickerController::Tick(step);
    }

    Engine::AudioDevice device;
    std::unique_ptr<Engine::AudioClip> trackA = AudioTest::MakeClip("a", AudioTest::Wave::Sine, 440, 0.5, 30);
    std::unique_ptr<Engine::AudioClip> trackB = AudioTest::MakeClip("b", AudioTest::Wave::Sine, 660, 0.5, 30);
    std::unique_ptr<Engine::AudioClip> trackC = AudioTest::MakeClip("c", AudioTest::Wave::Sine, 880, 0.5, 30);
    Engine::Scene scene;
    Engine::Node* root = nullptr;
    std::unique_ptr<SceneMain> main;
    std::shared_ptr<AudioService> service;
};

}  // namespace AudioServiceTests
