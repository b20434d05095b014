#pragma once
// Registers every framework type that content can name, once at start-up.
// Each framework module adds its own registration here.
namespace Framework {
void RegisterFrameworkTypes();
}
