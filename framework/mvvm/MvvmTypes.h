#pragma once
// Registers the observable components and records by name, with their field
// tables, so scene templates can place them and wire observers. Called once at
// start-up with the other Register…Types() functions.

namespace Framework::Mvvm {

void RegisterMvvmTypes();

}  // namespace Framework::Mvvm
