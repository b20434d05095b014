/*
 * Turns a change of case into switching nodes and components on and off. OnProperties first sweeps
 * the targets of the other cases off, sparing those the applied case lists too, and then switches
 * the applied ones on; OnPropertiesNull sweeps the targets of every case off. Both walk the lists
 * with ForEachTarget and leave the choice between node and component to SetTargetActive.
 */
#include "framework/binders/ActiveStatesBinder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace Framework::Binders {

namespace {

using Targets = std::vector<Engine::Ref<Engine::Object>>;

bool Contains(const Targets& targets, const Engine::Object* object) {
    return std::any_of(targets.begin(), targets.end(), [object](const Engine::Ref<Engine::Object>& target) {
        return target.Get() == object;
    });
}

// From the last entry to the first, skipping empty ones.
template <class F>
void ForEachTarget(const Targets& targets, F&& visit) {
    // The index is tested before it is lowered, so an empty list ends at once without the unsigned
    // value wrapping into the body; 3 entries are visited as 2, 1, 0.
    for (size_t i = targets.size(); i-- > 0;) {
        if (Engine::Object* target = targets[i].Get()) visit(*target);
    }
}

}  // namespace

void ActiveStatesBinder::SetTargetActive(Engine::Object& target, bool active) {
    if (auto* node = Engine::Cast<Engine::Node>(&target)) {
        if (node->ActiveSelf() != active) node->SetActive(active);
        return;
    }
    if (auto* component = Engine::Cast<Engine::Component>(&target)) {
        if (component->Enabled() != active) component->SetEnabled(active);
        return;
    }
    throw Engine::TypeError("ActiveStatesBinder cannot switch a " + std::string(target.GetType().Name()) +
                            ": a target is a node or a component");
}

void ActiveStatesBinder::OnProperties(Properties& properties) {
    const Targets& shown = properties.Component.targets;
    for (Properties& other : _casesProperties) {
        if (&other == &properties) continue;
        ForEachTarget(other.Component.targets, [&shown](Engine::Object& target) {
            // With {A, B} applied and {B, C} in another case, only C is switched off here.
            if (!Contains(shown, &target)) SetTargetActive(target, false);
        });
    }
    ForEachTarget(shown, [](Engine::Object& target) { SetTargetActive(target, true); });
}

void ActiveStatesBinder::OnPropertiesNull() {
    for (Properties& properties : _casesProperties) {
        ForEachTarget(properties.Component.targets,
                      [](Engine::Object& target) { SetTargetActive(target, false); });
    }
}

}  // namespace Framework::Binders
