#include "engine/scene/Component.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneLifecycle.h"

namespace Engine {

Component::Component() = default;
Component::~Component() = default;

Scene* Component::GetScene() const {
    return _node ? _node->GetScene() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (_destroyed || !_node || !_node->_scene || !_node->_activeInHierarchy || !_awoken) return;
    if (enabled) {
        SceneLifecycle::EnableComponent(this);
    } else {
        SceneLifecycle::DisableComponent(this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    Scene* scene = GetScene();
    if (!scene || _destroyed || !_node->ActiveInHierarchy()) {
        // Nothing may run on behalf of a host that is not in an active scene;
        // the routine already ran to its first wait and is dropped here.
        Log::Warning("Routine not started: " + SceneLifecycle::Describe(this) + " is inactive");
        return {};
    }
    return scene->Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (Scene* scene = GetScene()) scene->Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (Scene* scene = GetScene()) scene->Routines().StopAll(this);
}

}  // namespace Engine
