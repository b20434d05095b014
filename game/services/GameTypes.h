#pragma once
// Registers every game type that content can name, once at start-up.
namespace Game {
void RegisterGameTypes();
}
