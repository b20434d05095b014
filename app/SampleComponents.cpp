/*
 * Sample behaviours driven by timed routines, by per-frame updates, and by callbacks from
 * observers, models and clicks. Start launches the routines and attaches most of the observers,
 * while view models create their observables in constructors. The orbit types form a loop:
 * OrbitVM's "_advance" action calls OrbitService, which changes the shared model and raises a
 * change, and OnModelChange then republishes the laps. RegisterSampleTypes makes the components
 * known to the engine by type.
 */
#include "app/SampleComponents.h"

#include <algorithm>

#include "app/LocalizedText.h"
#include "app/OrbitLabel.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/serialize/SceneTemplate.h"
#include "engine/ui/RectTransform.h"
#include "engine/widgets/ScrollRect.h"
#include "framework/assets/IAssetService.h"
#include "framework/assets/LoadingSpinnerService.h"
#include "framework/core/Locator.h"
#include "framework/text/ILocalizationService.h"

namespace App {

using namespace Engine;

void Heartbeat::DescribeFields(Fields<Heartbeat>& fields) {
    fields.Add<&Heartbeat::_interval>("_interval").Add<&Heartbeat::_message>("_message");
}

void Heartbeat::Start() {
    StartRoutine(Beat());
}

Routine Heartbeat::Beat() {
    for (;;) {
        // Waiting comes first, so beat 1 is logged one interval after the routine starts. The
        // interval is read again on each pass, so a changed value applies from the next wait.
        co_await Seconds{_interval};
        ++_beats;
        Log::Info("[Sample] {} {} at frame {}", _message, _beats, Time::FrameCount());
    }
}

void Spawner::DescribeFields(Fields<Spawner>& fields) {
    fields.Add<&Spawner::_template>("_template")
        .Add<&Spawner::_parent>("_parent")
        .Add<&Spawner::_count>("_count")
        .Add<&Spawner::_delay>("_delay")
        .Add<&Spawner::_onDone>("_onDone");
}

void Spawner::Start() {
    StartRoutine(Spawn());
}

Routine Spawner::Spawn() {
    for (int i = 0; i < _count; ++i) {
        co_await Seconds{_delay};
        // Looked up again after every wait, because the template may have gone in the meantime. In
        // that case the routine ends here and _onDone is not invoked.
        Node* original = _template.Get();
        if (!original) co_return;
        // Without a parent the copies go under the spawner's own node.
        Node* copy = Instantiate(*original, _parent.Get() ? _parent.Get() : GetNode());
        copy->SetName(original->Name() + " (" + std::to_string(i) + ")");
        // The template is usually inactive, so the copy is switched on explicitly.
        copy->SetActive(true);
        // Copies line up along X, 1.5 units apart: indices 0, 1 and 2 land at 0, 1.5 and 3.
        copy->SetLocalPosition({static_cast<float>(i) * 1.5f, 0, 0});
        Log::Info("[Sample] spawned {}", copy->Path());
    }
    // A count of zero or less skips the loop and gets here at once, without any delay.
    _onDone.Invoke();
}

void Spin::DescribeFields(Fields<Spin>& fields) {
    fields.Add<&Spin::_degreesPerSecond>("_degreesPerSecond");
}

void Spin::DescribeMethods(Methods<Spin>& methods) {
    methods.Add<&Spin::Reverse>("Reverse");
}

void Spin::Update() {
    Vector3 angles = GetNode()->LocalEulerAngles();
    // Scaling by the frame time keeps the speed independent of the frame rate: 90 degrees a second
    // over a 0.02 second frame adds 1.8 degrees.
    angles.z += _degreesPerSecond * Time::DeltaTime();
    GetNode()->SetLocalEulerAngles(angles);
}

void ReadyReporter::DescribeFields(Fields<ReadyReporter>& fields) {
    fields.Add<&ReadyReporter::_observer>("_observer");
}

void ReadyReporter::Start() {
    _observer.AddListener<bool>(Delegate<void(const bool&)>::Bind<&ReadyReporter::OnValue>(this));
    if (!_observer.ListenerIsSet()) Log::Warning("[Sample] {} observes nothing", GetNode()->Path());
}

void ReadyReporter::OnValue(const bool& ready) {
    Log::Info("[Sample] {} reads {} = {} at frame {}", GetNode()->Path(), _observer.ObservableName(),
              ready ? "true" : "false", Time::FrameCount());
}

void PageReporter::DescribeFields(Fields<PageReporter>& fields) {
    fields.Add<&PageReporter::_observer>("_observer");
}

void PageReporter::Start() {
    _observer.AddListener<int32_t>(Delegate<void(const int32_t&)>::Bind<&PageReporter::OnValue>(this));
    if (!_observer.ListenerIsSet()) Log::Warning("[Sample] {} observes nothing", GetNode()->Path());
}

void PageReporter::OnValue(const int32_t& page) {
    Log::Info("[Sample] {} reads {} = {} at frame {}", GetNode()->Path(), _observer.ObservableName(), page,
              Time::FrameCount());
}

void GalleryLoader::DescribeFields(Fields<GalleryLoader>& fields) {
    fields.Add<&GalleryLoader::_observer>("_observer")
        .Add<&GalleryLoader::_source>("_source")
        .Add<&GalleryLoader::_spinnerSource>("_spinnerSource")
        .Add<&GalleryLoader::_parent>("_parent");
}

void GalleryLoader::Start() {
    _observer.AddListener<bool>(Delegate<void(const bool&)>::Bind<&GalleryLoader::OnReady>(this));
    if (!_observer.ListenerIsSet()) Log::Warning("[Sample] {} observes nothing", GetNode()->Path());
}

// The spinner is made at once when a load starts, so its bundle comes first.
void GalleryLoader::OnReady(const bool& ready) {
    // The observed bool may turn true more than once; the flag keeps a second load from starting.
    // It is not cleared when the manifest fails, so there is no retry.
    if (!ready || _started) return;
    _started = true;
    auto assets = Framework::Locator::Get<Framework::Assets::IAssetService>();
    // The callbacks below may run after this component is destroyed, so they capture a Ref and
    // test it before touching any member.
    Ref<GalleryLoader> self(this);
    assets->LoadManifest([self, assets](bool loaded) {
        if (!self) return;
        if (!loaded) {
            Log::Warning("[Sample] no bundle manifest; the gallery stays away");
            return;
        }
        // Nested in the manifest callback because bundles are requested only once the manifest is
        // loaded. The bundle's own result is ignored: the gallery is created either way.
        assets->LoadAssetBundleAndDependencies(self->_spinnerSource.AssetBundleName(), [self](bool) {
            if (!self) return;
            // Raised before the gallery is requested, so observers of the flag hear of it first.
            self->_bundlesReady->Set(true);
            self->CreateGallery();
        });
    });
}

void GalleryLoader::CreateGallery() {
    auto assets = Framework::Locator::Get<Framework::Assets::IAssetService>();
    // Hands the source's bundle load to the spinner service. No callback is needed here, since the
    // creation request below reports the outcome itself.
    Framework::Locator::Get<Framework::Assets::LoadingSpinnerService>()->Add(
        assets->LoadAssetBundleAndDependencies(_source.AssetBundleName(), nullptr));
    Ref<GalleryLoader> self(this);
    assets->CreateAssetAsync<Node>(
        _source,
        [self](Node* gallery) {
            if (!self) return;
            if (!gallery) {
                Log::Warning("[Sample] {} could not be created", self->_source.ToString());
                return;
            }
            Log::Info("[Sample] created {} under {}", gallery->Name(),
                      self->_parent ? self->_parent->Path() : std::string("the scene"));
        },
        _parent.Get());
}

void ClickReporter::OnPointerClick(PointerEventData&) {
    Log::Info("[Sample] clicked {}", GetNode()->Name());
}

void ClickAction::DescribeFields(Fields<ClickAction>& fields) {
    fields.Add<&ClickAction::_action>("_action");
}

void ClickAction::OnPointerClick(PointerEventData&) {
    // The command runs before the trigger fires, so listeners to "_clicked" see its immediate
    // effects. The trigger fires even when no command is set.
    if (_action.IsSet()) _action.Invoke();
    _clicked->Invoke();
}

void LanguageButton::DescribeFields(Fields<LanguageButton>& fields) {
    fields.Add<&LanguageButton::_languages>("_languages");
}

void LanguageButton::OnPointerClick(PointerEventData&) {
    using Framework::Locator;
    using Framework::Text::ILocalizationService;
    if (_languages.empty() || !Locator::Exists<ILocalizationService>()) return;
    auto localization = Locator::Get<ILocalizationService>();
    auto current = std::find(_languages.begin(), _languages.end(), localization->Language());
    // Wraps around at the end: with "en" and "es", "en" leads to "es" and "es" back to "en". A
    // current language that is not in the list also leads to the first entry.
    const std::string& next =
        current == _languages.end() || current + 1 == _languages.end() ? _languages.front() : *(current + 1);
    localization->SetLanguage(next);
    // The order matters: the language is set before its dictionary is loaded, and the texts are
    // applied last so that they read the new entries.
    localization->SetDictionaryFromResources();
    if (Locator::Exists<Framework::Assets::IAssetService>()) {
        Locator::Get<Framework::Assets::IAssetService>()->SetVariant("en", localization->Language());
    }
    if (Scene* scene = GetScene()) {
        for (LocalizedText* text : scene->FindAll<LocalizedText>(true)) text->Apply();
    }
}

void SampleVM::DescribeFields(Fields<SampleVM>&) {}

SampleVM::SampleVM() {
    AddObservable("_click", _click);
    AddObservable("_doubleClick", _doubleClick);
    AddObservable("_held", _held);
    AddObservable("_pictureTouched", _pictureTouched);
    AddObservable("_back", _back);
    AddObservable("_backHandled", _backHandled, true);
    // The action pointers are empty until AddObservable fills them, so these bindings must follow
    // the calls above.
    _click->Set(Delegate<void()>::Bind<&SampleVM::Click>(this));
    _doubleClick->Set(Delegate<void()>::Bind<&SampleVM::DoubleClick>(this));
    _held->Set(Delegate<void()>::Bind<&SampleVM::Held>(this));
    _pictureTouched->Set(Delegate<void()>::Bind<&SampleVM::PictureTouched>(this));
    _back->Set(Delegate<void()>::Bind<&SampleVM::Back>(this));
}

void SampleVM::Click() {
    Log::Info("[Sample] clicked");
}

void SampleVM::DoubleClick() {
    Log::Info("[Sample] double-clicked");
}

void SampleVM::Held() {
    Log::Info("[Sample] held");
}

void SampleVM::PictureTouched() {
    Log::Info("[Sample] picture touched");
}

void SampleVM::Back() {
    Log::Info("[Sample] back");
}

void OrbitService::Advance() {
    ++_model->Laps;
    // Laps is a plain field, so changing it notifies nobody; the change is raised by hand, after
    // the increment, so listeners read the new count.
    _model->RaiseChange();
}

void OrbitVM::OnModelChange() {
    if (auto* laps = Set<int32_t>("_laps")) laps->Set(Model()->Laps);
}

void OrbitVM::OnServiceInitialized() {
    // The lambda captures nothing and reaches the service through Service(), so the stored action
    // holds no pointer to this view model.
    if (auto* advance = SetAction("_advance")) advance->Set([] { Service()->Advance(); });
}

void Metronome::DescribeFields(Fields<Metronome>& fields) {
    fields.Add<&Metronome::_action>("_action").Add<&Metronome::_interval>("_interval");
}

void Metronome::Start() {
    StartRoutine(Beat());
}

Routine Metronome::Beat() {
    for (;;) {
        // As in Heartbeat, the first action comes one full interval after the start.
        co_await Seconds{_interval};
        _action.Invoke();
    }
}

void ShowProperties::DescribeFields(Fields<ShowProperties>& fields) {
    fields.Add<&ShowProperties::Show>("Show");
}

void ShowStatesBinder::OnProperties(ShowProperties& properties) {
    // Hiding comes before showing, so a node shared by two cases ends up visible. With cases {a,
    // b} and {b, c}, choosing the second hides a and b, then shows b and c.
    for (ShowProperties& other : _casesProperties) {
        // Cases are told apart by address, not by content.
        if (&other == &properties) continue;
        for (const Ref<Node>& node : other.Show) {
            if (node) node->SetActive(false);
        }
    }
    for (const Ref<Node>& node : properties.Show) {
        if (node) node->SetActive(true);
    }
}

void ShowStatesBinder::OnPropertiesNull() {
    // No case holds, so the nodes of all cases are hidden.
    for (ShowProperties& other : _casesProperties) {
        for (const Ref<Node>& node : other.Show) {
            if (node) node->SetActive(false);
        }
    }
}

void SampleListVM::DescribeFields(Fields<SampleListVM>& fields) {
    fields.Add<&SampleListVM::_names>("_names");
}

void SampleListVM::Awake() {
    // Done in Awake because the authored names are still empty while the constructor runs.
    _planets->Set(std::make_shared<Framework::Mvvm::List<std::string>>(_names));
}

void StackByIndex::DescribeFields(Fields<StackByIndex>& fields) {
    fields.Add<&StackByIndex::_observer>("_observer")
        .Add<&StackByIndex::_origin>("_origin")
        .Add<&StackByIndex::_step>("_step");
}

void StackByIndex::Start() {
    Connections() +=
        _observer.Connect<int32_t>(Delegate<void(const int32_t&)>::Bind<&StackByIndex::OnIndex>(this));
}

void StackByIndex::OnIndex(const int32_t& index) {
    // With a zero origin and the default step of (0, -60), index 2 is placed at (0, -120).
    if (auto* rect = GetNode()->GetComponent<RectTransform>())
        rect->SetAnchoredPosition(_origin + _step * static_cast<float>(index));
}

void SampleAutoScroll::DescribeFields(Fields<SampleAutoScroll>& fields) {
    fields.Add<&SampleAutoScroll::_scrollRect>("_scrollRect").Add<&SampleAutoScroll::_speed>("_speed");
}

void SampleAutoScroll::Update() {
    ScrollRect* scroll = _scrollRect.Get();
    if (!scroll) return;
    float position = scroll->VerticalNormalizedPosition() + _direction * _speed * Time::DeltaTime();
    // Turns round on reaching either end, and the clamp below keeps the stored position in range.
    // Moving down by 0.002 from 0.001 gives -0.001: the direction flips, 0 is stored, and the next
    // frame climbs.
    if (position <= 0 || position >= 1) _direction = -_direction;
    scroll->SetVerticalNormalizedPosition(std::clamp(position, 0.0f, 1.0f));
}

void RegisterSampleTypes() {
    RegisterComponent<Heartbeat>();
    RegisterComponent<Spawner>();
    RegisterComponent<Spin>();
    RegisterComponent<ClickReporter>();
    RegisterComponent<ClickAction>();
    RegisterComponent<LocalizedText>();
    RegisterComponent<LanguageButton>();
    RegisterComponent<SampleVM>();
    RegisterComponent<ReadyReporter>();
    RegisterComponent<PageReporter>();
    RegisterComponent<GalleryLoader>();
    // A plain record rather than a component, hence the different registration call.
    RegisterSerializable<ShowProperties>();
    RegisterComponent<OrbitVM>();
    RegisterComponent<Metronome>();
    RegisterComponent<OrbitLabel>();
    RegisterComponent<ShowStatesBinder>();
    RegisterComponent<SampleListVM>();
    RegisterComponent<SampleEntryVM>();
    RegisterComponent<SampleLabel>();
    RegisterComponent<StackByIndex>();
    RegisterComponent<SampleAutoScroll>();
}

}  // namespace App
