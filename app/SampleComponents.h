#pragma once
// Small components of the built-in sample scene: they show the frame loop,
// routines and template instantiation at work until the game's own start-up
// takes the scene over.
#include <cstdint>
#include <string>

#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"
#include "engine/serialize/MethodTable.h"
#include "framework/assets/AssetSource.h"
#include "framework/binders/StatesBinder.h"
#include "framework/mvvm/ActionObserver.h"
#include "framework/mvvm/IListItem.h"
#include "framework/mvvm/List.h"
#include "framework/mvvm/ObservableAction.h"
#include "framework/mvvm/ObservableBehaviour.h"
#include "framework/mvvm/ObservableList.h"
#include "framework/mvvm/ObservableModel.h"
#include "framework/mvvm/ObservableTrigger.h"
#include "framework/mvvm/Observer.h"
#include "framework/mvvm/ViewModel.h"
#include "framework/mvvm/ViewModelService.h"

namespace Engine {
class ScrollRect;
}  // namespace Engine

namespace App {

// Logs a heartbeat line every `_interval` scaled seconds, from a routine.
class Heartbeat : public Engine::Component {
    ENGINE_TYPE(Heartbeat, Engine::Component)
public:
    static void DescribeFields(Engine::Fields<Heartbeat>& fields);
    float _interval = 1;
    std::string _message = "tick";

protected:
    void Start() override;

private:
    Engine::Routine Beat();
    int _beats = 0;
};

// Instantiates `_template` (a node of the same scene, usually inactive) under
// `_parent` `_count` times, one every `_delay` seconds, then calls `_onDone`.
class Spawner : public Engine::Component {
    ENGINE_TYPE(Spawner, Engine::Component)
public:
    static void DescribeFields(Engine::Fields<Spawner>& fields);
    Engine::Ref<Engine::Node> _template;
    Engine::Ref<Engine::Node> _parent;
    int _count = 3;
    float _delay = 0.25f;
    Engine::ContentEvent _onDone;

protected:
    void Start() override;

private:
    Engine::Routine Spawn();
};

// Turns its node about Z at `_degreesPerSecond`.
class Spin : public Engine::Component {
    ENGINE_TYPE(Spin, Engine::Component)
public:
    static void DescribeFields(Engine::Fields<Spin>& fields);
    static void DescribeMethods(Engine::Methods<Spin>& methods);
    float _degreesPerSecond = 90;
    void Reverse() { _degreesPerSecond = -_degreesPerSecond; }

protected:
    void Update() override;
};

// Once the observed bool (Main's "_ready") turns true, loads the bundle
// manifest and the loading spinner's bundle (`_spinnerSource`), raises
// "_bundlesReady", and creates `_source` (the sample gallery) under `_parent`,
// with its bundle load shown by the loading spinner.
class GalleryLoader : public Framework::Mvvm::ObservableBehaviour {
    ENGINE_TYPE(GalleryLoader, Framework::Mvvm::ObservableBehaviour)
public:
    static void DescribeFields(Engine::Fields<GalleryLoader>& fields);
    GalleryLoader() { AddObservable("_bundlesReady", _bundlesReady, false); }
    Framework::Mvvm::Observer _observer;
    Framework::Assets::AssetSource _source;
    Framework::Assets::AssetSource _spinnerSource;
    Engine::Ref<Engine::Node> _parent;
    std::shared_ptr<Framework::Mvvm::Observable<bool>> _bundlesReady;

protected:
    void Start() override;
    void OnDestroy() override { _observer.Dispose(); }

private:
    void OnReady(const bool& ready);
    void CreateGallery();
    bool _started = false;
};

// Reports an observed bool (Main's "_ready") in the log each time it changes.
class ReadyReporter : public Engine::Component {
    ENGINE_TYPE(ReadyReporter, Engine::Component)
public:
    static void DescribeFields(Engine::Fields<ReadyReporter>& fields);
    Framework::Mvvm::Observer _observer;

protected:
    void Start() override;
    void OnDestroy() override { _observer.Dispose(); }

private:
    void OnValue(const bool& ready);
};

// Reports an observed page number (a pager's "_page") in the log each time it changes.
class PageReporter : public Engine::Component {
    ENGINE_TYPE(PageReporter, Engine::Component)
public:
    static void DescribeFields(Engine::Fields<PageReporter>& fields);
    Framework::Mvvm::Observer _observer;

protected:
    void Start() override;
    void OnDestroy() override { _observer.Dispose(); }

private:
    void OnValue(const int32_t& page);
};

// Logs a line naming its node each time the node is clicked or tapped.
class ClickReporter : public Engine::Component, public Engine::IPointerClickHandler {
    ENGINE_TYPE(ClickReporter, Engine::Component, Engine::IPointerClickHandler)
public:
    void OnPointerClick(Engine::PointerEventData& data) override;
};

// A plain button until the game has its own: a click (or tap) invokes the
// authored command, then fires "_clicked" for binders that react to the press
// itself rather than to what it changed (an analytics event, say).
class ClickAction : public Framework::Mvvm::ObservableBehaviour, public Engine::IPointerClickHandler {
    ENGINE_TYPE(ClickAction, Framework::Mvvm::ObservableBehaviour, Engine::IPointerClickHandler)

public:
    static void DescribeFields(Engine::Fields<ClickAction>& fields);

    ClickAction() { AddObservable("_clicked", _clicked); }

    void OnPointerClick(Engine::PointerEventData& data) override;

    Framework::Mvvm::ActionObserver _action;

protected:
    void OnDestroy() override { _action.Dispose(); }

private:
    std::shared_ptr<Framework::Mvvm::ObservableTrigger> _clicked;
};

// A language button until the game has its language menu: a click switches to
// the next of `_languages` as the menu does (language, dictionary, the bundle
// variant "en"), then rebuilds every LocalizedText of the scene.
class LanguageButton : public Engine::Component, public Engine::IPointerClickHandler {
    ENGINE_TYPE(LanguageButton, Engine::Component, Engine::IPointerClickHandler)
public:
    static void DescribeFields(Engine::Fields<LanguageButton>& fields);
    void OnPointerClick(Engine::PointerEventData& data) override;

    std::vector<std::string> _languages{"en", "es"};
};

// The sample scene's own view model: "_click", "_doubleClick", "_held",
// "_pictureTouched" and "_back" log a line each, and "_backHandled" (true) lets
// the scene's back-button binder take the back key.
class SampleVM : public Framework::Mvvm::ObservableBehaviour {
    ENGINE_TYPE(SampleVM, Framework::Mvvm::ObservableBehaviour)

public:
    static void DescribeFields(Engine::Fields<SampleVM>& fields);

    SampleVM();

private:
    void Click();
    void DoubleClick();
    void Held();
    void PictureTouched();
    void Back();

    std::shared_ptr<Framework::Mvvm::ObservableAction<>> _click;
    std::shared_ptr<Framework::Mvvm::ObservableAction<>> _doubleClick;
    std::shared_ptr<Framework::Mvvm::ObservableAction<>> _held;
    std::shared_ptr<Framework::Mvvm::ObservableAction<>> _pictureTouched;
    std::shared_ptr<Framework::Mvvm::ObservableAction<>> _back;
    std::shared_ptr<Framework::Mvvm::Observable<bool>> _backHandled;
};

// A model owned by a service: the number of laps a moon has run.
class OrbitModel : public Framework::Mvvm::ObservableModel {
    ENGINE_TYPE(OrbitModel, Framework::Mvvm::ObservableModel)
public:
    int32_t Laps = 0;
};

// The service that owns the model; created on demand by the locator.
class OrbitService : public Framework::Mvvm::ModelService<OrbitModel> {
    ENGINE_TYPE(OrbitService, Framework::Mvvm::ModelService<OrbitModel>)
public:
    void Advance();
};

// Republishes the service's model as "_laps" and its operation as "_advance".
using OrbitVMBase = Framework::Mvvm::ViewModelService<OrbitModel, OrbitService>;
class OrbitVM : public OrbitVMBase {
    ENGINE_TYPE(OrbitVM, OrbitVMBase)
protected:
    void OnModelChange() override;
    void OnServiceInitialized() override;
};

// Invokes an authored action every `_interval` scaled seconds.
class Metronome : public Engine::Component {
    ENGINE_TYPE(Metronome, Engine::Component)
public:
    static void DescribeFields(Engine::Fields<Metronome>& fields);
    Framework::Mvvm::ActionObserver _action;
    float _interval = 1;

protected:
    void Start() override;

private:
    Engine::Routine Beat();
};

// A case of ShowStatesBinder: the nodes to show while it holds.
struct ShowProperties : Framework::Binders::StatesBinderBase::PropertiesBase {
    ENGINE_RECORD(ShowProperties, Framework::Binders::StatesBinderBase::PropertiesBase)
    static void DescribeFields(Engine::Fields<ShowProperties>& fields);
    std::vector<Engine::Ref<Engine::Node>> Show;
};

// Shows the nodes of the case that holds and hides those of every other case.
class ShowStatesBinder : public Framework::Binders::StatesBinder<ShowProperties> {
    ENGINE_TYPE(ShowStatesBinder, Framework::Binders::StatesBinder<ShowProperties>)
protected:
    void OnProperties(ShowProperties& properties) override;
    void OnPropertiesNull() override;
};

// A sample list for the list binders: "_planets" holds the authored `_names`.
class SampleListVM : public Framework::Mvvm::ObservableBehaviour {
    ENGINE_TYPE(SampleListVM, Framework::Mvvm::ObservableBehaviour)
public:
    static void DescribeFields(Engine::Fields<SampleListVM>& fields);

    SampleListVM() { AddObservable("_planets", _planets); }

    std::vector<std::string> _names;
    std::shared_ptr<Framework::Mvvm::ObservableList<std::string>> _planets;

protected:
    void Awake() override;
};

// One entry of a list of texts: the text as "_model", its place as "_listIndex".
class SampleEntryVM : public Framework::Mvvm::ViewModel<std::string>, public Framework::Mvvm::IListItem {
    ENGINE_TYPE(SampleEntryVM, Framework::Mvvm::ViewModel<std::string>, Framework::Mvvm::IListItem)
public:
    int32_t ListIndex() const override { return ViewModelBase::ListIndex(); }
    void SetListIndex(int32_t index) override { ViewModelBase::SetListIndex(index); }

protected:
    void OnModelChange() override {}
};

// Places its node's rectangle at `_origin` + index × `_step` for the observed
// list index: a column of entries without a layout component.
class StackByIndex : public Engine::Component {
    ENGINE_TYPE(StackByIndex, Engine::Component)
public:
    static void DescribeFields(Engine::Fields<StackByIndex>& fields);
    Framework::Mvvm::Observer _observer;
    Engine::Vector2 _origin;
    Engine::Vector2 _step{0, -60};

protected:
    void Start() override;

private:
    void OnIndex(const int32_t& index);
};

// Glides a scroll view from its top to its bottom and back, `_speed` of its
// length a second, so the sample list shows its pooling without a hand on it.
class SampleAutoScroll : public Engine::Component {
    ENGINE_TYPE(SampleAutoScroll, Engine::Component)
public:
    static void DescribeFields(Engine::Fields<SampleAutoScroll>& fields);
    Engine::Ref<Engine::ScrollRect> _scrollRect;
    float _speed = 0.1f;

protected:
    void Update() override;

private:
    float _direction = -1;
};

void RegisterSampleTypes();

}  // namespace App
