/*
 * Gathers the three widget component registrations behind one function, so callers need not
 * include the widget headers themselves.
 */
#include "engine/widgets/WidgetTypes.h"

#include "engine/serialize/MethodTable.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/ScrollRect.h"
#include "engine/widgets/Slider.h"

namespace Engine {

void RegisterWidgetTypes() {
    RegisterComponent<ScrollRect>();
    RegisterComponent<Slider>();
    RegisterComponent<InputField>();
}

}  // namespace Engine
