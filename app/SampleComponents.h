#pragma once
// Small components of the built-in sample scene: they show the frame loop,
// routines and template instantiation at work until the game's own start-up
// takes the scene over.
#include <string>

#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"
#include "engine/serialize/MethodTable.h"
#include "framework/mvvm/Observer.h"

namespace App {

// Logs a heartbeat line every `_interval` scaled seconds, from a routine.
class Heartbeat : public Engine::Component {
    ENGINE_TYPE(Heartbeat, Engine::Component)
public:
    static void DescribeFields(Engine::Fields<Heartbeat>& fields);
    float _interval = 1;
    std::string _message = "tick";

protected:
    void Start() override;

private:
    Engine::Routine Beat();
    int _beats = 0;
};

// Instantiates `_template` (a node of the same scene, usually inactive) under
// `_parent` `_count` times, one every `_delay` seconds, then calls `_onDone`.
class Spawner : public Engine::Component {
    ENGINE_TYPE(Spawner, Engine::Component)
public:
    static void DescribeFields(Engine::Fields<Spawner>& fields);
    Engine::Ref<Engine::Node> _template;
    Engine::Ref<Engine::Node> _parent;
    int _count = 3;
    float _delay = 0.25f;
    Engine::ContentEvent _onDone;

protected:
    void Start() override;

private:
    Engine::Routine Spawn();
};

// Turns its node about Z at `_degreesPerSecond`.
class Spin : public Engine::Component {
    ENGINE_TYPE(Spin, Engine::Component)
public:
    static void DescribeFields(Engine::Fields<Spin>& fields);
    static void DescribeMethods(Engine::Methods<Spin>& methods);
    float _degreesPerSecond = 90;
    void Reverse() { _degreesPerSecond = -_degreesPerSecond; }

protected:
    void Update() override;
};

// Reports an observed bool (Main's "_ready") in the log each time it changes.
class ReadyReporter : public Engine::Component {
    ENGINE_TYPE(ReadyReporter, Engine::Component)
public:
    static void DescribeFields(Engine::Fields<ReadyReporter>& fields);
    Framework::Mvvm::Observer _observer;

protected:
    void Start() override;
    void OnDestroy() override { _observer.Dispose(); }

private:
    void OnValue(const bool& ready);
};

// Logs a line naming its node each time the node is clicked or tapped.
class ClickReporter : public Engine::Component, public Engine::IPointerClickHandler {
    ENGINE_TYPE(ClickReporter, Engine::Component, Engine::IPointerClickHandler)
public:
    void OnPointerClick(Engine::PointerEventData& data) override;
};

void RegisterSampleTypes();

}  // namespace App
