/*
 * Keeps a list of the living input modules and forwards input and pointer requests to the engine's
 * event system. When there is none, input comes from the device source and pointer data from a map
 * inside the module.
 */
#include "framework/touch/ExtendedStandaloneInputModule.h"

#include <algorithm>
#include <vector>

#include "engine/input/EventSystem.h"

namespace Framework::Touch {

namespace {
// Every module alive, oldest first: the newest is the live one, and when it goes
// the one before takes over.
std::vector<ExtendedStandaloneInputModule*>& LiveModules() {
    static std::vector<ExtendedStandaloneInputModule*> modules;
    return modules;
}
}  // namespace

void ExtendedStandaloneInputModule::DescribeFields(Engine::Fields<ExtendedStandaloneInputModule>&) {}

ExtendedStandaloneInputModule::~ExtendedStandaloneInputModule() {
    // Repeats the removal for a module destroyed without OnDestroy; erasing a pointer that is no
    // longer listed does nothing.
    std::erase(LiveModules(), this);
}

void ExtendedStandaloneInputModule::Awake() {
    LiveModules().push_back(this);
}

void ExtendedStandaloneInputModule::OnDestroy() {
    std::erase(LiveModules(), this);
}

ExtendedStandaloneInputModule* ExtendedStandaloneInputModule::Instance() {
    return LiveModules().empty() ? nullptr : LiveModules().back();
}

Engine::EventSystem* ExtendedStandaloneInputModule::EventSystem() {
    return Engine::EventSystem::Instance();
}

Engine::InputSource& ExtendedStandaloneInputModule::Input() {
    if (Engine::EventSystem* system = EventSystem()) return system->GetInputSource();
    return Engine::InputSource::DeviceSource();
}

Engine::PointerEventData& ExtendedStandaloneInputModule::GetPointerEventData(int pointerId) {
    if (Engine::EventSystem* system = EventSystem()) return system->GetPointerEventData(pointerId);
    // An existing entry is returned untouched, so changes made to it last between calls; only a
    // new one gets its id written. Map entries do not move, so earlier references stay valid as
    // ids are added.
    auto [entry, added] = _ownPointers.try_emplace(pointerId);
    if (added) entry->second.pointerId = pointerId;
    return entry->second;
}

void ExtendedStandaloneInputModule::SetInput(Engine::InputSource* source) {
    // With no event system the source is not kept, and Input() goes on returning the device's.
    if (Engine::EventSystem* system = EventSystem()) system->SetInputSource(source);
}

}  // namespace Framework::Touch
