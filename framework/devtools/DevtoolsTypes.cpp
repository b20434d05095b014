/*
 * Makes the two model types known to the type registry and the console with its four companion
 * components known as components, so this must run before content that names one of them is read.
 */
#include "framework/devtools/DevtoolsTypes.h"

#include "engine/serialize/MethodTable.h"
#include "framework/devtools/ConsoleCommandVM.h"
#include "framework/devtools/ConsoleLogVM.h"
#include "framework/devtools/GameConsole.h"
#include "framework/devtools/InputFieldBinder.h"
#include "framework/devtools/LabelTextBinder.h"

namespace Framework::Devtools {

void RegisterDevtoolsTypes() {
    Engine::TypeRegistry::Register<ConsoleCommand>();
    Engine::TypeRegistry::Register<ConsoleLog>();
    Engine::RegisterComponent<GameConsole>();
    Engine::RegisterComponent<ConsoleCommandVM>();
    Engine::RegisterComponent<ConsoleLogVM>();
    Engine::RegisterComponent<LabelTextBinder>();
    Engine::RegisterComponent<InputFieldBinder>();
}

}  // namespace Framework::Devtools
