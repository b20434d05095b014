#include "framework/mvvm/ObserverCheck.h"

#include <fmt/format.h>

#include "engine/core/Text.h"
#include "engine/scene/Node.h"
#include "engine/serialize/FieldTable.h"
#include "engine/serialize/SceneTemplate.h"
#include "framework/mvvm/ActionObserver.h"
#include "framework/mvvm/Observer.h"

namespace Framework::Mvvm {

namespace {

struct Checker {
    std::string_view source;
    std::vector<std::string>& problems;

    void CheckObserver(const ObserverBase& observer, const std::string& where, const std::string& field) {
        Engine::Component* component = observer.Component();
        const std::string& name = observer.ObservableName();
        if (!component || name.empty()) return;
        std::string problem;
        IHasObservables* owner = observer.Observables();
        if (!owner) {
            problem = fmt::format("{} publishes no observables (\"{}\")", component->GetType().Name(),
                                  Engine::Text::Excerpt(name));
        } else {
            const auto& table = owner->Observables();
            if (table && table->find(name) != table->end()) return;
            problem = fmt::format("{} does not publish \"{}\"", component->GetType().Name(),
                                  Engine::Text::Excerpt(name));
        }
        problems.push_back(fmt::format("{}: field {}: {}", where, field, problem));
    }

    void CheckNode(const Engine::Node& node, const std::string& path) {
        const std::string where = fmt::format("{}: node \"{}\"", source, Engine::Text::Excerpt(path));
        const auto& components = node.Components();
        for (size_t i = 0; i < components.size(); ++i) {
            Engine::Component& component = *components[i];
            const Engine::FieldTable* table = Engine::FieldTable::Of(component.GetType());
            if (!table) continue;
            for (const Engine::FieldInfo& field : table->Fields()) {
                const std::string fieldPath = fmt::format("components[{}].{}", i, field.name);
                if (field.ops == &Engine::ValueOps<Observer>::Get()) {
                    field.Visit(&component, [&](void* value) {
                        CheckObserver(*static_cast<const Observer*>(value), where, fieldPath);
                        return false;
                    });
                } else if (field.ops == &Engine::ValueOps<ActionObserver>::Get()) {
                    field.Visit(&component, [&](void* value) {
                        const auto& action = *static_cast<const ActionObserver*>(value);
                        CheckObserver(action._action, where, fieldPath + "._action");
                        CheckObserver(action._objectToSend, where, fieldPath + "._objectToSend");
                        return false;
                    });
                }
            }
        }
        for (const auto& child : node.Children())
            CheckNode(*child, fmt::format("{}/{}", path, child->Name()));
    }
};

}  // namespace

std::vector<std::string> CheckObserverNames(const Engine::SceneTemplate& loaded, std::string_view source) {
    std::vector<std::string> problems;
    Checker checker{source, problems};
    checker.CheckNode(loaded.Prototype(), loaded.Prototype().Name());
    return problems;
}

}  // namespace Framework::Mvvm
