/*
 * Walks a prototype's node tree depth first and gathers one line of text for each observer whose
 * name its component's table lacks. CheckNode opens a component through its field table,
 * CheckValue descends through the parts of each value, and CheckObserver does the lookup at the
 * end of a branch. The place text grows by one piece per level on the way down, so a problem can
 * name its exact spot.
 */
#include "framework/mvvm/ObserverCheck.h"

#include <fmt/format.h>

#include "engine/core/Text.h"
#include "engine/scene/Node.h"
#include "engine/serialize/FieldTable.h"
#include "engine/serialize/SceneTemplate.h"
#include "framework/mvvm/Observer.h"

namespace Framework::Mvvm {

namespace {

// Borrows both members: the source text and the problem list must outlive the walk.
struct Checker {
    std::string_view source;
    std::vector<std::string>& problems;

    void CheckObserver(const ObserverBase& observer, const std::string& where, const std::string& field) {
        Engine::Component* component = observer.Component();
        const std::string& name = observer.ObservableName();
        // An observer without a component or a name refers to nothing, so it is no problem.
        if (!component || name.empty()) return;
        std::string problem;
        IHasObservables* owner = observer.Observables();
        if (!owner) {
            problem = fmt::format("{} publishes no observables (\"{}\")", component->GetType().Name(),
                                  Engine::Text::Excerpt(name));
        } else {
            // A null table is reported like a missing name, since the holder then publishes
            // nothing under it.
            const auto& table = owner->Observables();
            if (table && table->find(name) != table->end()) return;
            problem = fmt::format("{} does not publish \"{}\"", component->GetType().Name(),
                                  Engine::Text::Excerpt(name));
        }
        problems.push_back(fmt::format("{}: field {}: {}", where, field, problem));
    }

    // Observers anywhere inside `value`: itself, or held by a list, map or record at any depth.
    void CheckValue(void* value, const Engine::ValueOpsBase& ops, const std::string& where,
                    const std::string& path) {
        // The address of the operations identifies the type behind the untyped pointer, so this
        // match must come before the cast.
        if (&ops == &Engine::ValueOps<Observer>::Get()) {
            CheckObserver(*static_cast<const Observer*>(value), where, path);
            return;
        }
        // A value without parts, such as a number, ends the branch.
        if (!ops.forEachPart) return;
        auto visit = [&](const Engine::ValuePart& part) {
            CheckValue(part.value, *part.ops, where, path + Place(part));
        };
        ops.forEachPart(value, Engine::PartVisitor::Of(visit));
    }

    static std::string Place(const Engine::ValuePart& part) {
        switch (part.kind) {
            case Engine::ValuePart::Kind::Element:
                return fmt::format("[{}]", part.index);
            case Engine::ValuePart::Kind::Entry:
                return fmt::format("[\"{}\"]", Engine::Text::Excerpt(part.name));
            case Engine::ValuePart::Kind::Field:
                break;
        }
        // A field adds its name after a dot: "components[0]" followed by field _cases, element 2
        // and field _when gives "components[0]._cases[2]._when".
        return fmt::format(".{}", part.name);
    }

    void CheckNode(const Engine::Node& node, const std::string& path) {
        const std::string where = fmt::format("{}: node \"{}\"", source, Engine::Text::Excerpt(path));
        const auto& components = node.Components();
        for (size_t i = 0; i < components.size(); ++i) {
            Engine::Component& component = *components[i];
            // Without a field table there is nothing to walk, but the index still counts the
            // component, so places match its position in the node.
            const Engine::FieldTable* table = Engine::FieldTable::Of(component.GetType());
            if (!table) continue;
            const std::string place = fmt::format("components[{}]", i);
            auto visit = [&](const Engine::ValuePart& part) {
                CheckValue(part.value, *part.ops, where, place + Place(part));
            };
            table->ForEachPart(&component, Engine::PartVisitor::Of(visit));
        }
        // Children extend the path with a slash: child B of root A is checked as "A/B".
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
