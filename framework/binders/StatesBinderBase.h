#pragma once
// The untyped base of the states binders: components that observe bool,
// integer or enumeration observables and apply the first of an authored,
// ordered list of cases whose conditions hold. Here are the pieces every
// binder shares: the comparers and logics of a condition, one condition
// (Evaluator), the base of every binder's case record (PropertiesBase), and
// the authored fields. StatesBinder<T> evaluates the cases.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"
#include "framework/mvvm/Observer.h"

namespace Framework::Binders {

class StatesBinderBase : public Engine::Component {
    ENGINE_TYPE(StatesBinderBase, Engine::Component)

public:
    // How an observed value is compared with a state; other values never hold.
    enum class Comparer : int32_t {
        Equal = 0,
        NotEqual = 1,
        Higher = 2,
        HigherOrEqual = 3,
        Lower = 4,
        LowerOrEqual = 5
    };
    // How the conditions of one case combine; other values never hold.
    enum class Logic : int32_t { AND = 0, OR = 1 };
    // Whether case 0 is applied when the binder is enabled (and so left out of evaluation).
    enum class EnableOptions : int32_t { Observer = 0, OnEnable = 1, Both = 2 };

    // Marks a case field the authoring tool asks for; no behaviour of its own.
    struct RequiredAttribute {};

    // One condition over one observed value: evaluator j of a case reads observer j.
    struct Evaluator {
        ENGINE_RECORD(Evaluator, void)
        static void DescribeFields(Engine::Fields<Evaluator>& fields) {
            fields.Add<&Evaluator::Comparer>("Comparer");
            fields.Add<&Evaluator::States>("States");
            fields.Add<&Evaluator::CurrentState>("CurrentState");
        }

        StatesBinderBase::Comparer Comparer = StatesBinderBase::Comparer::Equal;
        std::vector<int32_t> States;
        // The result of the last evaluation (working storage).
        bool CurrentState = false;
    };

    // One case: its conditions. Each binder derives its own case record from
    // this one and adds the properties it applies:
    //   struct Properties : PropertiesBase {
    //       ENGINE_RECORD(Properties, StatesBinderBase::PropertiesBase)
    //       static void DescribeFields(Engine::Fields<Properties>& fields) {
    //           fields.Add<&Properties::Text>("Text");
    //       }
    //       std::string Text;
    //   };
    struct PropertiesBase {
        ENGINE_RECORD(PropertiesBase, void)
        static void DescribeFields(Engine::Fields<PropertiesBase>& fields) {
            fields.Add<&PropertiesBase::Logic>("Logic");
            fields.Add<&PropertiesBase::Evaluators>("Evaluators");
        }

        StatesBinderBase::Logic Logic = StatesBinderBase::Logic::AND;
        std::vector<Evaluator> Evaluators;
    };

    static void DescribeFields(Engine::Fields<StatesBinderBase>& fields) {
        fields.Add<&StatesBinderBase::ExposedProperties>("ExposedProperties");
        fields.Add<&StatesBinderBase::_observers>("_observers");
        fields.Add<&StatesBinderBase::_hasDefault>("_hasDefault");
        fields.Add<&StatesBinderBase::_enableOption>("_enableOption");
    }

    // The case record type of this binder; the base answers the universal object type.
    virtual const Engine::TypeInfo& GetPropertiesType() const;

    // Whether a case property is applied by this binder (its name is listed).
    bool IsExposed(std::string_view propertyName) const;

    // observableState is the observed value, observerState the state it is compared with.
    static bool CompareStates(Comparer comparer, int32_t observableState, int32_t observerState) {
        switch (comparer) {
            case Comparer::Equal:
                return observableState == observerState;
            case Comparer::NotEqual:
                return observableState != observerState;
            case Comparer::Higher:
                return observableState > observerState;
            case Comparer::HigherOrEqual:
                return observableState >= observerState;
            case Comparer::Lower:
                return observableState < observerState;
            case Comparer::LowerOrEqual:
                return observableState <= observerState;
        }
        return false;
    }
    // The evaluator's CurrentState for `value`: NotEqual holds when the value
    // differs from every state (so also for no states), the others when it
    // compares as asked with at least one state.
    static bool EvaluateStates(Evaluator& evaluator, int32_t value) {
        bool holds;
        if (evaluator.Comparer == Comparer::NotEqual) {
            holds = true;
            for (int32_t state : evaluator.States) {
                if (!CompareStates(Comparer::NotEqual, value, state)) {
                    holds = false;
                    break;
                }
            }
        } else {
            holds = false;
            for (int32_t state : evaluator.States) {
                if (CompareStates(evaluator.Comparer, value, state)) {
                    holds = true;
                    break;
                }
            }
        }
        evaluator.CurrentState = holds;
        return holds;
    }
    // AND: every condition holds (a case without any holds); OR: at least one
    // holds (a case without any does not).
    static bool CombineStates(Logic logic, const std::vector<Evaluator>& evaluators) {
        if (logic == Logic::AND) {
            for (const Evaluator& evaluator : evaluators) {
                if (!evaluator.CurrentState) return false;
            }
            return true;
        }
        if (logic == Logic::OR) {
            for (const Evaluator& evaluator : evaluators) {
                if (evaluator.CurrentState) return true;
            }
        }
        return false;
    }

    std::vector<std::string> ExposedProperties;
    // Authored by value: an entry is always there, though it may name nothing.
    std::vector<Mvvm::Observer> _observers;
    bool _hasDefault = false;
    EnableOptions _enableOption = EnableOptions::Observer;

protected:
    // The observed values of one evaluation, each observer looked up and read
    // once (without allocating for the first observers).
    class ObservedValues {
    public:
        explicit ObservedValues(StatesBinderBase& binder) : _binder(binder) {}
        // False when an observer that is not bound to a trigger holds no
        // listener yet (or does not resolve): nothing may be applied then.
        // Otherwise reads every observer.
        bool Guard();
        // Observer `index` read as an integer (a bool as 0 or 1, an
        // enumeration as its underlying value). An index beyond the observers
        // is an authoring error (Engine::IndexOutOfRangeError).
        int32_t Get(size_t index) {
            if (index < _count && index < CACHED) return _values[index];
            return GetUncached(index);
        }

    private:
        static constexpr size_t CACHED = 8;
        static int32_t Read(Mvvm::IObservable& observable);
        int32_t GetUncached(size_t index);

        StatesBinderBase& _binder;
        size_t _count = 0;
        int32_t _values[CACHED] = {};
    };

    // The first case evaluation may choose: case 0 belongs to the enable step
    // with OnEnable and Both.
    size_t FirstEvaluatedCase() const {
        return _enableOption == EnableOptions::OnEnable || _enableOption == EnableOptions::Both ? 1 : 0;
    }
    bool AppliesCaseZeroOnEnable() const { return FirstEvaluatedCase() == 1; }
    // Computes every evaluator of the case, then combines them by its logic.
    static bool CaseHolds(PropertiesBase& properties, ObservedValues& values) {
        for (size_t j = 0; j < properties.Evaluators.size(); ++j) {
            EvaluateStates(properties.Evaluators[j], values.Get(j));
        }
        return CombineStates(properties.Logic, properties.Evaluators);
    }
};

}  // namespace Framework::Binders

ENGINE_ENUM(Framework::Binders::StatesBinderBase::Comparer, Equal, NotEqual, Higher, HigherOrEqual, Lower,
            LowerOrEqual)
ENGINE_ENUM(Framework::Binders::StatesBinderBase::Logic, AND, OR)
ENGINE_ENUM(Framework::Binders::StatesBinderBase::EnableOptions, Observer, OnEnable, Both)
