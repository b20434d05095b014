/*
 * Matches a row of kept instances to the observed list by position. A count is first turned into a
 * list, so both kinds of change end in OnListChange, which fills, adds or switches off instances
 * in one walk. Nothing here shortens `_allObjects`, so slot i goes on serving element i.
 */
#include "framework/binders/ListBinder.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "framework/binders/ListInstances.h"

namespace Framework::Binders {

// Both listeners are offered; the observer keeps the one that matches its
// observable. They end with the binder's connections when it is destroyed.
void ListBinder::Start() {
    if (!_listObserver.IsSet()) return;
    Connections() += _listObserver.Connect<std::shared_ptr<Mvvm::IList>>(
        Engine::Delegate<void(const std::shared_ptr<Mvvm::IList>&)>::Bind<&ListBinder::OnListChange>(this));
    Connections() += _listObserver.Connect<int32_t>(
        Engine::Delegate<void(const int32_t&)>::Bind<&ListBinder::OnCountChange>(this));
}

void ListBinder::OnCountChange(const int32_t& count) {
    OnListChange(ListInstances::CountList(count));
}

void ListBinder::OnListChange(const std::shared_ptr<Mvvm::IList>& list) {
    if (!list) {
        for (auto& instance : _allObjects) {
            if (instance) instance->GetNode()->SetActive(false);
        }
        return;
    }
    size_t count = list->Count();
    // The walk covers the longer of the two. With 2 elements and 5 instances, 0 and 1 are filled
    // and 2 to 4 switched off; with 5 elements and 2 instances, three more are made.
    size_t end = count > _allObjects.size() ? count : _allObjects.size();
    for (size_t index = 0; index < end; ++index) {
        if (index >= _allObjects.size()) {
            if (!_template) {
                Engine::Log::Error(ListInstances::Text(*this) + " - Template is set to NULL!");
                // Ends the whole update: the slots before this index are already filled, and the
                // remaining elements get no instance.
                return;
            }
            _allObjects.emplace_back(
                ListInstances::Instantiate(*_template, GetNode(), static_cast<int32_t>(index)));
        }
        Mvvm::ViewModelBase* instance = _allObjects[index].Get();
        // The empty slot stays in the vector, so the later instances keep their indices.
        if (!instance) continue;  // destroyed by someone else
        Engine::Node* node = instance->GetNode();
        if (index < count) {
            if (!node->ActiveSelf()) node->SetActive(true);
            instance->SetModelObject(list->GetObjectAt(index));
            instance->SetListIndex(static_cast<int32_t>(index));
        } else {
            node->SetActive(false);
        }
    }
}

}  // namespace Framework::Binders
