#pragma once
// The program's input module: a component in front of the engine's event system
// through which the touch code reads the pointers and cancels presses, and which
// a tool replaying taps swaps the input source of:
//   InputSource& input = ExtendedStandaloneInputModule::Input();
//   ExtendedStandaloneInputModule::Instance()->GetPointerEventData(-1).eligibleForClick = false;
// The live module is the one created last. Without a module (or an event system)
// the touch code still works on the device's input.
#include <map>

#include "engine/core/Object.h"
#include "engine/input/InputSource.h"
#include "engine/input/PointerEventData.h"
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"

namespace Engine {
class EventSystem;
}

namespace Framework::Touch {

class ExtendedStandaloneInputModule : public Engine::Component {
    ENGINE_TYPE(ExtendedStandaloneInputModule, Engine::Component)

public:
    static void DescribeFields(Engine::Fields<ExtendedStandaloneInputModule>& fields);

    ~ExtendedStandaloneInputModule() override;

    // The live module, or null.
    static ExtendedStandaloneInputModule* Instance();
    // The input source the pointers are read from: the event system's (the device
    // unless something replaced it).
    static Engine::InputSource& Input();

    // The event system's pointer data for that id, made when missing; the module's
    // own when there is no event system.
    Engine::PointerEventData& GetPointerEventData(int pointerId);
    // Replaces the event system's input source (null: the device again).
    void SetInput(Engine::InputSource* source);

    // Set by the UI automator while it plays a press.
    bool PointerDown() const { return _pointerDown; }
    void SetPointerDown(bool down) { _pointerDown = down; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static Engine::EventSystem* EventSystem();

    bool _pointerDown = false;
    std::map<int, Engine::PointerEventData> _ownPointers;
};

}  // namespace Framework::Touch
