#pragma once
// Registers the audio types (clips, the audio channel component) by name, so
// content can name them; called once at start-up with the other modules' lists.
namespace Engine {
void RegisterAudioTypes();
}
