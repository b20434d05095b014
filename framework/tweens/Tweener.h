#pragma once
// Plays authored tween data on its own node: a list of TweenerSequence steps, held
// here or copied from a shared TweenerSO when the component is created. A run is a
// slice of that list played step after step, optionally repeated (-1: forever); the
// next step starts in the same frame the previous one ends. "_isTweening" is true
// while a step of a run plays. Content starts runs through the public operations or,
// as a states binder, through a change of the observed state: the selected case's
// Properties say which run to play.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/serialize/MethodTable.h"
#include "framework/binders/StatesBinder.h"
#include "framework/mvvm/IHasObservables.h"
#include "framework/mvvm/Observable.h"
#include "framework/tweens/TweenerManager.h"
#include "framework/tweens/TweenerSO.h"
#include "framework/tweens/TweenerSequence.h"

namespace Framework::Tweens {

// The per-case settings of a Tweener (Tweener::Properties). Only the names listed
// in the binder's ExposedProperties are honoured; the others take their defaults
// for this purpose: SequenceId -1 (all), SequenceLength 1, Repeat 0, flags off.
struct TweenerProperties : Binders::StatesBinderBase::PropertiesBase {
    ENGINE_RECORD(TweenerProperties, Binders::StatesBinderBase::PropertiesBase)
    static void DescribeFields(Engine::Fields<TweenerProperties>& fields);

    int32_t SequenceId = 0;
    uint32_t SequenceLength = 1;
    int32_t Repeat = 0;
    bool EndOnDisable = false;
    bool EndOnStateChange = false;
};

class Tweener : public Binders::StatesBinder<TweenerProperties>, public Mvvm::IHasObservables {
    ENGINE_TYPE(Tweener, Binders::StatesBinder<TweenerProperties>, Mvvm::IHasObservables)

public:
    static void DescribeFields(Engine::Fields<Tweener>& fields);
    static void DescribeMethods(Engine::Methods<Tweener>& methods);

    Tweener();
    ~Tweener() override;

    // Plays the sequences from `sequenceIndex` on (at most `length` of them), or all of
    // them for a negative index, then `repeat` more times (-1: forever).
    void StartTweeningSequence(int32_t sequenceIndex, uint32_t length, int32_t repeat);
    // Plays the first sequence of that name alone, once; nothing when none matches.
    void StartTweeningSequenceByName(const std::string& sequenceName);
    // Interrupts the playing step (its completion action runs) and starts the next one.
    void NextTweenStep();
    // With `callOnComplete`, a playing step's completion action runs; then the manager stops.
    void StopTween(bool callOnComplete);
    int GetSequencesCount() const { return static_cast<int>(_tweenerSequences.size()); }
    // The manager of this component's node, created on first use.
    TweenerManager& GetTweenerManager();

    // A case was selected: the running step stops without completion and the case's
    // run starts, with the case's exposed properties.
    void OnProperties(Properties& properties) override;
    // No case is selected: ends the playing step when the run asked for it.
    void OnPropertiesNull() override;

    const std::shared_ptr<Mvvm::ObservableTable>& Observables() const override { return _observables; }
    void SetObservables(std::shared_ptr<Mvvm::ObservableTable> observables) override {
        _observables = std::move(observables);
    }

    const Mvvm::Observable<bool>& IsTweeningObservable() const { return *_isTweening; }
    const std::vector<TweenerSequence>& TweenerSequences() const { return _tweenerSequences; }
    void SetTweenerSequences(std::vector<TweenerSequence> sequences) {
        _tweenerSequences = std::move(sequences);
    }
    void SetTweenerSO(TweenerSO* tweenerSO) { _tweenerSO = tweenerSO; }
    // The step now playing (or played last), or null.
    const TweenerSequence* CurrentSequence() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void DequeueFromTweenerSequences(bool calledByUpdate);
    void InvokeOnCompleteSequence();
    bool ManagerIsTweening() const { return _tweenerManager && _tweenerManager->IsTweening(); }

    std::shared_ptr<Mvvm::ObservableTable> _observables;
    std::shared_ptr<Mvvm::Observable<bool>> _isTweening;
    bool _endOnDisable = false;
    bool _endOnStateChange = false;
    Engine::Ref<TweenerSO> _tweenerSO;
    std::vector<TweenerSequence> _tweenerSequences;
    // The current run, as indices into _tweenerSequences.
    std::vector<int> _tempTweenerSequences;
    int _tempTweenerSequence = -1;
    size_t _tempSequenceIndex = 0;
    int32_t _repeatCounter = 0;
    std::unique_ptr<TweenerManager> _tweenerManager;
};

}  // namespace Framework::Tweens
