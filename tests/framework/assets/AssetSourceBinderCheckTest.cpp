/*
 * Builds small JSON scene templates and compares what CheckAssetSourceBinders reports about them
 * with a table of cases. Each case pairs an _assetType with the fields written beside it, and
 * expects either silence or exactly one problem. The component types have to be registered before
 * the templates that name them are parsed, which the suite set-up does once.
 */
#include <gtest/gtest.h>

#include "AssetBindersTestSupport.h"
#include "engine/serialize/SceneTemplate.h"
#include "framework/assets/AssetSourceBinderCheck.h"

namespace AssetBinderTests {
namespace {

class AssetSourceBinderCheckTest : public ::testing::Test {
public:
    // Runs once before the first test of the suite. Publisher is registered too because the
    // templates name it as a component.
    static void SetUpTestSuite() {
        Engine::RegisterUiTypes();
        Framework::Mvvm::RegisterMvvmTypes();
        Framework::Binders::RegisterBindersTypes();
        Framework::Display::RegisterDisplayTypes();
        Framework::Assets::RegisterAssetTypes();
        Engine::RegisterComponent<Publisher>();
    }
};

// These fragments are bare JSON members without outer braces, so a case can join several with ", "
// inside one "fields" object.
constexpr const char* SOURCE =
    R"("_assetSource": {"assetName": "A.prefab", "assetBundleName": "samples/cards"})";
// Serves two cases: as a Source it is incomplete, while beside an observer it still counts as set,
// even with only one of its two names.
constexpr const char* HALF = R"("_assetSource": {"assetName": "A.prefab"})";
// The reference names a node and a component on it; the template built in the loop puts a
// Publisher on the node "Binder", ahead of the binder under test.
constexpr const char* OBSERVED =
    R"("_assetSourceObserver": {"_component": {"ref": "Binder:Publisher"}, "_observableName": "_source"})";
constexpr const char* SPRITE =
    R"("_sprite": {"_component": {"ref": "Binder:Publisher"}, "_observableName": "_sprite"})";

TEST_F(AssetSourceBinderCheckTest, TheAssetTypeMustAgreeWithTheFieldsTheBinderSets) {
    struct Case {
        const char* type;
        std::string fields;
        const char* problem;  // null: none
    } cases[] = {
        {"PrefabAssetSourceBinder", std::string(R"("_assetType": "Source", )") + SOURCE, nullptr},
        {"PrefabAssetSourceBinder", std::string(R"("_assetType": "Source", )") + HALF,
         "_assetSource lacks a name"},
        {"PrefabAssetSourceBinder", R"("_assetType": "Source")", "_assetSource is not set"},
        {"PrefabAssetSourceBinder", std::string(R"("_assetType": "Source", )") + SOURCE + ", " + OBSERVED,
         "_assetSourceObserver is set as well"},
        {"RawImageAssetSourceBinder", std::string(R"("_assetType": "SourceObserver", )") + OBSERVED, nullptr},
        {"RawImageAssetSourceBinder", R"("_assetType": "SourceObserver")", "_assetSourceObserver is not set"},
        {"RawImageAssetSourceBinder",
         std::string(R"("_assetType": "SourceObserver", )") + OBSERVED + ", " + HALF,
         "_assetSource is set as well"},
        {"ImageAssetSourceBinder", std::string(R"("_assetType": "Extended", )") + SPRITE, nullptr},
        {"ImageAssetSourceBinder", R"("_assetType": "Extended")", "its own observer is not set"},
        {"ImageAssetSourceBinder", std::string(R"("_assetType": "Extended", )") + SPRITE + ", " + SOURCE,
         "a source is set as well"},
        {"PrefabAssetSourceBinder", R"("_assetType": "Extended")", "it has no observer of its own"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + std::string(" ") + c.fields);
        // With the type "PrefabAssetSourceBinder" and the fields "_assetType": "Extended", the
        // child "Binder" gets two components: a Publisher and a PrefabAssetSourceBinder holding
        // just that field.
        auto loaded =
            Engine::SceneTemplate::Parse(R"({"format": 1, "root": {"name": "Root", "children": [
            {"name": "Binder", "components": [{"type": "Publisher"}, {"type": ")" +
                                             std::string(c.type) + R"(", "fields": {)" + c.fields + "}}]}]}}",
                                         "binders.json");
        std::vector<std::string> problems =
            Framework::Assets::CheckAssetSourceBinders(*loaded, "binders.json");
        if (!c.problem) {
            // The message is evaluated only when the expectation fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(problems.empty()) << problems.front();
            continue;
        }
        ASSERT_EQ(problems.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the problem begins with this file, node path and type.
        EXPECT_EQ(problems[0].rfind(
                      "binders.json: node \"Root/Binder\": " + std::string(c.type) + ": _assetType ", 0),
                  0u)
            << problems[0];
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
}

}  // namespace
}  // namespace AssetBinderTests
