#pragma once
// A pointer scene for the touch tests: the interface scene of the pointer tests
// (200 × 100 pixels, canvas units are pixels) run a whole scene frame at a time
// on a fixed 0.1 s step, with the ticker driven in each frame, the input module
// in place and scene units mapped one to one onto pixels (origin at the centre).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/input/PointerTestSupport.h"
#include "engine/scene/Time.h"
#include "framework/audio/IAudioService.h"
#include "framework/core/Locator.h"
#include "framework/core/TickerController.h"
#include "framework/display/ScreenSizeHelper.h"
#include "framework/mvvm/ActionObserver.h"
#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ObservableAction.h"
#include "framework/mvvm/ObservableBehaviour.h"
#include "framework/touch/ExtendedStandaloneInputModule.h"
#include "framework/touch/TouchManager.h"

namespace TouchTests {

using Framework::Touch::TouchManager;
using States = TouchManager::States;

// Counts the calls of each chain of a touch manager and keeps the states it went through.
class ChainRecorder : public Engine::Component {
public:
    void Follow(TouchManager* manager) {
        _manager = manager;
        manager->SetTouchDownDelegate(TouchManager::Callback::Bind<&ChainRecorder::Down>(this), true)
            .SetTouchUpDelegate(TouchManager::Callback::Bind<&ChainRecorder::Up>(this), true)
            .SetTouchMoveDelegate(TouchManager::Callback::Bind<&ChainRecorder::Move>(this), true)
            .SetTouchHoldDelegate(TouchManager::Callback::Bind<&ChainRecorder::Hold>(this), true)
            .SetTouchExitDelegate(TouchManager::Callback::Bind<&ChainRecorder::Exit>(this), true);
        Connections() += manager->StateObservable()->Connect(
            Engine::Delegate<void(const States&)>::Bind<&ChainRecorder::OnState>(this));
    }
    void Down() { ++downs; }
    void Up() {
        ++ups;
        doubleClicks.push_back(_manager->isDoubleClick);
    }
    void Move() { moveDeltas.push_back(_manager->deltaMovementPosition); }
    void Hold() { ++holds; }
    void Exit() { ++exits; }
    void OnState(const States& state) { states.push_back(state); }

    int downs = 0, ups = 0, holds = 0, exits = 0;
    std::vector<bool> doubleClicks;
    std::vector<Engine::Vector2> moveDeltas;
    std::vector<States> states;

private:
    TouchManager* _manager = nullptr;
};

// Keeps the sounds asked for instead of playing them.
class RecordingAudioService : public Framework::Audio::IAudioService {
public:
    const std::shared_ptr<Framework::Audio::AudioModel>& Model() const override { return _model; }
    Engine::AudioSource* PlaySound(Engine::AudioClip* audioClip, float delay) override {
        sounds.push_back(audioClip);
        delays.push_back(delay);
        return nullptr;
    }
    Engine::AudioSource* PlayMusic(Engine::AudioClip*, float, float) override { return nullptr; }
    void ToggleSounds() override {}
    void ToggleMusic() override {}
    float MusicVolume() const override { return 1; }
    void SetMusicVolume(float) override {}

    std::vector<Engine::AudioClip*> sounds;
    std::vector<float> delays;

private:
    std::shared_ptr<Framework::Audio::AudioModel> _model = std::make_shared<Framework::Audio::AudioModel>();
};

// A view model for the binders: two commands that count their calls, a float
// command that keeps its arguments, a bool and a float.
class SampleVM : public Framework::Mvvm::ObservableBehaviour {
    ENGINE_TYPE(SampleVM, Framework::Mvvm::ObservableBehaviour)
public:
    SampleVM() {
        AddObservable("_first", _first);
        AddObservable("_second", _second);
        AddObservable("_changed", _changed);
        AddObservable("_flag", _flag, false);
        AddObservable("_amount", _amount, 0.0f);
        _first->Set(Engine::Delegate<void()>::Bind<&SampleVM::First>(this));
        _second->Set(Engine::Delegate<void()>::Bind<&SampleVM::Second>(this));
        _changed->Set(Engine::Delegate<void(const float&)>::Bind<&SampleVM::Changed>(this));
    }
    void First() { ++firstCalls; }
    void Second() { ++secondCalls; }
    void Changed(const float& value) { changes.push_back(value); }

    // An action observer of one of its commands.
    Framework::Mvvm::ActionObserver Command(const std::string& name) {
        Framework::Mvvm::ActionObserver observer;
        observer._action = Framework::Mvvm::Observer(this, name);
        return observer;
    }

    int firstCalls = 0;
    int secondCalls = 0;
    std::vector<float> changes;
    std::shared_ptr<Framework::Mvvm::ObservableAction<>> _first;
    std::shared_ptr<Framework::Mvvm::ObservableAction<>> _second;
    std::shared_ptr<Framework::Mvvm::ObservableAction<float>> _changed;
    std::shared_ptr<Framework::Mvvm::Observable<bool>> _flag;
    std::shared_ptr<Framework::Mvvm::Observable<float>> _amount;
};

class TouchSceneTest : public Engine::PointerTest::PointerSceneTest {
protected:
    static constexpr float STEP = 0.1f;

    void SetUp() override {
        PointerSceneTest::SetUp();
        Engine::Time::Reset();
        Engine::Time::SetFixedStep(STEP);
        Framework::TickerController::Clear();
        Framework::Display::ScreenSizeHelper::SetWidth(WIDTH);
        Framework::Display::ScreenSizeHelper::SetHeight(HEIGHT);
        scene.AddSystem(Engine::FramePhase::Animation,
                        Engine::Delegate<void()>::Bind<&Framework::TickerController::Update>());
        module =
            scene.CreateNode("Input Module")->AddComponent<Framework::Touch::ExtendedStandaloneInputModule>();
        audio = std::make_shared<RecordingAudioService>();
        Framework::Locator::Register<Framework::Audio::IAudioService>(audio);
        runScene = true;
        viewModel = scene.CreateNode("View Model")->AddComponent<SampleVM>();
    }
    void TearDown() override {
        Framework::Locator::Reset<Framework::Audio::IAudioService>();
        Framework::TickerController::Clear();
        Framework::Display::ScreenSizeHelper::Reset();
        Engine::Time::Reset();
        PointerSceneTest::TearDown();
    }

    // A touch manager (or a subclass) on a box, with a recorder on its chains; one
    // frame runs so that both have started.
    template <class M = TouchManager>
    M* AddManager(Engine::Node* parent, const std::string& name, Engine::Rect box,
                  ChainRecorder** recorder = nullptr) {
        Engine::Node* node = AddBox(parent, name, box);
        M* manager = node->AddComponent<M>();
        auto* chains = node->AddComponent<ChainRecorder>();
        chains->Follow(manager);
        if (recorder) *recorder = chains;
        return manager;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    void Tap(Engine::Vector2 at) {
        MouseDown(at);
        MouseUp(at);
    }
    // Pixels to scene units.
    static Engine::Vector2 Scene(Engine::Vector2 pixel) {
        return {pixel.x - WIDTH / 2.0f, pixel.y - HEIGHT / 2.0f};
    }

    Framework::Touch::ExtendedStandaloneInputModule* module = nullptr;
    std::shared_ptr<RecordingAudioService> audio;
    SampleVM* viewModel = nullptr;
};

}  // namespace TouchTests
