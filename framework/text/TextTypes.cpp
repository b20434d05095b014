/*
 * Hands the text records to the engine's serializer and the view model, a scene behaviour, to its
 * component registry; each type needs its own line here.
 */
#include "framework/text/TextTypes.h"

#include "engine/serialize/MethodTable.h"
#include "framework/text/LocalizableString.h"
#include "framework/text/LocalizationSO.h"
#include "framework/text/LocalizationVM.h"

namespace Framework::Text {

void RegisterTextTypes() {
    Engine::RegisterSerializable<LocalizableString>();
    Engine::RegisterSerializable<LocalizationSO::LocalizedString>();
    Engine::RegisterSerializable<LocalizationSO>();
    Engine::RegisterComponent<LocalizationVM>();
}

}  // namespace Framework::Text
