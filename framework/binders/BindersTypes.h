#pragma once
// Registers the binder components by name, with their field tables, so scene
// templates can place them. Called with the other Register…Types() functions.

namespace Framework::Binders {

void RegisterBindersTypes();

}  // namespace Framework::Binders
