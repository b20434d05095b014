#pragma once
// Registers the view-model components by name, with their field tables, so
// scene templates can place them. Called with the other Register…Types().

namespace Framework::Mvvm {

void RegisterViewModelTypes();

}  // namespace Framework::Mvvm
