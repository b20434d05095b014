#pragma once
// Registers the developer tools' components and models by name, with their
// field and method tables, so content can place the console. Called once at
// start-up with the other Register…Types() functions.

namespace Framework::Devtools {

void RegisterDevtoolsTypes();

}  // namespace Framework::Devtools
