/*
 * Runs the prefab, image, raw image and localization binders against an asset service, by direct
 * Load calls, by sources set in their fields and by values from a Publisher. Loads take several
 * frames, so the tests start one, run frames until the binder is no longer loading or is loaded,
 * and then look at the node, the picture or the published text. Much of the checking is about what
 * a binder leaves alone: an ignored source, a failed or stopped load, and its own destruction.
 * Services registered with the Locator by a test are reset at its end.
 */
#include <gtest/gtest.h>

#include "AssetBindersTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "framework/assets/AssetSourceBinder.h"
#include "framework/assets/ImageAssetSourceBinder.h"
#include "framework/assets/LocalizationAssetSourceBinder.h"
#include "framework/assets/PrefabAssetSourceBinder.h"
#include "framework/assets/RawImageAssetSourceBinder.h"
#include "framework/core/IMain.h"
#include "framework/text/ILocalizationService.h"

namespace AssetBinderTests {
namespace {

using namespace Framework::Assets;
using Engine::Vector2;

// Answers both root queries with its own node, so a test can tell an instance made under the main
// root from one made under the binder.
class TestMain : public Engine::Component, public Framework::IMain {
    ENGINE_TYPE(TestMain, Engine::Component, Framework::IMain)
public:
    Engine::Node* RootNode() const override { return GetNode(); }
    Engine::Node* RootTransform() const override { return GetNode(); }
    Engine::Component* Behaviour() override { return this; }
};

// Records the sources whose create failed.
class FailureRecorder : public AssetSourceBinderBase<Engine::Node> {
    ENGINE_TYPE(FailureRecorder, AssetSourceBinderBase<Engine::Node>)
public:
    std::vector<std::string> failed;

protected:
    // Keeps the text form, which lets a test compare the list directly with ToString() of the
    // source it asked for.
    void OnLoadFailed(const AssetSource& assetSource) override { failed.push_back(assetSource.ToString()); }
};

class AssetSourceBinderTest : public BinderServiceTest {
protected:
    PrefabAssetSourceBinder* PrefabBinder(const char* name = "Holder") {
        return RectNode(name)->AddComponent<PrefabAssetSourceBinder>();
    }
    template <class Binder>
    void LoadAndWait(Binder* binder, const AssetSource& source) {
        // The wait ends after a failed load as well as a good one, and at once if Load started
        // nothing, so callers check IsLoaded() themselves.
        binder->Load(source);
        RunUntil([&] { return !binder->IsLoading(); });
        Frame();
    }
    // A destroyed node may still be listed under its parent, so only living children are named.
    static std::vector<std::string> Children(Engine::Node* node) {
        std::vector<std::string> names;
        for (const auto& child : node->Children())
            if (child->IsAlive()) names.push_back(child->Name());
        return names;
    }
};

TEST_F(AssetSourceBinderTest, ASourceWithoutANameIsIgnoredAndKeepsWhatIsThere) {
    PrefabAssetSourceBinder* binder = PrefabBinder();
    LoadAndWait(binder, AssetSource("A.prefab", CARDS));
    ASSERT_TRUE(binder->IsLoaded()) << Warnings();
    Engine::Node* made = binder->LoadedObject();
    // A source needs both names: the three cases lack the asset name, the bundle name, and both.
    const AssetSource ignored[] = {AssetSource("", CARDS), AssetSource("B.prefab", ""), AssetSource()};
    for (const AssetSource& source : ignored) {
        SCOPED_TRACE(source.ToString());
        // Load is called directly here, so that IsLoading() is checked before any frame could have
        // finished a load.
        binder->Load(source);
        EXPECT_FALSE(binder->IsLoading());
        Frame();
        EXPECT_TRUE(binder->IsLoaded());
        // Comparing the pointer shows that the instance is the same one, not a new one under the
        // same name.
        EXPECT_EQ(binder->LoadedObject(), made);
        EXPECT_EQ(Children(binder->GetNode()), std::vector<std::string>{"A.prefab"});
    }
}

TEST_F(AssetSourceBinderTest, ASecondLoadStopsTheFirstAndANewTemplateDestroysTheOldInstance) {
    PrefabAssetSourceBinder* binder = PrefabBinder();
    std::vector<bool> loadedStates;
    binder->_isLoaded->AddListener(Framework::Mvvm::Observable<bool>::Listener(
        [&](const bool& loaded) { loadedStates.push_back(loaded); }));
    binder->Load(AssetSource("A.prefab", CARDS));
    EXPECT_TRUE(binder->IsLoading()) << "the bundle comes over the network";
    // Asked for while A.prefab is still on its way, so the first load has to be dropped rather
    // than finished.
    binder->Load(AssetSource("B.prefab", CARDS));
    RunUntil([&] { return binder->IsLoaded(); });
    // Extra frames give the stopped load time to add A.prefab, had it still been running.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(Children(binder->GetNode()), std::vector<std::string>{"B.prefab"}) << "only the second is made";

    // The Ref turns false once its node is destroyed, where a plain pointer would dangle.
    Engine::Ref<Engine::Node> first = binder->LoadedObject();
    LoadAndWait(binder, AssetSource("A.prefab", CARDS));
    EXPECT_FALSE(first) << "the old instance is destroyed";
    EXPECT_EQ(Children(binder->GetNode()), std::vector<std::string>{"A.prefab"});
    // Three loads leave only two true entries: the stopped one was never reported as loaded, and
    // replacing B.prefab with A.prefab passes through false.
    EXPECT_EQ(loadedStates, (std::vector<bool>{false, true, false, true}));
}

TEST_F(AssetSourceBinderTest, AFailedCreateLeavesTheBinderUnloadedAndTheImageAlone) {
    Engine::Node* node = RectNode("Picture");
    auto* image = node->AddComponent<Engine::Image>();
    auto* binder = node->AddComponent<ImageAssetSourceBinder>();
    Frame();
    LoadAndWait(binder, AssetSource("moon0.png", CARDS));
    ASSERT_TRUE(binder->IsLoaded()) << Warnings();
    Engine::Sprite* shown = image->GetSprite();
    ASSERT_NE(shown, nullptr);
    // The first asks a bundle that does load for an asset it lacks; the second names a bundle that
    // cannot be had.
    const AssetSource failing[] = {AssetSource("missing.png", CARDS),
                                   AssetSource("moon0.png", "samples/none")};
    for (const AssetSource& source : failing) {
        SCOPED_TRACE(source.ToString());
        // Emptied for each source, so the check below cannot be met by a warning from the round
        // before.
        warnings.clear();
        LoadAndWait(binder, source);
        EXPECT_FALSE(binder->IsLoaded());
        EXPECT_EQ(binder->LoadedObject(), nullptr);
        // The binder holds no object any more, yet the image still shows the sprite of the last
        // good load.
        EXPECT_EQ(image->GetSprite(), shown) << "the picture stays";
        EXPECT_FALSE(warnings.empty()) << "the asset service says why";
    }
}

TEST_F(AssetSourceBinderTest, OnlyAFailedCreateIsReportedToTheBinderWithItsSource) {
    auto* binder = RectNode("Recorder")->AddComponent<FailureRecorder>();
    struct Case {
        AssetSource source;
        // The order false, true, true, false covers a failure after a success, two failures in a
        // row, and a success after a failure on the same binder.
        bool fails;
    } cases[] = {{AssetSource("A.prefab", CARDS), false},
                 {AssetSource("missing.prefab", CARDS), true},
                 {AssetSource("A.prefab", "samples/none"), true},
                 {AssetSource("B.prefab", CARDS), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.ToString());
        // Cleared for each case, so a failure must be reported exactly once and a success must
        // leave the list empty.
        binder->failed.clear();
        binder->Load(c.source);
        RunUntil([&] { return !binder->IsLoading(); });
        Frame();
        EXPECT_EQ(binder->IsLoaded(), !c.fails);
        EXPECT_EQ(binder->failed,
                  c.fails ? std::vector<std::string>{c.source.ToString()} : std::vector<std::string>{});
    }
    binder->failed.clear();
    // This source is known to fail from the cases above, so an empty list afterwards is due to
    // ResetLoader and not to a load that went well.
    binder->Load(AssetSource("A.prefab", "samples/none"));
    binder->ResetLoader();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(binder->failed.empty()) << "a stopped load is no failure";
}

TEST_F(AssetSourceBinderTest, ANewSpriteDoesNotDestroyTheOldOne) {
    Engine::Node* node = RectNode("Picture");
    auto* image = node->AddComponent<Engine::Image>();
    auto* binder = node->AddComponent<ImageAssetSourceBinder>();
    Frame();
    LoadAndWait(binder, AssetSource("moon0.png", CARDS));
    // Held as a Ref to see whether the sprite survives the second load. A prefab instance is
    // destroyed in the same situation, because the binder made it itself.
    Engine::Ref<Engine::Sprite> first = image->GetSprite();
    LoadAndWait(binder, AssetSource("moon1.png", CARDS));
    EXPECT_TRUE(first) << "sprites belong to their bundle";
    EXPECT_NE(image->GetSprite(), first.Get());
    EXPECT_EQ(image->GetSprite(), binder->LoadedObject());
}

TEST_F(AssetSourceBinderTest, DestroyingTheBinderStopsItsLoadAndLeavesWhatItMade) {
    PrefabAssetSourceBinder* loading = PrefabBinder("Loading");
    loading->Load(AssetSource("A.prefab", CARDS));
    ASSERT_TRUE(loading->IsLoading());
    Engine::Node* loadingNode = loading->GetNode();
    // Only the component is destroyed; its node stays, so its children can still be looked at.
    scene.DestroyImmediate(loading);
    // Waits for the bundle to arrive, since only then could the stopped load have made something.
    // The limit of 50 frames keeps the test from hanging, and five more leave time for an instance
    // to appear.
    for (int i = 0; i < 50 && !service->IsAssetCached(CARDS); ++i) Frame();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(Children(loadingNode).empty()) << "the stopped load made nothing";

    PrefabAssetSourceBinder* done = PrefabBinder("Done");
    LoadAndWait(done, AssetSource("B.prefab", CARDS));
    Engine::Ref<Engine::Node> made = done->LoadedObject();
    ASSERT_TRUE(made);
    // Again only the component goes, so the instance under the node loses its binder but not its
    // parent.
    scene.DestroyImmediate(done);
    Frame();
    EXPECT_TRUE(made) << "a destroyed binder leaves its instance";
}

TEST_F(AssetSourceBinderTest, TheObserverWinsOverTheFixedSourceAndEachSourceItDeliversIsLoaded) {
    Engine::Node* node = RectNode("Holder");
    auto* publisher = node->AddComponent<Publisher>();
    struct Case {
        bool observed;
        std::vector<std::string> afterStart;
    } cases[] = {{false, {"A.prefab"}}, {true, {"B.prefab"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.observed);
        Engine::Node* holder = scene.CreateNode("Binder", node);
        auto* binder = holder->AddComponent<PrefabAssetSourceBinder>();
        binder->_assetSource = AssetSource("A.prefab", CARDS);
        // Published in both cases, so the first one shows that B.prefab is not taken unless the
        // binder names the observer.
        publisher->source->Set(AssetSource("B.prefab", CARDS));
        if (c.observed) binder->_assetSourceObserver = publisher->Names("_source");
        // There is no Load call: running frames is enough for the binder to load from its own
        // fields.
        RunUntil([&] { return binder->IsLoaded(); });
        Frame();
        EXPECT_EQ(Children(holder), c.afterStart);
        if (c.observed) {
            // The binder is already loaded here, so this checks that a later value replaces the
            // instance and is not just used for the first load.
            publisher->source->Set(AssetSource("A.prefab", CARDS));
            Frame();
            Frame();
            EXPECT_EQ(Children(holder), std::vector<std::string>{"A.prefab"});
        }
        // The binder goes before the publisher is set back, so the nameless source does not reach
        // it and the next case starts with a clean publisher.
        scene.DestroyImmediate(holder);
        publisher->source->Set(AssetSource());
    }
}

TEST_F(AssetSourceBinderTest, LoadOnMainRootPutsTheInstanceUnderTheStartUpNode) {
    auto* main = scene.CreateNode("Main")->AddComponent<TestMain>();
    // Registered for both rounds, so the first shows that the flag decides and not merely the
    // presence of a main.
    Framework::Locator::Register<Framework::IMain>(static_cast<Framework::IMain*>(main));
    for (bool onMain : {false, true}) {
        SCOPED_TRACE(onMain);
        PrefabAssetSourceBinder* binder = PrefabBinder();
        binder->_loadOnMainRoot = onMain;
        LoadAndWait(binder, AssetSource("A.prefab", CARDS));
        ASSERT_NE(binder->LoadedObject(), nullptr);
        EXPECT_EQ(binder->LoadedObject()->Parent(), onMain ? main->GetNode() : binder->GetNode());
        binder->Unload();
    }
    // The Locator would otherwise keep a pointer to a component that belongs to this test's scene.
    Framework::Locator::Reset<Framework::IMain>();
}

// Each axis is the sprite pivot divided by the rectangle size times the pixels per unit. For {30,
// 10} over {1, 0.4} at 100, the rectangle is 100 by 40 sprite pixels, giving 0.3 and 0.25. An axis
// whose divisor is zero takes the fallback {0.7, 0.2} instead: zero width replaces x only and
// leaves y at 4 / 4 = 1, while zero pixels per unit replaces both.
TEST(ImageAssetSourceBinderPivot, ThePivotIsTheSpritePivotOverTheRectangleInSpritePixels) {
    struct Case {
        Vector2 spritePivot, rectSize;
        float pixelsPerUnit;
        Vector2 expected;
    } cases[] = {
        {{2, 1}, {4, 2}, 1, {0.5f, 0.5f}},
        {{0, 0}, {4, 2}, 1, {0, 0}},
        {{30, 10}, {1, 0.4f}, 100, {0.3f, 0.25f}},
        {{8, 8}, {4, 4}, 2, {1, 1}},
        {{4, 4}, {0, 4}, 1, {0.7f, 1}},
        {{4, 4}, {4, 4}, 0, {0.7f, 0.2f}},
    };
    for (const Case& c : cases) {
        Vector2 pivot =
            ImageAssetSourceBinder::SpritePivot(c.spritePivot, c.rectSize, c.pixelsPerUnit, {0.7f, 0.2f});
        EXPECT_NEAR(pivot.x, c.expected.x, 1e-6) << c.spritePivot.x << " over " << c.rectSize.x;
        EXPECT_NEAR(pivot.y, c.expected.y, 1e-6) << c.spritePivot.y << " over " << c.rectSize.y;
    }
}

TEST_F(AssetSourceBinderTest, AnImageSpriteIsShownEnabledAndSizedAndPlacedByItsFlags) {
    // The two flags depend on order: the native size must be applied before the pivot. With both
    // set, the centre (2, 1) is divided by the new 4 by 2 rectangle and gives 0.5 on each axis;
    // divided by the old 10 by 10 it would give 0.2 and 0.1, as in the last case.
    struct Case {
        bool nativeSize, spritePivot;
        Vector2 size, pivot;
    } cases[] = {
        {false, false, {10, 10}, {0, 0}},
        {true, false, {4, 2}, {0, 0}},
        {true, true, {4, 2}, {0.5f, 0.5f}},
        {false, true, {10, 10}, {0.2f, 0.1f}},  // a 4 × 2 sprite's centre over a 10 × 10 rectangle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nativeSize) + std::to_string(c.spritePivot));
        Engine::Node* node = RectNode("Picture");
        auto* rect = node->GetComponent<Engine::RectTransform>();
        rect->SetSizeDelta({10, 10});
        rect->SetPivot({0, 0});
        auto* image = node->AddComponent<Engine::Image>();
        // Starts disabled, so that finding it enabled later proves the binder did it.
        image->SetEnabled(false);
        auto* binder = node->AddComponent<ImageAssetSourceBinder>();
        binder->_setNativeSize = c.nativeSize;
        binder->_useSpritePivot = c.spritePivot;
        // The fields are all set before the first frame runs, because the binder loads from them
        // without a Load call.
        binder->_assetSource = AssetSource("moon0.png", CARDS);
        RunUntil([&] { return binder->IsLoaded(); });
        ASSERT_NE(image->GetSprite(), nullptr);
        EXPECT_EQ(image->GetSprite()->NativeSize(), Vector2(4, 2));
        EXPECT_TRUE(image->Enabled());
        EXPECT_EQ(rect->GetRect().Size(), c.size);
        EXPECT_NEAR(rect->Pivot().x, c.pivot.x, 1e-6);
        EXPECT_NEAR(rect->Pivot().y, c.pivot.y, 1e-6);
        scene.DestroyImmediate(node);
    }
}

TEST_F(AssetSourceBinderTest, ObservedPicturesCountAsLoadedEvenWhenNone) {
    Engine::Node* node = RectNode("Pictures");
    auto* publisher = node->AddComponent<Publisher>();
    auto* image = node->AddComponent<Engine::Image>();
    auto* imageBinder = node->AddComponent<ImageAssetSourceBinder>();
    imageBinder->_sprite = publisher->Names("_sprite");
    Engine::Node* rawNode = RectNode("Raw");
    auto* raw = rawNode->AddComponent<Engine::RawImage>();
    // Disabled at first to show that an observed null does not enable it, while a real texture
    // does.
    raw->SetEnabled(false);
    auto* rawBinder = rawNode->AddComponent<RawImageAssetSourceBinder>();
    rawBinder->_texture = publisher->Names("_texture");
    Frame();
    // Loaded means here that the observer has delivered a value, not that there is a picture to
    // show.
    EXPECT_TRUE(imageBinder->IsLoaded()) << "the observer's none is delivered at once";
    EXPECT_TRUE(rawBinder->IsLoaded());
    EXPECT_FALSE(raw->Enabled()) << "no texture came";

    // The test owns the texture and the sprite and hands out plain pointers, so both must live for
    // as long as they are shown.
    Engine::Texture picture(2, 2);
    auto sprite = Engine::Sprite::Create(&picture, Engine::Rect(0, 0, 2, 2), {0.5f, 0.5f});
    publisher->sprite->Set(sprite.get());
    publisher->texture->Set(&picture);
    // No frame runs between setting the value and this check: the observers pass it on at once.
    EXPECT_EQ(image->GetSprite(), sprite.get());
    EXPECT_EQ(raw->GetTexture(), &picture);
    EXPECT_TRUE(raw->Enabled());
    publisher->sprite->Set(nullptr);
    publisher->texture->Set(nullptr);
    EXPECT_EQ(image->GetSprite(), nullptr) << "none clears the image";
    EXPECT_EQ(raw->GetTexture(), nullptr);
    EXPECT_TRUE(imageBinder->IsLoaded());

    // A binder with an observer still accepts a direct Load, and the loaded texture then replaces
    // the observed one.
    LoadAndWait(rawBinder, AssetSource("moon1.png", CARDS));
    ASSERT_NE(raw->GetTexture(), nullptr) << Warnings();
    EXPECT_EQ(raw->GetTexture()->Width(), 2);
    EXPECT_EQ(raw->GetTexture(), rawBinder->LoadedObject());
}

// Only the language matters to the binder.
class FixedLanguage : public Framework::Text::ILocalizationService {
public:
    explicit FixedLanguage(std::string language) : _language(std::move(language)) {}
    void TryOverrideDefaultLanguage(const std::string&) override {}
    const std::string& Language() const override { return _language; }
    void SetLanguage(const std::string& language) override { _language = language; }
    void SetDictionaryFromResources() override {}
    void SetDictionary(std::optional<Dictionary>) override {}
    // Both overloads hand back the default text, so no dictionary is needed.
    std::string Localize(const Framework::Text::LocalizableString& text) override {
        return text.DefaultString;
    }
    std::string Localize(const std::string&, const std::string& defaultString) override {
        return defaultString;
    }

private:
    std::string _language;
};

TEST_F(AssetSourceBinderTest, ALocalizationAssetPublishesTheChosenLanguagesTextAndUnloadingEmptiesIt) {
    auto language = std::make_shared<FixedLanguage>("en");
    Framework::Locator::Register<Framework::Text::ILocalizationService>(language);
    auto* binder = RectNode("Caption")->AddComponent<LocalizationAssetSourceBinder>();
    // Traced through the loads: en gives "" and "Moons"; es gives "" and "Lunas"; fr gives only ""
    // from its unload, as its missing text is equal to that. The second es load begins with the
    // text already empty, so it adds just "Lunas", and the last Unload adds the final "".
    std::vector<std::string> published;
    binder->_string->AddListener(Framework::Mvvm::Observable<std::string>::Listener(
        [&](const std::string& text) { published.push_back(text); }));
    // Each load starts by unloading, so a language the asset lacks shows nothing.
    const struct {
        const char* language;
        const char* shown;
    } cases[] = {{"en", "Moons"}, {"es", "Lunas"}, {"fr", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Set ahead of the load, which picks the text for the language in force.
        language->SetLanguage(c.language);
        LoadAndWait(binder, AssetSource("caption.asset", CARDS));
        // Holds for "fr" as well: the asset itself was loaded, and only a text for that language
        // is missing.
        ASSERT_TRUE(binder->IsLoaded()) << Warnings();
        EXPECT_EQ(binder->String(), c.shown);
    }
    language->SetLanguage("es");
    LoadAndWait(binder, AssetSource("caption.asset", CARDS));
    binder->Unload();
    EXPECT_EQ(binder->String(), "");
    // The first unload turns the unset text empty; an equal text is not published again.
    EXPECT_EQ(published, (std::vector<std::string>{"", "Moons", "", "Lunas", "", "Lunas", ""}));
    Framework::Locator::Reset<Framework::Text::ILocalizationService>();
}

}  // namespace
}  // namespace AssetBinderTests
