#pragma once
// Registers the interactive widgets (scroll view, slider, text field) so content can name them.
namespace Engine {
void RegisterWidgetTypes();
}
