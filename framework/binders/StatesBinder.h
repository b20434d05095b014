#pragma once
// A states binder with its own case record T (derived from PropertiesBase):
// whenever an observed value changes it evaluates the cases in order and
// applies the first that holds (OnProperties), else the last case when
// `_hasDefault`, else nothing (OnPropertiesNull). A concrete binder only says
// what applying a case means:
//   class LabelStatesBinder : public StatesBinder<LabelProperties> {
//       ENGINE_TYPE(LabelStatesBinder, StatesBinder<LabelProperties>)
//       void OnProperties(LabelProperties& p) override { _label = p.Text; }
//   };
// It evaluates only when an observed observable notifies, never by itself.
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Error.h"
#include "engine/core/Variant.h"
#include "engine/serialize/FieldTable.h"
#include "framework/binders/StatesBinderBase.h"

namespace Framework::Binders {

template <class T>
class StatesBinder : public StatesBinderBase {
    static_assert(std::is_base_of_v<PropertiesBase, T>,
                  "a case record derives from StatesBinderBase::PropertiesBase");

public:
    using Super [[maybe_unused]] = StatesBinderBase;
    using Properties = T;

    static const Engine::TypeInfo& StaticType() {
        static const Engine::TypeInfo info("StatesBinder<" + std::string(Engine::TypeOf<T>().Name()) + ">",
                                           &StatesBinderBase::StaticType(), {});
        return info;
    }
    const Engine::TypeInfo& GetType() const override { return StaticType(); }

    static void DescribeFields(Engine::Fields<StatesBinder>& fields) {
        fields.template Add<&StatesBinder::_casesProperties>("_casesProperties");
    }

    const Engine::TypeInfo& GetPropertiesType() const override { return Engine::TypeOf<T>(); }

    // Applies the first case that holds. Authoring errors (a case with more
    // evaluators than observers, a default without cases) are raised to
    // whoever changed the observed value.
    void Evaluate() {
        ObservedValues values(*this);
        if (!values.Guard()) return;
        for (size_t i = FirstEvaluatedCase(); i < _casesProperties.size(); ++i) {
            T& properties = _casesProperties[i];
            if (CaseHolds(properties, values)) {
                OnProperties(properties);
                return;
            }
        }
        if (_hasDefault) {
            if (_casesProperties.empty()) {
                throw Engine::IndexOutOfRangeError(std::string(GetType().Name()) +
                                                   " has a default case but no cases");
            }
            OnProperties(_casesProperties.back());
        } else {
            OnPropertiesNull();
        }
    }

    // Listeners for the three kinds of observed value; the value itself is
    // read again from every observer, so the argument is not used.
    void OnIntListener(const int32_t&) { Evaluate(); }
    void OnBoolListener(const bool&) { Evaluate(); }
    void OnEnumListener(const Engine::EnumValue&) { Evaluate(); }

    std::vector<T> _casesProperties;

protected:
    // Attaching calls each listener at once; the guard holds the evaluation
    // back until the last observer is attached. The listeners last as long as
    // the binder: they end with its connections when it is destroyed.
    void Start() override {
        for (Mvvm::Observer& observer : _observers) {
            Connections() += observer.Connect<int32_t>(
                Engine::Delegate<void(const int32_t&)>::Bind<&StatesBinder::OnIntListener>(this));
            Connections() += observer.Connect<bool>(
                Engine::Delegate<void(const bool&)>::Bind<&StatesBinder::OnBoolListener>(this));
            Connections() += observer.Connect<Engine::EnumValue>(
                Engine::Delegate<void(const Engine::EnumValue&)>::Bind<&StatesBinder::OnEnumListener>(this));
        }
    }

    // With OnEnable or Both, case 0 is applied at every enabling, without evaluating.
    void OnEnable() override {
        if (!AppliesCaseZeroOnEnable()) return;
        if (_casesProperties.empty()) {
            throw Engine::IndexOutOfRangeError(std::string(GetType().Name()) +
                                               " applies case 0 on enable but has no cases");
        }
        OnProperties(_casesProperties[0]);
    }

    // Applies a case's properties (those listed in ExposedProperties, unless
    // the binder says a property always applies).
    virtual void OnProperties(T& properties) = 0;
    // No case applies.
    virtual void OnPropertiesNull() {}
};

}  // namespace Framework::Binders
