#pragma once
// Finds the observers of a loaded template that name something their component
// does not publish: every Observer whose component is set, wherever a
// component of the prototype holds it, found by walking the field tables: a
// field, a list element, a map entry or a record's field at any depth (so
// also the two observers of an ActionObserver). References that did not
// resolve inside the template cannot be checked and are skipped. Components
// publish their names when constructed, so the prototype's tables are complete.
// One line a problem, naming where the observer sits:
//   "source: node \"A/B\": field components[0]._cases[2]._when: ..."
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
