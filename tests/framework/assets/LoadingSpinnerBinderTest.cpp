/*
 * Exercises the binder that puts a spinner on screen while the shared loading service has a
 * running operation, and takes it away once that operation finishes or is cancelled. The fixture
 * gets a new service from the locator, tests add operations to it, and frames are stepped so that
 * the binder can react. Whether the spinner's own bundle was cached beforehand decides if a
 * spinner can be made at all, so the order of caching, adding and stepping matters in these tests.
 */
#include <gtest/gtest.h>

#include "AssetBindersTestSupport.h"
#include "engine/scene/Time.h"
#include "framework/assets/LoadingSpinner.h"
#include "framework/assets/LoadingSpinnerBinder.h"

namespace AssetBinderTests {
namespace {

using namespace Framework::Assets;
using AssetServiceTests::GALLERY;
using AssetServiceTests::GALLERY_PATH;

class LoadingSpinnerBinderTest : public BinderServiceTest {
protected:
    LoadingSpinnerBinderTest() {
        // Resetting before Get keeps operations added by an earlier test out of this one; the
        // destructor resets again for whatever runs next.
        Framework::Locator::Reset<LoadingSpinnerService>();
        spinners = Framework::Locator::Get<LoadingSpinnerService>();
    }
    ~LoadingSpinnerBinderTest() override { Framework::Locator::Reset<LoadingSpinnerService>(); }

    LoadingSpinnerBinder* Binder() {
        auto* binder = RectNode("Spinners")->AddComponent<LoadingSpinnerBinder>();
        binder->_assetSource = AssetSource("Spinner.prefab", SPINNER);
        return binder;
    }
    void CacheSpinner() { ASSERT_TRUE(LoadBundle(SPINNER)->Loaded()) << Warnings(); }
    int SpinnerWarnings() const {
        int count = 0;
        // The comparison adds 1 for a warning that names the spinner's bundle and 0 for others, so
        // unrelated warnings do not disturb the count.
        for (const std::string& text : warnings) count += text.find(SPINNER) != std::string::npos;
        return count;
    }

    std::shared_ptr<LoadingSpinnerService> spinners;
};

TEST_F(LoadingSpinnerBinderTest, TheSpinnerIsShownWhileABundleLoadRunsAndRemovedOnceItIsDone) {
    CacheSpinner();
    LoadingSpinnerBinder* binder = Binder();
    Frame();
    EXPECT_EQ(binder->Spinner(), nullptr) << "nothing is loading";
    bool loaded = false;
    spinners->Add(service->LoadAssetBundleAndDependencies(GALLERY, [&](bool ok) { loaded = ok; }));
    Frame();
    ASSERT_NE(binder->Spinner(), nullptr);
    EXPECT_EQ(binder->Spinner()->GetNode()->Parent(), binder->GetNode());
    // Held as a Ref because it turns false when the node is destroyed, which a raw pointer could
    // not show.
    Engine::Ref<Engine::Node> shown = binder->Spinner()->GetNode();
    RunUntil([&] { return loaded; });
    Frame();
    Frame();
    EXPECT_EQ(binder->Spinner(), nullptr);
    EXPECT_FALSE(shown) << "the spinner's node is destroyed";
}

TEST_F(LoadingSpinnerBinderTest, CancellingRemovesTheSpinnerAndTheLoadsListenerIsNeverCalled) {
    CacheSpinner();
    LoadingSpinnerBinder* binder = Binder();
    int told = 0;
    // The stall keeps the load unfinished, so the cancel below reaches an operation that is still
    // running.
    server.SetFault(GALLERY_PATH, Tools::ContentFault::Stall);
    auto operation = service->LoadAssetBundleAndDependencies(GALLERY, [&](bool) { ++told; });
    spinners->Add(operation);
    Frame();
    Frame();
    ASSERT_NE(binder->Spinner(), nullptr);
    Framework::Mvvm::Observer cancel(binder->Spinner(), "_cancel");
    cancel.Invoke();
    // Checked before the next frame: cancelling marks the operation done at once, while the
    // spinner is given two frames to go.
    EXPECT_TRUE(operation->IsDone);
    Frame();
    Frame();
    EXPECT_EQ(binder->Spinner(), nullptr);
    server.ClearFaults();
    // With the fault cleared, these frames give the load a chance to finish, so a late call to the
    // listener would show up in the count.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(told, 0);
}

TEST_F(LoadingSpinnerBinderTest, ASpinnerThatCannotBeMadeIsTriedAgainOnlyWhenAnotherLoadIsAdded) {
    LoadingSpinnerBinder* binder = Binder();  // its bundle is not cached
    // This operation is not completed, so a spinner stays wanted for the rest of the test.
    auto first = std::make_shared<AsyncSuccessCallback>();
    spinners->Add(first);
    // Ten frames with one failing load must give one warning, not ten: a failure is not retried on
    // every frame.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(binder->Spinner(), nullptr);
    EXPECT_EQ(SpinnerWarnings(), 1) << Warnings();
    spinners->Add(std::make_shared<AsyncSuccessCallback>());
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(SpinnerWarnings(), 2) << "one more try for the new load";
    CacheSpinner();
    spinners->Add(std::make_shared<AsyncSuccessCallback>());
    Frame();
    EXPECT_NE(binder->Spinner(), nullptr) << "shown once the bundle is there";
}

TEST_F(LoadingSpinnerBinderTest, TheSpinnerCountsWholeSecondsOfRealTime) {
    CacheSpinner();
    LoadingSpinnerBinder* binder = Binder();
    spinners->Add(std::make_shared<AsyncSuccessCallback>());
    Frame();
    ASSERT_NE(binder->Spinner(), nullptr);
    Framework::Mvvm::Observer elapsed(binder->Spinner(), "_elapsedSeconds");
    Frame();
    EXPECT_EQ(elapsed.GetValue<int32_t>(), 0);
    float scale = Engine::Time::TimeScale();
    Engine::Time::SetTimeScale(0);
    // skip
    double start = Engine::Time::RealtimeSinceStartup();
    while (Engine::Time::RealtimeSinceStartup() - start < 1.1) Frame();
    Frame();
    EXPECT_GE(elapsed.GetValue<int32_t>(), 1) << "a stopped game clock still counts";
    EXPECT_LE(elapsed.GetValue<int32_t>(), 2);
    // The time scale is global state, so it is put back for later tests. The checks above are
    // EXPECTs, which let the test run on to this line even when they fail.
    Engine::Time::SetTimeScale(scale);
}

}  // namespace
}  // namespace AssetBinderTests
