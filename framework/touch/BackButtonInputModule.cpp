/*
 * Passes the content's priority ids to the back-button service, then polls the back keys each
 * frame.
 */
#include "framework/touch/BackButtonInputModule.h"

#include "engine/input/Input.h"
#include "framework/core/Locator.h"
#include "framework/touch/BackButtonService.h"

namespace Framework::Touch {

void BackButtonInputModule::DescribeFields(Engine::Fields<BackButtonInputModule>& fields) {
    fields.Add<&BackButtonInputModule::_priorityIds>("_priorityIds");
}

void BackButtonInputModule::Start() {
    // The ids place only handlers registered after this call; those already in the chain keep
    // their positions.
    Locator::Get<BackButtonService>()->SetPriorityIds(_priorityIds);
}

void BackButtonInputModule::Update() {
    if (Engine::Input::GetKeyUp(Engine::KeyCode::Escape) ||
        Engine::Input::GetKeyUp(Engine::KeyCode::AppBack)) {
        Locator::Get<BackButtonService>()->Raise();
    }
}

}  // namespace Framework::Touch
