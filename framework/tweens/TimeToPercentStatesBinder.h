#pragma once
// Turns a stretch of time into a percentage: "_percent" waits `_delay` seconds, then
// runs from 0 to 1 in `_duration` seconds (or back from 1 to 0 when inverted), and
// the completion action runs once at the end. A case of the observed state starts
// it with its Properties; content can also start it with StartTimer(play, invert):
//   { "target": timer, "method": "StartTimer", "arguments": [true, false] }
// Time is the smoothed frame interval, which follows the time scale; a frame of a
// quarter second or more on the wall clock is skipped.
#include <memory>

#include "engine/serialize/MethodTable.h"
#include "framework/binders/StatesBinder.h"
#include "framework/mvvm/ActionObserver.h"
#include "framework/mvvm/IHasObservables.h"
#include "framework/mvvm/Observable.h"

namespace Framework::Tweens {

// The per-case settings of a TimeToPercentStatesBinder. Only the names listed in the
// binder's ExposedProperties are honoured: the others leave the binder's own
// duration, delay and completion action as they are, and do not invert.
struct TimeToPercentProperties : Binders::StatesBinderBase::PropertiesBase {
    ENGINE_RECORD(TimeToPercentProperties, Binders::StatesBinderBase::PropertiesBase)
    static void DescribeFields(Engine::Fields<TimeToPercentProperties>& fields);

    float Duration = 0;
    float Delay = 0;
    bool Invert = false;
    Mvvm::ActionObserver OnCompleteAction;
};

class TimeToPercentStatesBinder : public Binders::StatesBinder<TimeToPercentProperties>,
                                  public Mvvm::IHasObservables {
    ENGINE_TYPE(TimeToPercentStatesBinder, Binders::StatesBinder<TimeToPercentProperties>,
                Mvvm::IHasObservables)

public:
    static void DescribeFields(Engine::Fields<TimeToPercentStatesBinder>& fields);
    static void DescribeMethods(Engine::Methods<TimeToPercentStatesBinder>& methods);

    // A wall-clock frame at least this long does not advance the timer.
    static constexpr float HITCH_INTERVAL = 0.25f;

    TimeToPercentStatesBinder();

    // Starts (play) or stops the timer from its beginning: 0 forwards, the end when
    // inverted; the first step is taken at once.
    void StartTimer(bool play, bool invert);

    void OnProperties(Properties& properties) override;

    const std::shared_ptr<Mvvm::ObservableTable>& Observables() const override { return _observables; }
    void SetObservables(std::shared_ptr<Mvvm::ObservableTable> observables) override {
        _observables = std::move(observables);
    }

    const Mvvm::Observable<float>& Percent() const { return *_percent; }
    bool Playing() const { return _playing; }
    float TimeElapsed() const { return _timeElapsed; }

    bool _playing = false;
    float _timeElapsed = 0;
    bool _forward = true;
    float _duration = 0;
    float _delay = 0;
    Mvvm::ActionObserver _onCompleteAction;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Restart(bool invert);
    void Complete();

    std::shared_ptr<Mvvm::ObservableTable> _observables;
    std::shared_ptr<Mvvm::Observable<float>> _percent;
};

}  // namespace Framework::Tweens
