/*
 * Tests view models that take their model from a service found through the Locator. Such a view
 * model runs its hooks once without a service, so that its names are published, and again when it
 * starts and has obtained the service. From then on a command invokes a service method, the
 * service changes its model and raises the change, and OnModelChange copies the new values into
 * the observables. The hooks rely on the lookup methods returning null while the model or service
 * is absent, so each result is tested before use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/Scene.h"
#include "framework/core/Locator.h"
#include "framework/mvvm/ObservableModel.h"
#include "framework/mvvm/ViewModelService.h"

namespace {

using namespace Framework;
using namespace Framework::Mvvm;

class RateModel : public ObservableModel {
    ENGINE_TYPE(RateModel, ObservableModel)
public:
    int TimesRated = 0;
};

class RateService : public ModelService<RateModel> {
    ENGINE_TYPE(RateService, ModelService<RateModel>)
public:
    // The count is raised before the announcement because listeners read the model during
    // RaiseChange; the reverse order would publish the previous count.
    void Rate() {
        ++_model->TimesRated;
        _model->RaiseChange();
    }
};

// Rate is pure virtual, so this type cannot be constructed on demand; it can only be found if an
// implementation has been registered.
class AbstractRateService : public Engine::SharedObject, public IModelService<RateModel> {
public:
    virtual void Rate() = 0;
};

using RateVMBase = ViewModelService<RateModel, RateService>;

class RateVM : public RateVMBase {
    ENGINE_TYPE(RateVM, RateVMBase)
public:
    int changes = 0;
    int initializations = 0;

protected:
    // Also runs while there is no model, to publish the names. Set, SetTrigger and SetList return
    // null then, which keeps the Model() dereferences inside the branches from being reached.
    void OnModelChange() override {
        ++changes;
        if (auto* rated = Set<int32_t>("TimesRated")) rated->Set(Model()->TimesRated);
        if (auto* changed = SetTrigger("_changed")) changed->Invoke();
        if (auto* history = SetList<int32_t>("_history")) {
            // Each change builds a new one-element list, so the history holds just the latest
            // count and a list handed out earlier is not altered.
            history->Set(std::make_shared<List<int32_t>>(List<int32_t>{Model()->TimesRated}));
        }
    }
    // SetAction depends on the service, not on the model. Without a service it publishes the name
    // but returns null, so no handler is installed.
    void OnServiceInitialized() override {
        ++initializations;
        // The handlers capture nothing and ask for the service when they are invoked, so they do
        // not hold a pointer to this view model.
        if (auto* rate = SetAction("Rate")) rate->Set([] { Service()->Rate(); });
        if (auto* rateTimes = SetAction<int32_t>("RateTimes")) {
            rateTimes->Set([](const int32_t& times) {
                for (int i = 0; i < times; ++i) Service()->Rate();
            });
        }
    }
};

using AbstractVMBase = ViewModelService<RateModel, AbstractRateService>;
class AbstractServiceVM : public AbstractVMBase {
    ENGINE_TYPE(AbstractServiceVM, AbstractVMBase)
public:
    // Lets a test run the start step directly and catch its exception, without going through a
    // scene frame.
    void StartNow() { Start(); }

protected:
    void OnModelChange() override {}
    void OnServiceInitialized() override {}
};

class ViewModelServiceTest : public testing::Test {
protected:
    void SetUp() override { ResetServices(); }
    void TearDown() override { ResetServices(); }
    // Located services are shared beyond one fixture, so they are reset both before and after each
    // test to keep counts and registrations from carrying over.
    static void ResetServices() {
        Locator::Reset<RateService>();
        Locator::Reset<AbstractRateService>();
    }

    // Does not run a frame: the view model starts only when the calling test runs one, which
    // leaves room to act before that.
    RateVM* AddRateVM() {
        auto node = std::make_unique<Engine::Node>("Rate");
        auto* viewModel = node->AddComponent<RateVM>();
        scene.Attach(std::move(node));
        return viewModel;
    }

    Engine::Scene scene;
};

TEST_F(ViewModelServiceTest, BeforeAnyServiceExistsItPublishesEveryNameAndSetsNoValue) {
    RateVM viewModel;
    ASSERT_TRUE(viewModel.Observables());
    for (const char* name : {"_model", "TimesRated", "_changed", "_history", "Rate", "RateTimes"}) {
        EXPECT_TRUE(viewModel.Observables()->contains(name)) << name;
    }
    EXPECT_EQ(viewModel.changes, 1);
    EXPECT_EQ(viewModel.initializations, 1);
    // Publishing the names must not create the service as a side effect.
    EXPECT_FALSE(Locator::Exists<RateService>());
    auto* rate = dynamic_cast<ObservableAction<>*>(viewModel.Observables()->at("Rate").get());
    ASSERT_NE(rate, nullptr);
    EXPECT_FALSE(rate->Value());  // no service: no handler installed
}

TEST_F(ViewModelServiceTest, AfterItStartsTheValuesComeFromTheServicesModel) {
    RateVM* viewModel = AddRateVM();
    scene.Frame();
    ASSERT_TRUE(Locator::Exists<RateService>());
    auto service = Locator::Get<RateService>();
    EXPECT_EQ(viewModel->Model(), service->Model());
    // The first initialization published the names without a service; the second, in the start
    // step, installed the handlers.
    EXPECT_EQ(viewModel->initializations, 2);

    int changedFired = 0;
    auto* changed = dynamic_cast<ObservableTrigger*>(viewModel->Observables()->at("_changed").get());
    changed->AddListener(Observable<bool>::Listener([&](const bool&) { ++changedFired; }));

    // The handler calls Rate on the service, which sets the count to 1 and raises the change;
    // OnModelChange then writes 1 to TimesRated and fires _changed once, all before Invoke
    // returns.
    viewModel->Observables()->at("Rate")->Invoke();
    auto* rated = dynamic_cast<Observable<int32_t>*>(viewModel->Observables()->at("TimesRated").get());
    EXPECT_EQ(rated->Value(), 1);
    EXPECT_EQ(changedFired, 1);

    auto* rateTimes =
        dynamic_cast<ObservableAction<int32_t>*>(viewModel->Observables()->at("RateTimes").get());
    // The argument is stored first and used by the following Invoke. Two more ratings on top of
    // the one above give 3.
    rateTimes->SetParamValue(Engine::Variant(2));
    rateTimes->Invoke();
    EXPECT_EQ(rated->Value(), 3);
    auto* history = dynamic_cast<ObservableList<int32_t>*>(viewModel->Observables()->at("_history").get());
    EXPECT_EQ(history->Value()->Items, std::vector<int32_t>{3});
}

TEST_F(ViewModelServiceTest, ARegisteredServiceIsUsedAsItIs) {
    auto registered = std::make_shared<RateService>();
    // Set before the view model exists and without RaiseChange, so the 5 can only be read as the
    // initial value at the start.
    registered->Model()->TimesRated = 5;
    Locator::Register<RateService>(registered);
    RateVM* viewModel = AddRateVM();
    scene.Frame();
    EXPECT_EQ(viewModel->Model(), registered->Model());
    EXPECT_EQ(viewModel->Set<int32_t>("TimesRated")->Value(), 5);
}

TEST_F(ViewModelServiceTest, CommandsAreReturnedWithoutAModelOnceTheServiceExists) {
    Locator::Register<RateService>(std::make_shared<RateService>());
    RateVM viewModel;
    // The service is registered but this view model has not started, so it has no model yet.
    // Commands need only the service and are returned; value, trigger and list lookups need the
    // model and give null.
    EXPECT_EQ(viewModel.Model(), nullptr);
    EXPECT_NE(viewModel.SetAction("Rate"), nullptr);
    EXPECT_TRUE(viewModel.SetAction("Rate")->Value());  // installed during construction
    EXPECT_EQ(viewModel.Set<int32_t>("TimesRated"), nullptr);
    EXPECT_EQ(viewModel.SetTrigger("_changed"), nullptr);
    EXPECT_EQ(viewModel.SetList<int32_t>("_history"), nullptr);
}

TEST_F(ViewModelServiceTest, ANameHoldingAnotherKindYieldsNone) {
    RateVM* viewModel = AddRateVM();
    scene.Frame();
    ASSERT_NE(viewModel->Model(), nullptr);
    EXPECT_NE(viewModel->Set<int32_t>("TimesRated"), nullptr);
    EXPECT_EQ(viewModel->Set<float>("TimesRated"), nullptr);
    // A trigger takes Observable<bool> listeners, yet it is still a kind of its own for lookups
    // and is not handed out as a plain bool.
    EXPECT_EQ(viewModel->Set<bool>("_changed"), nullptr);  // a trigger
    EXPECT_EQ(viewModel->SetTrigger("TimesRated"), nullptr);
    EXPECT_EQ(viewModel->SetList<float>("_history"), nullptr);
    // The parameter type is part of an action's kind, so an action without parameters does not
    // match.
    EXPECT_EQ(viewModel->SetAction<int32_t>("Rate"), nullptr);
    // The name keeps its first observable.
    EXPECT_NE(dynamic_cast<Observable<int32_t>*>(viewModel->Observables()->at("TimesRated").get()), nullptr);
}

TEST_F(ViewModelServiceTest, ANewNameIsPublishedWithTheDefaultValue) {
    RateVM* viewModel = AddRateVM();
    scene.Frame();
    Observable<std::string>* title = viewModel->Set<std::string>("_title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Value(), "");
    // The returned pointer is the published entry itself, and asking again gives the same object
    // and not a new one.
    EXPECT_EQ(viewModel->Observables()->at("_title").get(), title);
    EXPECT_EQ(viewModel->Set<std::string>("_title"), title);
}

TEST_F(ViewModelServiceTest, AnEntryPublishedAgainOrANewTableIsFoundOnTheNextLookup) {
    RateVM* viewModel = AddRateVM();
    scene.Frame();
    Observable<int32_t>* first = viewModel->Set<int32_t>("TimesRated");
    ASSERT_NE(first, nullptr);
    auto replacement = std::make_shared<Observable<int32_t>>(8);
    // Replaces the entry behind the view model's back. A lookup that kept using the earlier
    // pointer would still return first.
    IHasObservablesExtension::AddObservableToDictionary(*viewModel, "TimesRated", replacement);
    EXPECT_EQ(viewModel->Set<int32_t>("TimesRated"), replacement.get());

    // The same name built anew each time, in another buffer.
    std::string name = std::string("Times") + "Rated";
    EXPECT_EQ(viewModel->Set<int32_t>(name), replacement.get());

    auto table = std::make_shared<ObservableTable>();
    // The new table is empty, so the next lookup has to create the entry again and put it in this
    // table, not in the old one.
    viewModel->SetObservables(table);
    Observable<int32_t>* fresh = viewModel->Set<int32_t>("TimesRated");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, replacement.get());
    EXPECT_EQ(table->at("TimesRated").get(), fresh);
}

TEST_F(ViewModelServiceTest, AnAbstractServiceNobodyRegisteredFailsInTheStartStep) {
    // Construction succeeds without the service; only the start step needs an instance and throws,
    // leaving the model null.
    AbstractServiceVM viewModel;
    EXPECT_THROW(viewModel.StartNow(), Engine::TypeError);
    EXPECT_EQ(viewModel.Model(), nullptr);
}

}  // namespace
