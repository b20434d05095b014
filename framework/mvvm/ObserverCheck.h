#pragma once
// Finds the observers of a loaded template that name something their component
// does not publish: every Observer and ActionObserver field of every component
// of the prototype whose component is set (references that did not resolve
// inside the template cannot be checked and are skipped). Components publish
// their names when constructed, so the prototype's tables are complete.
// One line a problem: "source: node \"A/B\": field components[0]._x: ...".
//   for (std::string& line : CheckObserverNames(*loaded, "scenes/start.json")) ...
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class SceneTemplate;
}

namespace Framework::Mvvm {

std::vector<std::string> CheckObserverNames(const Engine::SceneTemplate& loaded, std::string_view source);

}  // namespace Framework::Mvvm
