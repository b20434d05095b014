/*
 * Static helpers without state of their own, so the list binders can call them in any order.
 * Instantiate makes the entries, CountList lets a plain number take the same path as a real list,
 * and TemplateIdOf reads an element's choice of template without knowing its concrete type.
 */
#include "framework/binders/ListInstances.h"

#include <vector>

#include "engine/scene/Node.h"
#include "engine/serialize/SceneTemplate.h"
#include "framework/mvvm/ITemplatized.h"

namespace Framework::Binders {

Mvvm::ViewModelBase* ListInstances::Instantiate(const Mvvm::ViewModelBase& original, Engine::Node* parent,
                                                int32_t number) {
    const Engine::Node* source = original.GetNode();
    // The copy keeps the component order, so the template's place finds its copy.
    const auto& components = source->Components();
    // Finds the template by identity, since a node may carry several view models: if it is the
    // third component, `place` is 2 and the copy's component 2 is returned.
    size_t place = 0;
    while (place < components.size() && components[place].get() != &original) ++place;
    Engine::Node* copy = Engine::Instantiate(*source, parent);
    copy->SetName(source->Name() + " (" + std::to_string(number) + ")");
    // When the copy has no component at that place, whatever view model the copy does have is
    // used.
    if (place >= copy->Components().size()) return copy->GetComponent<Mvvm::ViewModelBase>();
    return Engine::Cast<Mvvm::ViewModelBase>(copy->Components()[place].get());
}

std::shared_ptr<Mvvm::List<int32_t>> ListInstances::CountList(int32_t count) {
    auto list = std::make_shared<Mvvm::List<int32_t>>();
    // A negative count would turn into a huge size_t, so the reservation is held at 0; the loop
    // then adds nothing.
    list->Items.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (int32_t i = 0; i < count; ++i) list->Items.push_back(i);
    return list;
}

int32_t ListInstances::TemplateIdOf(const Engine::Variant& element) {
    const auto& storage = element.Storage_();
    // Only shared objects and scene object references can name a template; a number, for instance,
    // matches neither branch and gets 0. A null shared pointer ends there too, as dynamic_cast of
    // null gives null.
    if (const auto* shared = std::get_if<std::shared_ptr<Engine::SharedObject>>(&storage)) {
        if (const auto* templatized = dynamic_cast<const Mvvm::ITemplatized*>(shared->get()))
            return templatized->GetTemplateId();
    } else if (const auto* object = std::get_if<Engine::Ref<Engine::Object>>(&storage)) {
        if (const auto* templatized = Engine::Cast<Mvvm::ITemplatized>(object->Get()))
            return templatized->GetTemplateId();
    }
    return 0;
}

std::string ListInstances::Text(const Engine::Component& component) {
    const Engine::Node* node = component.GetNode();
    // Without a node the name part is empty, so the text starts with the space before the bracket.
    return (node ? node->Name() : std::string()) + " (" + std::string(component.GetType().Name()) + ")";
}

}  // namespace Framework::Binders
