/*
 * Drives AssetService through its public calls, from fetching the manifest to unloading, and uses
 * the server's request counts to tell where each bundle came from. A typical test makes a service
 * with the manifest loaded, asks for something with a callback that sets a flag, and runs frames
 * until the flag is set. Finished loaders sit in the service's cache under the lower-cased name
 * asked for, and CreateAsset and CreateAssetAsync make nodes, components and sprites out of those
 * cached bundles. Settings and content are changed before the service is made, because it takes up
 * both at its start. Checks made without a frame in between show that an answer came inside the
 * call itself.
 */
#include <gtest/gtest.h>

#include "AssetServiceTestSupport.h"
#include "engine/bundles/TextAsset.h"
#include "engine/render/Sprite.h"
#include "engine/serialize/SceneTemplate.h"
#include "engine/ui/Image.h"
#include "framework/assets/AssetService.h"
#include "framework/assets/UnloadedAllCachedAssetBundles.h"
#include "framework/core/DomainEvents.h"

namespace AssetServiceTests {
namespace {

TEST_F(AssetServiceTest, TheManifestComesFromTheServerWithoutAVersionQueryAndIsKept) {
    AssetService& assets = ServiceWithManifest();
    EXPECT_EQ(server.RequestCount(MANIFEST_PATH), 1);
    ASSERT_TRUE(assets.Manifest());
    EXPECT_EQ(assets.Manifest()->GetAllDependencies(GALLERY), std::vector<std::string>{"shared/pictures"});
    // No frame runs between this call and the check, so the callback has to be called inside
    // LoadManifest.
    bool again = false;
    assets.LoadManifest([&](bool ok) { again = ok; });
    EXPECT_TRUE(again) << "a held manifest answers at once";
    EXPECT_EQ(server.RequestCount(MANIFEST_PATH), 1);
    EXPECT_TRUE(assets.CachedAssets().empty()) << "the manifest bundle is not cached";
}

TEST_F(AssetServiceTest, AManifestThatCannotBeFetchedIsReportedWithItsUrl) {
    server.SetFault(MANIFEST_PATH, Tools::ContentFault::NotFound);
    // ServiceWithManifest would not do here: it waits for a manifest that is held, which never
    // happens, and would time out after five seconds.
    AssetService& assets = NewService();
    // The result starts as true so that only a callback reporting failure can make it false.
    bool called = false, result = true;
    assets.LoadManifest([&](bool ok) {
        called = true;
        result = ok;
    });
    RunUntil([&] { return called; });
    EXPECT_FALSE(result);
    EXPECT_FALSE(assets.IsManifestLoaded());
    EXPECT_TRUE(Warned("[Assets] HTTP/1.1 404 Not Found - " + server.Url(MANIFEST_PATH))) << Warnings();
}

TEST_F(AssetServiceTest, ABundleNamedWithCapitalsIsCachedUnderTheLowerCasedName) {
    ServiceWithManifest();
    auto loader = LoadBundle("Samples/Gallery");
    ASSERT_TRUE(loader && loader->Loaded()) << Warnings();
    ASSERT_EQ(service->CachedAssets().size(), 1u);
    EXPECT_EQ(service->CachedAssets().begin()->first, "samples/gallery");
    for (const char* form : {"samples/gallery", "SAMPLES/GALLERY", "Samples/gallery"}) {
        EXPECT_TRUE(service->IsAssetCached(form)) << form;
    }
    // A cached name answers before the call returns, without a request.
    bool called = false;
    // The flag becomes true only if the callback gets the very loader returned above; no frame
    // runs before it is checked.
    service->LoadAssetBundle("SAMPLES/gallery",
                             [&](IAssetLoader* cached) { called = cached == loader.get(); });
    EXPECT_TRUE(called);
    // The path is in lower case, so this also shows that "Samples/Gallery" was lower-cased before
    // it was requested.
    EXPECT_EQ(server.RequestCount(GALLERY_PATH), 1);
}

TEST_F(AssetServiceTest, TwoRequestsInOneFrameShareOneDownloadAndTheCacheIsFirst) {
    ServiceWithManifest();
    std::vector<std::string> journal;
    // Looks at the cache from inside the callback: the loader must be stored before callbacks run,
    // so that a callback can already use the bundle by name.
    auto first = service->LoadAssetBundle(GALLERY, [&](IAssetLoader*) {
        journal.push_back(std::string("first cached=") + (service->IsAssetCached(GALLERY) ? "yes" : "no"));
    });
    // The different capitals must still find the pending load, which gains a second callback
    // instead of starting a second download.
    auto second =
        service->LoadAssetBundle("Samples/Gallery", [&](IAssetLoader*) { journal.push_back("second"); });
    EXPECT_EQ(first, second);
    EXPECT_EQ(service->DownloadingCount(), 1u);
    RunUntil([&] { return journal.size() == 2; });
    // Extra frames give a callback that is wrongly run twice the chance to lengthen the journal.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"first cached=yes", "second"}));
    EXPECT_EQ(server.RequestCount(GALLERY_PATH), 1);
}

TEST_F(AssetServiceTest, VariantsResolveOnlyTwoPieceNamesWhoseSecondPieceIsAKey) {
    AssetService& assets = NewService();
    EXPECT_EQ(assets.ResolveVariant("samples/greeting.en"), "samples/greeting.en") << "no variant set";
    // The first argument is the key looked for in names, the second the value put in its place. No
    // manifest is loaded in this test, so resolving a name does not depend on one.
    assets.SetVariant("en", "es");
    struct Case {
        const char* name;
        const char* fetched;
    };
    // Splitting at the dots decides: "samples/greeting.en" has two pieces and the second is the
    // key, so it becomes "samples/greeting.es". One piece, three pieces ("a.b.en") or a second
    // piece that is not the key leave the name as it is, and "EN" shows that the key is compared
    // with its case.
    for (const Case& test : std::vector<Case>{{"samples/greeting.en", "samples/greeting.es"},
                                              {"samples/greeting", "samples/greeting"},
                                              {"a.b.en", "a.b.en"},
                                              {"samples/greeting.fr", "samples/greeting.fr"},
                                              {"samples/greeting.EN", "samples/greeting.EN"}}) {
        EXPECT_EQ(assets.ResolveVariant(test.name), test.fetched) << test.name;
    }
}

TEST_F(AssetServiceTest, AVariantIsFetchedUnderItsValueAndFallsBackWhenTheManifestLacksIt) {
    ServiceWithManifest();
    service->SetVariant("en", "es");
    auto greeting = LoadBundle("samples/greeting.en");
    ASSERT_TRUE(greeting && greeting->Loaded()) << Warnings();
    auto* text =
        static_cast<Engine::Bundle*>(greeting->GetAsset())->LoadAsset<Engine::TextAsset>("greeting.txt");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "Hola");
    // The content is Spanish but the cache key stays English, so callers and templates can go on
    // using the one name they know.
    EXPECT_TRUE(service->IsAssetCached("samples/greeting.en")) << "cached under the name asked for";
    EXPECT_EQ(server.RequestCount(BundlePath("samples/greeting.en")), 0);

    // The manifest lists no "samples/farewell.es", so the choice is made from the manifest: the
    // Spanish path is not even tried before the English one is fetched.
    auto farewell = LoadBundle("samples/farewell.en");
    ASSERT_TRUE(farewell && farewell->Loaded()) << Warnings();
    EXPECT_EQ(server.RequestCount(BundlePath("samples/farewell.es")), 0);
    EXPECT_EQ(server.RequestCount(BundlePath("samples/farewell.en")), 1);
}

// A template names the English variant of a bundle it depends on; with a
// language chosen it gets that language's bundle, fetched in place of the
// English one, or the English one when the manifest has no such variant.
TEST_F(AssetServiceTest, ATemplateNamingTheEnglishVariantGetsTheVariantFetched) {
    // The two flags differ in width, 2 against 4 pixels, so the texture's width tells which of
    // them the card received.
    tree.Add("samples/flag.en", {{"flag.png", Png(2, 2)}}, {});
    tree.Add("samples/flag.es", {{"flag.png", Png(4, 4)}}, {});
    // The English name appears twice, in the sprite reference and in the dependency list; both
    // have to lead to the variant that was fetched.
    tree.Add("samples/card",
             {{"Card.prefab", Bytes(R"({"format": 1, "root": {"name": "Card", "components": [{"type": "Image",
                  "fields": {"_sprite": {"asset": "samples/flag.en:flag.png"}}}]}})")}},
             {"samples/flag.en"});
    tree.WriteManifest();
    struct Case {
        const char* language;  // none: no variant set
        int width;
        int englishRequests;
        int spanishRequests;
    };
    // With "es" the flag is 4 wide and only the Spanish path is requested. With "fr" the manifest
    // has no "samples/flag.fr", so the row expects the same as "en": width 2 and one English
    // request.
    const Case cases[] = {{nullptr, 2, 1, 0}, {"en", 2, 1, 0}, {"es", 4, 0, 1}, {"fr", 2, 1, 0}};
    for (const Case& test : cases) {
        const std::string label = test.language ? test.language : "no variant";
        server.ResetCounts();
        std::error_code ignored;
        // The device cache outlives the service, so without this the "en" row would find the flag
        // stored by the row before it and count no request.
        fs::remove_all(folder / "cache", ignored);
        ServiceWithManifest();
        if (test.language) service->SetVariant("en", test.language);
        Engine::Node* card = nullptr;
        bool called = false;
        service->CreateAssetAsync<Engine::Node>(
            AssetSource("Card.prefab", "samples/card"),
            [&](Engine::Node* made) {
                called = true;
                card = made;
            },
            nullptr);
        RunUntil([&] { return called; });
        ASSERT_TRUE(card) << label << "\n" << Warnings();
        const Engine::Sprite* flag = card->GetComponent<Engine::Image>()->GetSprite();
        ASSERT_TRUE(flag) << label;
        EXPECT_EQ(flag->GetTexture()->Width(), test.width) << label;
        EXPECT_EQ(server.RequestCount(BundlePath("samples/flag.en")), test.englishRequests) << label;
        EXPECT_EQ(server.RequestCount(BundlePath("samples/flag.es")), test.spanishRequests) << label;
        EXPECT_TRUE(service->IsAssetCached("samples/flag.en"))
            << label << ": cached under the name asked for";

        // Unloaded, the variant no longer resolves the English name.
        service->UnloadCachedAssetBundle("samples/flag.en");
        // The card is unloaded as well, so that its template is read anew and not taken from a
        // bundle whose sprite reference was already resolved.
        service->UnloadCachedAssetBundle("samples/card");
        bool again = false;
        // LoadAssetBundle fetches the card alone, without its dependencies, which leaves the flag
        // out of the cache.
        auto loading = service->LoadAssetBundle("samples/card", [&](IAssetLoader*) { again = true; });
        RunUntil([&] { return again; });
        auto* bundle = static_cast<Engine::Bundle*>(loading->GetAsset());
        ASSERT_TRUE(bundle) << label;
        std::string error;
        // A reference that cannot be resolved fails the whole template: the result is null and the
        // error names the missing asset.
        EXPECT_EQ(bundle->LoadAsset<Engine::SceneTemplate>("Card.prefab", &error), nullptr) << label;
        EXPECT_NE(error.find("samples/flag.en:flag.png"), std::string::npos) << error;
        warnings.clear();
    }
}

// Where a bundle comes from: the package or the server.
TEST_F(AssetServiceTest, TheSourceFollowsThePackageListAndAllInStreamingAssets) {
    struct Case {
        const char* label;
        bool allInPackage;
        std::vector<std::string> inPackage;
        int galleryRequests;
        int manifestRequests;
    };
    // Each source is decided per name: listing the gallery, with capitals here, saves its request
    // but not the manifest's, and listing the manifest does the reverse. The all-in-package row
    // needs no list.
    const std::vector<Case> cases = {
        {"server", false, {}, 1, 1},
        {"listed bundle", false, {"Samples/Gallery"}, 0, 1},
        {"listed manifest", false, {"AssetBundleManifest"}, 1, 0},
        {"all in the package", true, {}, 0, 0},
    };
    for (const Case& test : cases) {
        server.ResetCounts();
        std::error_code ignored;
        // A copy left on the device by the first row would turn the one gallery request expected
        // in the third row into none.
        fs::remove_all(folder / "cache", ignored);
        settings._allInStreamingAssets = test.allInPackage;
        settings._assetBundlesInStreamingAssets = test.inPackage;
        // Made after the settings are changed, as a service made earlier would not be sure to
        // follow them.
        ServiceWithManifest();
        auto loader = LoadBundle(GALLERY);
        EXPECT_TRUE(loader && loader->Loaded()) << test.label << "\n" << Warnings();
        EXPECT_EQ(server.RequestCount(GALLERY_PATH), test.galleryRequests) << test.label;
        EXPECT_EQ(server.RequestCount(MANIFEST_PATH), test.manifestRequests) << test.label;
    }
}

TEST_F(AssetServiceTest, DependenciesLoadFirstAndAFullyCachedListSucceedsBeforeItReturns) {
    ServiceWithManifest();
    bool finished = false, result = false;
    auto operation = service->LoadAssetBundleAndDependencies(GALLERY, [&](bool ok) {
        finished = true;
        result = ok;
    });
    RunUntil([&] { return operation->IsDone; });
    EXPECT_TRUE(finished && result) << Warnings();
    EXPECT_TRUE(service->IsAssetCached("shared/pictures"));

    bool again = false;
    // Both bundles are cached by now, so the operation comes back already done and its callback
    // has run.
    auto cached = service->LoadAssetBundleAndDependencies(GALLERY, [&](bool ok) { again = ok; });
    EXPECT_TRUE(cached->IsDone && cached->IsSuccess && again);

    // Kept only to compare identity later; the cache owns the loader.
    IAssetLoader* dependency = service->CachedAssets().at("shared/pictures").get();
    service->UnloadCachedAssetBundle(GALLERY);
    EXPECT_FALSE(service->IsAssetCached(GALLERY));
    // Only the gallery is missing now. A null callback is accepted, and the outcome is read from
    // the operation.
    auto onlyBundle = service->LoadAssetBundleAndDependencies(GALLERY, nullptr);
    EXPECT_EQ(service->DownloadingCount(), 0u) << "served from the device cache at once";
    RunUntil([&] { return onlyBundle->IsDone; });
    EXPECT_TRUE(onlyBundle->IsSuccess);
    EXPECT_EQ(service->CachedAssets().at("shared/pictures").get(), dependency)
        << "the dependency was not reloaded";
    // Counted over the whole test, so the second and third list loads added no request for the
    // dependency.
    EXPECT_EQ(server.RequestCount(BundlePath("shared/pictures")), 1);
}

TEST_F(AssetServiceTest, OneFailingDependencyFailsTheListAtOnce) {
    ServiceWithManifest();
    // The pair of faults fixes the order: the dependency gives no answer for about a second while
    // the gallery's 404 comes at once, so the failure arrives with one load still open.
    server.SetFault(BundlePath("shared/pictures"), Tools::ContentFault::Stall);
    server.SetFault(GALLERY_PATH, Tools::ContentFault::NotFound);
    bool result = true;
    auto operation = service->LoadAssetBundleAndDependencies(GALLERY, [&](bool ok) { result = ok; });
    RunUntil([&] { return operation->IsDone; });
    EXPECT_FALSE(result);
    // Failing the list does not cancel its other loads; this one stays counted as downloading.
    EXPECT_EQ(service->DownloadingCount(), 1u) << "the stalled dependency is still loading";
}

TEST_F(AssetServiceTest, CreateAssetGivesTheTemplateItselfWithoutAParentAndACopyWithOne) {
    ServiceWithManifest();
    auto operation = service->LoadAssetBundleAndDependencies(GALLERY, nullptr);
    RunUntil([&] { return operation->IsDone; });
    AssetSource source("Gallery.prefab", "Samples/Gallery");
    Engine::Node* prototype = service->CreateAsset<Engine::Node>(source, nullptr);
    ASSERT_TRUE(prototype) << Warnings();
    EXPECT_EQ(prototype->Name(), "Gallery.prefab");
    EXPECT_EQ(prototype->GetScene(), nullptr) << "the template, not a copy";

    Engine::Node* parent = scene.CreateNode("Canvas");
    // Asking for a component type copies the template below the parent and returns that component
    // of the copy, here the Image on the template's root node.
    auto* image = service->CreateAsset<Engine::Image>(source, parent);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetNode()->Parent(), parent);
    // The sprite lives in shared/pictures, so it is found only because the dependency was loaded
    // beforehand.
    ASSERT_TRUE(image->GetSprite()) << "the reference into the dependency resolved";

    // Two ways to get null: here the bundle is cached but holds no such asset.
    EXPECT_EQ(service->CreateAsset<Engine::Node>(AssetSource("Missing.prefab", GALLERY), parent), nullptr);
    EXPECT_TRUE(Warned("[Assets] Loading Asset Failed: "));
    // Here the bundle is not cached at all; CreateAsset does not fetch it, and the warning points
    // to CreateAssetAsync.
    EXPECT_EQ(service->CreateAsset<Engine::Node>(AssetSource("Gallery.prefab", "samples/none"), parent),
              nullptr);
    EXPECT_TRUE(
        Warned("[Assets] AssetBundle Key Not Found (Maybe you need to use CreateAssetAsync?): samples/none"));
}

TEST_F(AssetServiceTest, CreateAssetAsyncLoadsTheBundlesAndCallsBackWithTheAsset) {
    ServiceWithManifest();
    Engine::Sprite* sprite = nullptr;
    bool spriteCalled = false;
    // Nothing is cached yet, so the call has to load the gallery before it can make the sprite.
    // The picture is 2 pixels wide, which the check below relies on.
    service->CreateAssetAsync<Engine::Sprite>(
        AssetSource("thumb.png", GALLERY),
        [&](Engine::Sprite* made) {
            spriteCalled = true;
            sprite = made;
        },
        nullptr);
    RunUntil([&] { return spriteCalled; });
    ASSERT_TRUE(sprite) << Warnings();
    EXPECT_EQ(sprite->GetTexture()->Width(), 2);

    Engine::Node* node = nullptr;
    bool nodeCalled = false;
    service->CreateAssetAsync<Engine::Node>(
        AssetSource("Gallery.prefab", GALLERY),
        [&](Engine::Node* made) {
            nodeCalled = true;
            node = made;
        },
        nullptr);
    RunUntil([&] { return nodeCalled; });
    ASSERT_TRUE(node);
    // Without a parent the asynchronous call puts a copy at the root of the host's scene, whereas
    // CreateAsset without a parent returns the template, which is in no scene.
    EXPECT_EQ(node->GetScene(), &scene);
    EXPECT_EQ(node->Parent(), nullptr);
    EXPECT_EQ(node->Name(), "Gallery.prefab");

    bool stoppedCalled = false;
    Engine::RoutineHandle stopped = service->CreateAssetAsync<Engine::Node>(
        AssetSource("Gallery.prefab", "samples/greeting.en"), [&](Engine::Node*) { stoppedCalled = true; },
        nullptr);
    // Stopped before a single frame has run, so the callback must stay silent.
    service->StopCoroutine(stopped);
    // An empty handle has to be accepted and do nothing.
    service->StopCoroutine({});
    // That something does not happen can only be shown by giving it time: twenty frames of at
    // least a millisecond each.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FALSE(stoppedCalled);
}

TEST_F(AssetServiceTest, UnloadingEverythingKeepsPicturesRaisesOnceAndDetachesLoadsInFlight) {
    int raised = 0;
    auto onUnloaded = Framework::DomainEvents::Handler<UnloadedAllCachedAssetBundles>(
        [&](const UnloadedAllCachedAssetBundles&) { ++raised; });
    Framework::DomainEvents::Register(onUnloaded);
    ServiceWithManifest();
    service->UnloadAllCachedAssetBundles();
    EXPECT_EQ(raised, 1) << "also when the cache was empty";

    // Holding the loader keeps it alive after the cache lets go, so the bundle can still be asked
    // below whether it was unloaded.
    auto gallery = LoadBundle(GALLERY);
    ASSERT_TRUE(gallery);
    auto* bundle = static_cast<Engine::Bundle*>(gallery->GetAsset());
    bool pictureDone = false;
    service->LoadTexture2D(
        "pictures/photo.png", [&](IAssetLoader*) { pictureDone = true; }, false, false);
    RunUntil([&] { return pictureDone; });

    // The stall guarantees that the load is still open when everything is unloaded in the next
    // steps.
    server.SetFault(BundlePath("samples/greeting.en"), Tools::ContentFault::Stall);
    bool inFlightCalled = false;
    service->LoadAssetBundle("samples/greeting.en", [&](IAssetLoader*) { inFlightCalled = true; });
    service->UnloadAllCachedAssetBundles();
    EXPECT_EQ(raised, 2);
    EXPECT_TRUE(bundle->IsUnloaded());
    EXPECT_FALSE(service->IsAssetCached(GALLERY));
    EXPECT_TRUE(service->IsAssetCached("pictures/photo.png"));
    // The open load is forgotten by the service's count although its request has not ended.
    EXPECT_EQ(service->DownloadingCount(), 0u);

    server.ClearFaults();
    // Asking again for the same name must start a new load and not join the detached one.
    auto fresh = LoadBundle("samples/greeting.en");
    ASSERT_TRUE(fresh && fresh->Loaded()) << Warnings();
    // The detached load still calls back when it ends. Waiting for that comes before the cache
    // check, because that is the moment it could overwrite the fresh loader.
    RunUntil([&] { return inFlightCalled; });
    EXPECT_EQ(service->CachedAssets().at("samples/greeting.en").get(), fresh.get())
        << "the detached load stays out";
    // The handler writes to a local counter and the registration is not tied to this test's scope,
    // so it must be removed before the counter goes away.
    Framework::DomainEvents::Unregister(onUnloaded);
}

TEST_F(AssetServiceTest, PicturesComeFromTheContentRootWithTheMipRuleApplied) {
    NewService();
    // Serves as result and as finished flag: it stays null until the callback runs.
    Texture2DLoader* picture = nullptr;
    auto loader = service->LoadTexture2D(
        "Pictures/Photo.png", [&](IAssetLoader* done) { picture = static_cast<Texture2DLoader*>(done); },
        true, true);
    RunUntil([&] { return picture != nullptr; });
    ASSERT_TRUE(picture->Loaded()) << Warnings();
    Engine::Texture* texture = picture->GetTexture();
    // The picture in the content tree is 8 by 4 pixels.
    EXPECT_EQ(texture->Width(), 8);
    EXPECT_GT(texture->MipCount(), 1);
    EXPECT_FALSE(texture->IsReadable());
    EXPECT_EQ(texture->GetFilterMode(), Engine::FilterMode::Trilinear);
    Engine::Sprite* sprite = picture->GetSprite(100, 0.5f, 0.5f);
    ASSERT_TRUE(sprite);
    // The sprite is made once per loader: a second call returns the first sprite even though its
    // arguments differ.
    EXPECT_EQ(picture->GetSprite(50, 0, 0), sprite);
    EXPECT_EQ(server.RequestCount("/pictures/photo.png"), 1);
    // The value must lie in a range that includes 0 and excludes 1; a hundred draws sample it.
    for (int i = 0; i < 100; ++i) {
        double breaker = Texture2DLoader::NextCacheBreaker();
        ASSERT_TRUE(breaker >= 0 && breaker < 1) << breaker;
    }
}

TEST_F(AssetServiceTest, BypassModeAnswersWithoutLoading) {
    AssetService& assets = NewService();
    assets.SetBypassAssetBundles(true);
    bool manifest = false;
    assets.LoadManifest([&](bool ok) { manifest = ok; });
    EXPECT_TRUE(manifest);
    bool called = false;
    // Null is both returned and passed to the callback, and the callback runs within the call.
    EXPECT_EQ(assets.LoadAssetBundle(GALLERY, [&](IAssetLoader* loader) { called = loader == nullptr; }),
              nullptr);
    EXPECT_TRUE(called);
    // No routine is started in this mode, so the handle is not running, and null callbacks are
    // accepted.
    EXPECT_FALSE(
        assets.CreateAssetAsync<Engine::Node>(AssetSource("Gallery.prefab", GALLERY), nullptr, nullptr)
            .IsRunning());
    EXPECT_TRUE(Warned("[Assets] BypassAssetBundles active in a NON Editor build!"));
    assets.UnloadCachedAssetBundle(GALLERY);
    EXPECT_TRUE(Warned("Asset Bundles cannot be disposed while using bypass!"));
    assets._simulatedLocalLatency = Engine::Vector2(-1, -1);
    // Unlike the single load above, a list load does finish with success and leaves an entry in
    // the cache, but without asking the server.
    auto operation = assets.LoadList<AssetBundleLoader>({GALLERY}, nullptr);
    RunUntil([&] { return operation->IsDone; });
    EXPECT_TRUE(operation->IsSuccess);
    EXPECT_TRUE(assets.IsAssetCached(GALLERY));
    EXPECT_EQ(server.TotalRequests(), 0);
}

}  // namespace
}  // namespace AssetServiceTests
