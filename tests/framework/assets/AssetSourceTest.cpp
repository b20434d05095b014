/*
 * Pins down the value behaviour of AssetSource: its exact text form, which names count in a
 * comparison, and that UpdateAsset leaves the three fields as they were.
 */
#include <gtest/gtest.h>

#include "framework/assets/AssetSource.h"

namespace Framework::Assets {
namespace {

TEST(AssetSourceTest, TextFormHasTwoBlanksAfterTheComma) {
    AssetSource source("World.prefab", "worlds/0/world");
    EXPECT_EQ(source.ToString(), "Name: World.prefab,  BundleName: worlds/0/world");
    // Empty names keep their labels, so the text is never empty itself.
    EXPECT_EQ(AssetSource().ToString(), "Name: ,  BundleName: ");
}

TEST(AssetSourceTest, EqualityIgnoresCaseAndTheAuthoringReference) {
    struct Case {
        AssetSource other;
        bool equal;
    };
    AssetSource source("World.prefab", "Worlds/0/World");
    AssetSource withGuid("world.prefab", "worlds/0/world");
    // Only this copy carries a guid, so its equality shows that the guid is left out of the
    // comparison.
    withGuid.assetGuid = "0af3";
    // Each name must match its own counterpart: the last case holds the same two names swapped and
    // is not equal.
    for (const Case& test : std::vector<Case>{{AssetSource("WORLD.PREFAB", "worlds/0/world"), true},
                                              {withGuid, true},
                                              {AssetSource("World.prefab", "worlds/1/world"), false},
                                              {AssetSource("Level.prefab", "worlds/0/world"), false},
                                              {AssetSource("worlds/0/world", "World.prefab"), false}}) {
        EXPECT_EQ(source == test.other, test.equal) << test.other.ToString();
    }
}

TEST(AssetSourceTest, UpdateAssetChangesNothing) {
    AssetSource source("a.png", "b");
    source.assetGuid = "g";
    source.UpdateAsset();
    EXPECT_EQ(source.assetName, "a.png");
    EXPECT_EQ(source.assetBundleName, "b");
    EXPECT_EQ(source.assetGuid, "g");
}

}  // namespace
}  // namespace Framework::Assets
