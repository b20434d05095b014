#pragma once
// Registers the picture types (textures, render textures, sprites) by name, so
// content can name them; called once at start-up with the other modules' lists.
namespace Engine {
void RegisterRenderTypes();
}
