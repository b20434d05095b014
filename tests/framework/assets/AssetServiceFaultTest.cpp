// Downloads that go wrong, against the test content server: each one fails the
// load with a warning naming the URL and the reason, leaves nothing in any
// cache, makes CreateAssetAsync call back with none, and is tried afresh when
// asked again.
#include <gtest/gtest.h>

#include "AssetServiceTestSupport.h"
#include "framework/assets/AssetService.h"

namespace AssetServiceTests {
namespace {

// One row of the table that the first test walks; the label is streamed into the expectations, so
// a failure names its row.
struct FaultCase {
    const char* label;
    Tools::ContentFault fault;
    const char* reason;  // part of the warning
};

TEST_F(AssetServiceTest, EveryFaultFailsTheLoadCachesNothingAndIsTriedAgain) {
    // Rows whose reason is ", " accept any warning holding a comma and a space, which leaves the
    // rest of the wording open. Two rows expect "manifest entry" because the server does deliver a
    // body, and only the comparison with the manifest tells that it is wrong.
    const std::vector<FaultCase> cases = {
        {"404", Tools::ContentFault::NotFound, "404"},
        {"500", Tools::ContentFault::ServerError, "500"},
        {"stall", Tools::ContentFault::Stall, "stalled"},
        {"truncated", Tools::ContentFault::Truncate, ", "},
        {"empty 200", Tools::ContentFault::Empty, "empty"},
        {"HTML 200", Tools::ContentFault::Html, "manifest entry"},
        {"flipped byte", Tools::ContentFault::FlipByte, "manifest entry"},
        {"oversize", Tools::ContentFault::Oversize, "larger than"},
        {"redirect to http", Tools::ContentFault::RedirectHttp, ", "},
    };
    ServiceWithManifest();
    for (const FaultCase& test : cases) {
        // Counts and warnings start afresh in each row, otherwise an earlier row's request or
        // message could satisfy this row's checks.
        server.ResetCounts();
        server.SetFault(GALLERY_PATH, test.fault);
        warnings.clear();
        auto loader = LoadBundle(GALLERY);
        ASSERT_TRUE(loader) << test.label;
        EXPECT_FALSE(loader->Loaded()) << test.label;
        EXPECT_TRUE(Warned("[Assets] WebRequest Error: " + server.Url(GALLERY_PATH)))
            << test.label << Warnings();
        EXPECT_TRUE(Warned(test.reason)) << test.label << "\n" << Warnings();
        EXPECT_FALSE(service->IsAssetCached(GALLERY)) << test.label;
        EXPECT_TRUE(service->DeviceCache().StoredHashes(GALLERY).empty()) << test.label;

        bool called = false;
        // A non-null start value that is never dereferenced: only a callback that really passes
        // null turns it into nullptr.
        Engine::Node* made = reinterpret_cast<Engine::Node*>(1);
        service->CreateAssetAsync<Engine::Node>(
            AssetSource("Gallery.prefab", GALLERY),
            [&](Engine::Node* node) {
                called = true;
                made = node;
            },
            nullptr);
        // Waits on the flag and not on the node, since null is the expected answer. The stall row
        // ends in time because the fixture sets a stall limit of one second against the five that
        // RunUntil allows.
        RunUntil([&] { return called; });
        EXPECT_EQ(made, nullptr) << test.label;
        // One request came from LoadBundle and one from CreateAssetAsync; a count of 1 would mean
        // that the first failure had been remembered.
        EXPECT_EQ(server.RequestCount(GALLERY_PATH), 2) << test.label << ": asked again, fetched again";
    }
    server.ClearFaults();
    // Same service, same name: the failures above must leave nothing behind that blocks a good
    // download.
    auto healthy = LoadBundle(GALLERY);
    EXPECT_TRUE(healthy && healthy->Loaded()) << Warnings();
}

TEST_F(AssetServiceTest, ABundleThatDiffersFromAWrongManifestEntryIsRefused) {
    Engine::BundleManifestEntry wrong = *tree.manifest.Find(GALLERY);
    // Flipping the lowest bit makes the listed CRC differ from the archive's while the served file
    // stays intact. The manifest has to be written before the service is made, as the service
    // fetches it then.
    wrong.crc ^= 1;
    tree.manifest.Add(wrong);
    tree.WriteManifest();
    ServiceWithManifest();
    auto loader = LoadBundle(GALLERY);
    ASSERT_TRUE(loader);
    EXPECT_FALSE(loader->Loaded());
    EXPECT_TRUE(Warned("CRC-32")) << Warnings();
    EXPECT_TRUE(service->DeviceCache().StoredHashes(GALLERY).empty());
}

TEST_F(AssetServiceTest, RefusedUrlsAndNamesAreNeverSent) {
    struct Case {
        const char* label;
        const char* assetUrl;  // null: the test server
        const char* name;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"plain http remote", "http://content.example.com/", GALLERY, "only fetched over https"},
        {"parent folder", nullptr, "../secret", "leaves its folder"},
        {"absolute", nullptr, "/etc/passwd", "absolute"},
        {"backslash", nullptr, "samples\\gallery", "backslash"},
        {"unlisted on https", "https://content.invalid/", "samples/unlisted", "does not list"},
    };
    for (const Case& test : cases) {
        server.ResetCounts();
        warnings.clear();
        settings._remoteAssetsUrl = test.assetUrl ? test.assetUrl : server.Url("/");
        // The manifest from the package, as a build that ships it would.
        settings._assetBundlesInStreamingAssets = {"AssetBundleManifest"};
        AssetService& assets = ServiceWithManifest();
        std::shared_ptr<IAssetLoader> loader;
        loader = LoadBundle(test.name);
        ASSERT_TRUE(loader) << test.label;
        EXPECT_FALSE(loader->Loaded()) << test.label;
        EXPECT_TRUE(Warned(test.reason)) << test.label << "\n" << Warnings();
        // Counts requests for the manifest too, so it holds only because that is read from the
        // package.
        EXPECT_EQ(server.TotalRequests(), 0) << test.label;
        EXPECT_FALSE(assets.IsAssetCached(test.name)) << test.label;
    }
}

TEST_F(AssetServiceTest, TheDeviceCacheServesAnUnchangedBundleAndReplacesAChangedOne) {
    ServiceWithManifest();
    ASSERT_TRUE(LoadBundle(GALLERY)->Loaded()) << Warnings();
    EXPECT_EQ(service->DeviceCache().StoredHashes(GALLERY).size(), 1u);

    // A second start with the same data folder.
    server.ResetCounts();
    // The new service starts with an empty memory cache, so the bundle can only come from the
    // device cache folder, which NewService leaves alone.
    ServiceWithManifest();
    ASSERT_TRUE(LoadBundle(GALLERY)->Loaded()) << Warnings();
    EXPECT_EQ(server.RequestCount(GALLERY_PATH), 0);
    EXPECT_EQ(server.RequestCount(MANIFEST_PATH), 1) << "the manifest is fetched on every start";

    // New content under the same name: fetched once, the old version removed.
    tree.Add(GALLERY, {{"Gallery.prefab", Bytes(R"({"format": 1, "root": {"name": "New"}})")}},
             {"shared/pictures"});
    // Add has already changed the bundle file and the entry in memory, but the served manifest
    // changes only here. Without this the service would still see the old hash and keep using the
    // stored bundle.
    tree.WriteManifest();
    server.ResetCounts();
    ServiceWithManifest();
    ASSERT_TRUE(LoadBundle(GALLERY)->Loaded()) << Warnings();
    std::vector<Engine::Hash128> stored = service->DeviceCache().StoredHashes(GALLERY);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0], tree.manifest.GetAssetBundleHash(GALLERY));
    ServiceWithManifest();
    ASSERT_TRUE(LoadBundle(GALLERY)->Loaded());
    // Covers both starts since the last reset: the first fetched the new content, the second found
    // it on the device.
    EXPECT_EQ(server.RequestCount(GALLERY_PATH), 1);
}

}  // namespace
}  // namespace AssetServiceTests
