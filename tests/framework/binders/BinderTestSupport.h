/*
 * Source creates its observables in its constructor under the string names that observers look up,
 * so a binder can be pointed at them as soon as the component exists. LabelStatesBinder overrides
 * the two hooks that StatesBinder calls with the outcome of an evaluation and appends to plain
 * vectors, which tests read afterwards. Case and When assemble the case records that such a binder
 * evaluates.
 */
#pragma once
// What the binder tests share: a source publishing one observable of each
// kind a binder may observe, and a states binder that records every case it
// applies by the case's label ("null" when no case applies).
#include <memory>
#include <string>
#include <vector>

#include "engine/serialize/FieldTable.h"
#include "framework/binders/StatesBinder.h"
#include "framework/mvvm/ObservableBehaviour.h"
#include "framework/mvvm/ObservableModel.h"
#include "framework/mvvm/ObservableTrigger.h"

namespace BinderTests {

// The values leave gaps, so comparing by value differs from comparing by position: Run is 5 but
// stands second.
enum class Phase { Idle = 0, Run = 5, Done = 9 };

}  // namespace BinderTests

ENGINE_ENUM(BinderTests::Phase, Idle, Run, Done)

namespace BinderTests {

using namespace Framework::Mvvm;
using Framework::Binders::StatesBinder;
using Framework::Binders::StatesBinderBase;

class SourceModel : public ObservableModel {
    ENGINE_TYPE(SourceModel, ObservableModel)
};

class Source : public ObservableBehaviour {
    ENGINE_TYPE(Source, ObservableBehaviour)
public:
    // Each call fills the shared pointer and publishes it under the given name, so the string is
    // what a test must pass to an Observer. The pairs "_value" and "_other", the two flags and the
    // two titles start out equal, which equality tests build on. The models get no start value and
    // hold none until a test sets one.
    Source() {
        AddObservable("_value", _value, 0);
        AddObservable("_other", _other, 0);
        AddObservable("_flag", _flag, false);
        AddObservable("_otherFlag", _otherFlag, false);
        AddObservable("_phase", _phase, Phase::Idle);
        AddObservable("_fired", _fired);
        AddObservable("_ratio", _ratio, 0.5f);
        AddObservable("_title", _title, std::string("Earth"));
        AddObservable("_otherTitle", _otherTitle, std::string("Earth"));
        AddObservable("_model", _model);
        AddObservable("_otherModel", _otherModel);
    }
    std::shared_ptr<Observable<int>> _value;
    std::shared_ptr<Observable<int>> _other;
    std::shared_ptr<Observable<bool>> _flag;
    std::shared_ptr<Observable<bool>> _otherFlag;
    std::shared_ptr<Observable<Phase>> _phase;
    std::shared_ptr<ObservableTrigger> _fired;
    std::shared_ptr<Observable<float>> _ratio;
    std::shared_ptr<Observable<std::string>> _title;
    std::shared_ptr<Observable<std::string>> _otherTitle;
    std::shared_ptr<Observable<std::shared_ptr<SourceModel>>> _model;
    std::shared_ptr<Observable<std::shared_ptr<SourceModel>>> _otherModel;
};

struct LabelProperties : StatesBinderBase::PropertiesBase {
    ENGINE_RECORD(LabelProperties, StatesBinderBase::PropertiesBase)
    static void DescribeFields(Engine::Fields<LabelProperties>& fields) {
        fields.Add<&LabelProperties::Label>("Label");
    }
    std::string Label;
};

class LabelStatesBinder : public StatesBinder<LabelProperties> {
    ENGINE_TYPE(LabelStatesBinder, StatesBinder<LabelProperties>)
public:
    // Grows in the order of application and is not cleared here, so repeated applications of one
    // case show up as repeated labels.
    std::vector<std::string> applied;
    // The value of "_fired" read while a case was applied (triggers read true while firing).
    std::vector<bool> firedDuringApply;
    // Optional. While it is null, firedDuringApply stays empty.
    Source* source = nullptr;

protected:
    // Reads "_fired" inside the hook because the trigger's value is true only during firing; a
    // read after Set would come too late. The null hook records no such value, so the two vectors
    // line up by index only while source is set and no "null" was recorded.
    void OnProperties(LabelProperties& properties) override {
        applied.push_back(properties.Label);
        if (source) firedDuringApply.push_back(source->_fired->Value());
    }
    // A case labelled "null" could not be told apart from this entry, so tests should not use that
    // label.
    void OnPropertiesNull() override { applied.push_back("null"); }
};

// A case with the given label and evaluators.
inline LabelProperties Case(std::string label, std::vector<StatesBinderBase::Evaluator> evaluators,
                            StatesBinderBase::Logic logic = StatesBinderBase::Logic::AND) {
    // With no logic given the evaluators are joined by AND, so all of them must hold.
    LabelProperties properties;
    properties.Label = std::move(label);
    properties.Logic = logic;
    properties.Evaluators = std::move(evaluators);
    return properties;
}

// States are plain integers whatever the observable's type; a test on a boolean passes 1 for true.
inline StatesBinderBase::Evaluator When(StatesBinderBase::Comparer comparer, std::vector<int32_t> states) {
    StatesBinderBase::Evaluator evaluator;
    evaluator.Comparer = comparer;
    evaluator.States = std::move(states);
    return evaluator;
}

}  // namespace BinderTests
