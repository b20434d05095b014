/*
 * Checks how a generator turns two format strings and their observed parameters into an asset
 * source. A table of cases sets up a publisher and a generator, runs one frame and looks at the
 * published source and at how often it was published. A separate test then changes the parameter
 * over time, covering repeated values, new ones and the generator's destruction.
 */
#include <gtest/gtest.h>

#include "AssetBindersTestSupport.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "framework/assets/AssetSourceGenerator.h"

namespace AssetBinderTests {
namespace {

using Framework::Assets::AssetSource;
using Framework::Assets::AssetSourceGenerator;

struct GeneratorCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    const char* nameFormat;
    const char* nameParam;  // "_number", "_text" or "" (no observer)
    const char* bundleFormat;
    const char* bundleParam;
    int number;
    const char* text;
    const char* expectedName;  // null: nothing published
    const char* expectedBundle;
};

class AssetSourceGeneratorTest : public ::testing::TestWithParam<GeneratorCase> {
protected:
    AssetSourceGenerator* Make(const GeneratorCase& c) {
        Engine::Node* node = scene.CreateNode("Generator");
        publisher = node->AddComponent<Publisher>();
        // The values are in place before the generator exists, so the frame below already works
        // with them.
        publisher->number->Set(c.number);
        publisher->text->Set(c.text);
        auto* generator = node->AddComponent<AssetSourceGenerator>();
        generator->_assetName = c.nameFormat;
        generator->_assetBundleName = c.bundleFormat;
        // An empty string leaves the observer unset instead of naming one that does not exist.
        if (*c.nameParam) generator->_assetNameParam = publisher->Names(c.nameParam);
        if (*c.bundleParam) generator->_assetBundleNameParam = publisher->Names(c.bundleParam);
        generator->_assetSource->AddListener(
            Framework::Mvvm::Observable<AssetSource>::Listener([this](const AssetSource&) { ++published; }));
        // Adding the listener may itself call it, so counting starts afresh just before the frame.
        published = 0;
        scene.Frame();
        return generator;
    }
    Engine::Scene scene;
    Publisher* publisher = nullptr;
    int published = 0;
};

TEST_P(AssetSourceGeneratorTest, MakesTheNamesFromTheFormatsAndTheirParameters) {
    const GeneratorCase& c = GetParam();
    AssetSourceGenerator* generator = Make(c);
    if (!c.expectedName) {
        EXPECT_EQ(published, 0);
        EXPECT_TRUE(generator->_assetSource->Value().AssetName().empty());
        return;
    }
    // One publication even when both names come from observers, so no half-made source is seen in
    // between.
    EXPECT_EQ(published, 1);
    EXPECT_EQ(generator->_assetSource->Value().AssetName(), c.expectedName);
    EXPECT_EQ(generator->_assetSource->Value().AssetBundleName(), c.expectedBundle);
}

// In NumberAndText the number 2 turns "Level{0}.prefab" into "Level2.prefab" and the text "x"
// turns "worlds/{0}" into "worlds/x". Nothing is published without any observer, when either name
// comes out empty, or when the format asks for {1} though there is only the one parameter {0}.
INSTANTIATE_TEST_SUITE_P(
    Formats, AssetSourceGeneratorTest,
    ::testing::Values(
        GeneratorCase{"IntegerName", "{0}", "_number", "samples/moons", "", 4, "", "4", "samples/moons"},
        GeneratorCase{"TextBoth", "moon{0}.png", "_text", "worlds/{0}/world", "_text", 0, "3", "moon3.png",
                      "worlds/3/world"},
        GeneratorCase{"NumberAndText", "Level{0}.prefab", "_number", "worlds/{0}", "_text", 2, "x",
                      "Level2.prefab", "worlds/x"},
        // Nothing to listen to, so nothing changes: the source stays none.
        GeneratorCase{"NoObservers", "Fixed.prefab", "", "samples/fixed", "", 0, "", nullptr, nullptr},
        GeneratorCase{"NegativeNumber", "n{0}", "_number", "b", "", -1, "", "n-1", "b"},
        GeneratorCase{"EmptyText", "{0}", "_text", "b", "", 0, "", nullptr, nullptr},
        GeneratorCase{"EmptyBundleText", "a", "", "{0}", "_text", 0, "", nullptr, nullptr},
        GeneratorCase{"BrokenFormat", "{1}", "_number", "b", "", 1, "", nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AssetSourceGenerator, TheSameValueAgainPublishesNothingAndANewOneReplacesTheSource) {
    Engine::Scene scene;
    Engine::Node* node = scene.CreateNode("Generator");
    auto* publisher = node->AddComponent<Publisher>();
    auto* generator = node->AddComponent<AssetSourceGenerator>();
    // The name format is left at its default, which passes the parameter through: 4 becomes "4".
    generator->_assetNameParam = publisher->Names("_number");
    generator->_assetBundleName = "samples/moons";
    std::vector<std::string> names;
    generator->_assetSource->AddListener(Framework::Mvvm::Observable<AssetSource>::Listener(
        [&](const AssetSource& source) { names.push_back(source.AssetName()); }));
    // Forgets whatever was heard while the listener was added.
    names.clear();
    publisher->number->Set(4);
    scene.Frame();
    EXPECT_EQ(names, std::vector<std::string>{"4"});
    generator->Refresh();
    EXPECT_EQ(names.size(), 1u) << "the same names publish nothing new";
    // Checked without running a frame: once started, the generator publishes as soon as its
    // parameter changes.
    publisher->number->Set(5);
    EXPECT_EQ(names, (std::vector<std::string>{"4", "5"}));
    scene.DestroyImmediate(generator);
    // The publisher outlives the generator, so this change would show up as a third name if the
    // generator were still listening.
    publisher->number->Set(6);
    EXPECT_EQ(names.size(), 2u) << "a destroyed generator listens no more";
}

}  // namespace
}  // namespace AssetBinderTests
