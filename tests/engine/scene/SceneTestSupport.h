/*
 * Supplies a component that turns its hook calls into strings and a fixture base that puts the
 * global clock into a known state. Tests give recorders a journal that outlives them and compare
 * its contents with the expected order.
 */
#pragma once
// A component that records its lifecycle calls into a shared journal.
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

namespace SceneTest {

using Journal = std::vector<std::string>;

class Recorder : public Engine::Component {
    ENGINE_TYPE(Recorder, Engine::Component)
public:
    Recorder() = default;
    Recorder(Journal* journal, std::string tag) : _journal(journal), _tag(std::move(tag)) {}
    // With no journal this does nothing, so a Recorder can serve as a plain component.
    void Note(const std::string& what) {
        if (_journal) _journal->push_back(_tag + "." + what);
    }
    Journal* _journal = nullptr;
    std::string _tag;
    // False mutes Update and LateUpdate; the other hooks are still noted.
    bool _recordUpdates = true;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (_recordUpdates) Note("Update");
    }
    void LateUpdate() override {
        if (_recordUpdates) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }
};

// Fresh clock and a fixed step for every test.
struct SceneFixture {
    SceneFixture() {
        Engine::Time::Reset();
        Engine::Time::SetFixedStep(0.1f);
    }
    ~SceneFixture() { Engine::Time::Reset(); }
};

}  // namespace SceneTest
