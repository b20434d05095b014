#pragma once
// What the list binders share: making a named instance of an entry template,
// the list that stands for a count, the template an element asks for, and the
// text that names a binder in log lines.
//   Mvvm::ViewModelBase* entry = ListInstances::Instantiate(*_template, GetNode(), number);
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Variant.h"
#include "engine/scene/Component.h"
#include "framework/mvvm/List.h"
#include "framework/mvvm/ViewModelBase.h"

namespace Framework::Binders {

class ListInstances {
public:
    ListInstances() = delete;

    // A copy of the template's node under `parent`, named "{template node} ({number})",
    // and the copy's view model in the template's place (null when the copy has none).
    static Mvvm::ViewModelBase* Instantiate(const Mvvm::ViewModelBase& original, Engine::Node* parent,
                                            int32_t number);
    // The list 0 … count − 1 (empty for a count of 0 or less).
    static std::shared_ptr<Mvvm::List<int32_t>> CountList(int32_t count);
    // The element's GetTemplateId() when it is ITemplatized, else 0.
    static int32_t TemplateIdOf(const Engine::Variant& element);
    // "{node name} ({type name})".
    static std::string Text(const Engine::Component& component);
};

}  // namespace Framework::Binders
