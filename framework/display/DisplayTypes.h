#pragma once
// Makes the display components known to content.

namespace Framework::Display {

void RegisterDisplayTypes();

}  // namespace Framework::Display
