#pragma once
// A view model of a service's model: it takes its model from service S
// through the service locator when it starts, and publishes its observables
// and commands by name on demand, through Set / SetTrigger / SetList /
// SetAction. Before any model is bound (and before the service exists) those
// calls still publish their names and return none, so a subclass writes
// OnModelChange() and OnServiceInitialized() as if nothing may be there yet:
//   void OnModelChange() override {
//       if (auto* rated = Set<int32_t>("TimesRated")) rated->Set(Model()->TimesRated);
//   }
//   void OnServiceInitialized() override {
//       if (auto* rate = SetAction("Rate")) rate->Set([] { Service()->Rate(); });
//   }
// Both run once as part of construction (with nothing bound), so every name is
// published before any other component starts, and again when it starts.
// The macro ENGINE_TYPE cannot take the comma of ViewModelService<M, S>:
// name the base through an alias (using SettingsVMBase = ViewModelService<…>).
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "framework/core/Locator.h"
#include "framework/mvvm/IHasObservables.h"
#include "framework/mvvm/ModelService.h"
#include "framework/mvvm/ObservableAction.h"
#include "framework/mvvm/ObservableList.h"
#include "framework/mvvm/ObservableTrigger.h"
#include "framework/mvvm/ViewModel.h"

namespace Framework::Mvvm {

template <class M, class S>
class ViewModelService : public ViewModel<M> {
    static_assert(std::is_base_of_v<IModelService<M>, S>, "the service of a ViewModelService owns its model");

public:
    using Super [[maybe_unused]] = ViewModel<M>;

    static const Engine::TypeInfo& StaticType() {
        static const Engine::TypeInfo info("ViewModelService<" + std::string(Engine::TypeOf<M>().Name()) +
                                               ", " + std::string(Engine::TypeOf<S>().Name()) + ">",
                                           &ViewModel<M>::StaticType(), {});
        return info;
    }
    const Engine::TypeInfo& GetType() const override { return StaticType(); }

    // The service when the locator has an entry for S, else none.
    static std::shared_ptr<S> Service() { return Locator::Exists<S>() ? Locator::Get<S>() : nullptr; }

    // The observable published under `name`, created (holding the default of
    // T) and published when the name is new. None while no model is bound, and
    // when the name holds an observable of another kind.
    template <class T>
    Observable<T>* Set(std::string_view name) {
        Observable<T>* observable = FindOrPublish<Observable<T>>(name);
        if (observable && (observable->IsTrigger() || observable->IsAction())) observable = nullptr;
        return this->Model() ? observable : nullptr;
    }
    ObservableTrigger* SetTrigger(std::string_view name) {
        ObservableTrigger* trigger = FindOrPublish<ObservableTrigger>(name);
        return this->Model() ? trigger : nullptr;
    }
    template <class T>
    ObservableList<T>* SetList(std::string_view name) {
        ObservableList<T>* list = FindOrPublish<ObservableList<T>>(name);
        return this->Model() ? list : nullptr;
    }
    // Commands are returned whenever the service exists, bound model or not.
    ObservableAction<>* SetAction(std::string_view name) {
        ObservableAction<>* action = FindOrPublish<ObservableAction<>>(name);
        return Service() ? action : nullptr;
    }
    template <class T>
    ObservableAction<T>* SetAction(std::string_view name) {
        ObservableAction<T>* action = FindOrPublish<ObservableAction<T>>(name);
        return Service() ? action : nullptr;
    }

protected:
    // Installs the command handlers, usually calls of the service.
    virtual void OnServiceInitialized() = 0;

    void OnConstructed() override {
        ViewModel<M>::OnConstructed();
        OnServiceInitialized();
        this->OnModelChange();
    }

    // Creates the service on first request when nobody registered one (an
    // abstract S that nobody registered fails here with the locator's error),
    // binds its model, installs the handlers and handles the model.
    void Start() override {
        if constexpr (std::is_default_constructible_v<S> && !std::is_abstract_v<S>) {
            if (!Locator::Exists<S>()) Locator::Register<S, S>();
        }
        std::shared_ptr<S> service = Locator::Get<S>();
        this->SetModel(static_cast<const IModelService<M>&>(*service).Model());
        OnServiceInitialized();
        ViewModel<M>::Start();
    }

private:
    template <class O>
    O* FindOrPublish(std::string_view name) {
        if (IObservable* entry = FindEntry(name)) {
            // The exact type is the usual case, and far cheaper to check than a cast.
            if (typeid(*entry) == typeid(O)) return static_cast<O*>(entry);
            return dynamic_cast<O*>(entry);
        }
        auto created = std::make_shared<O>();
        O* observable = created.get();
        IHasObservablesExtension::AddObservableToDictionary(*this, name, std::move(created));
        return observable;
    }

    // OnModelChange looks the same few names up on every change of the model,
    // so the table entries of the last names are remembered. An entry stays
    // where it is while its table lives (publishing again replaces the value
    // in place), so a remembered entry always holds the name's current
    // observable; the table itself is held, and forgotten when it is replaced
    // or shrinks.
    IObservable* FindEntry(std::string_view name) {
        const std::shared_ptr<ObservableTable>& table = this->Observables();
        if (!table) return nullptr;
        if (table != _cachedTable || table->size() != _cachedTableSize) {
            _cachedTable = table;
            _cachedTableSize = table->size();
            _cachedNames = {};
        }
        for (const CachedName& cached : _cachedNames) {
            if (cached.data == name.data() && cached.size == name.size() && cached.entry->first == name) {
                return cached.entry->second.get();
            }
        }
        auto it = table->find(name);
        if (it == table->end()) return nullptr;
        _cachedNames[_nextCachedName] = CachedName{name.data(), name.size(), it};
        _nextCachedName = (_nextCachedName + 1) % CACHED_NAMES;
        return it->second.get();
    }

    static constexpr size_t CACHED_NAMES = 8;
    struct CachedName {
        const char* data = nullptr;
        size_t size = 0;
        ObservableTable::iterator entry;
    };
    std::shared_ptr<ObservableTable> _cachedTable;
    size_t _cachedTableSize = 0;
    std::array<CachedName, CACHED_NAMES> _cachedNames{};
    size_t _nextCachedName = 0;
};

}  // namespace Framework::Mvvm
