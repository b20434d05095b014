/*
 * Checks the manifest that records name, hash, CRC, size and dependencies for each bundle.
 * Describe makes an entry from archive bytes, ToJson and Parse carry the entries through text, and
 * Check compares received bytes with an entry. Parse and FromBundle report failure through a
 * Result, whereas Check returns a reason string that is empty when all is well.
 */
#include <gtest/gtest.h>

#include "BundleTestSupport.h"
#include "engine/bundles/Bundle.h"
#include "engine/bundles/BundleManifest.h"

namespace Engine {
namespace {

using BundleTest::Bytes;

// The first name is given in mixed case while the dependency on it is written in lower case. They
// match because Describe lowers the name it stores.
BundleManifest Sample() {
    BundleManifest manifest;
    BundleManifestEntry shared = BundleManifestEntry::Describe("Shared/Pictures", Bytes("shared archive"));
    BundleManifestEntry level = BundleManifestEntry::Describe("worlds/0/level1", Bytes("level archive"));
    level.dependencies = {"shared/pictures"};
    manifest.Add(shared);
    manifest.Add(level);
    return manifest;
}

TEST(BundleManifestTest, DescribeGivesHashCrcAndSizeOfTheArchive) {
    // The expected digests are literals, so a change of algorithm or byte order fails here even if
    // writer and reader still agree with each other. The size 43 counts the characters of the
    // sentence without a terminating zero.
    BundleManifestEntry entry =
        BundleManifestEntry::Describe("A", Bytes("The quick brown fox jumps over the lazy dog"));
    EXPECT_EQ(entry.name, "a");
    EXPECT_EQ(entry.hash.ToString(), "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(entry.crc, 0x414FA339u);
    EXPECT_EQ(entry.size, 43u);
}

TEST(BundleManifestTest, JsonRoundTripKeepsEveryEntryInOrder) {
    BundleManifest manifest = Sample();
    Result<BundleManifest> read = BundleManifest::Parse(manifest.ToJson());
    // The Result must be known to hold a value before it is dereferenced below.
    ASSERT_TRUE(read) << read.Error();
    EXPECT_EQ(*read, manifest);
    EXPECT_EQ(read->GetAllAssetBundles(), (std::vector<std::string>{"shared/pictures", "worlds/0/level1"}));
}

// Unknown names are no error: the hash comes back invalid and the dependency list empty, so a
// caller has to test the hash to tell an unknown bundle from one without dependencies.
TEST(BundleManifestTest, LookupsIgnoreCaseAndUnknownNamesHaveNoHash) {
    BundleManifest manifest = Sample();
    EXPECT_EQ(manifest.GetAllDependencies("Worlds/0/LEVEL1"), (std::vector<std::string>{"shared/pictures"}));
    EXPECT_TRUE(manifest.GetAssetBundleHash("SHARED/pictures").IsValid());
    EXPECT_FALSE(manifest.GetAssetBundleHash("worlds/9/level9").IsValid());
    EXPECT_TRUE(manifest.GetAllDependencies("worlds/9/level9").empty());
}

TEST(BundleManifestTest, CheckNamesWhatDiffers) {
    std::vector<uint8_t> archive = Bytes("level archive");
    BundleManifestEntry entry = BundleManifestEntry::Describe("level", archive);
    std::vector<uint8_t> flipped = archive;
    // Changing one bit keeps the length at 13, so this case passes the size test and reaches the
    // checksum.
    flipped[3] ^= 1;
    BundleManifestEntry wrongCrc = entry;
    wrongCrc.crc ^= 1;
    BundleManifestEntry wrongHash = entry;
    // Only the hash is wrong here, so this case gets past size and CRC. The flipped archive
    // differs in its hash too but is reported as a CRC mismatch, which shows that the CRC is
    // compared first.
    wrongHash.hash = Hash128();
    const std::vector<std::tuple<const char*, BundleManifestEntry, std::vector<uint8_t>, std::string>> cases =
        {
            {"same", entry, archive, ""},
            {"truncated", entry, Bytes("level"), "size 5 instead of 13"},
            {"flipped byte", entry, flipped, "CRC-32 mismatch"},
            {"wrong manifest CRC", wrongCrc, archive, "CRC-32 mismatch"},
            {"wrong manifest hash", wrongHash, archive, "hash mismatch"},
        };
    for (const auto& [label, described, bytes, reason] : cases) {
        EXPECT_EQ(BundleManifest::Check(described, bytes), reason) << label;
    }
}

TEST(BundleManifestTest, MalformedDocumentsAreRefusedWithAReason) {
    // A well-formed hash of 32 hex digits, so the cases using it fail for the fault they are meant
    // to show and not for the hash.
    const std::string hash = std::string(32, 'a');
    // Several cases sit just past a limit: 4294967296 is 2^32, one more than a 32-bit CRC can
    // hold, and 1e999 overflows a double. The names "a" and "A" count as duplicates because case
    // is ignored. The 100000 nested brackets would exhaust the stack of a recursive parser without
    // a depth limit, and the byte 0xff is not valid UTF-8.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not json", "the manifest: not a JSON document"},
        {R"([1, 2])", "not a JSON object"},
        {R"({"bundles": []})", "\"format\": 1"},
        {R"({"format": 2, "bundles": []})", "\"format\": 1"},
        {R"({"format": 1})", "\"bundles\" list"},
        {R"({"format": 1, "bundles": [{"name": "a"}]})", "bundles[0]: needs"},
        {R"({"format": 1, "bundles": [{"name": "a", "hash": "xyz", "crc": 1, "size": 2}]})",
         "malformed hash"},
        {R"({"format": 1, "bundles": [{"name": "a", "hash": ")" + hash +
             R"(", "crc": 4294967296, "size": 2}]})",
         "malformed hash or CRC"},
        {R"({"format": 1, "bundles": [{"name": "../a", "hash": ")" + hash + R"(", "crc": 1, "size": 2}]})",
         "leaves its folder"},
        {R"({"format": 1, "bundles": [{"name": "a", "hash": ")" + hash +
             R"(", "crc": 1, "size": 2, "dependencies": ["/etc"]}]})",
         "not a bundle name"},
        {R"({"format": 1, "bundles": [{"name": "a", "hash": ")" + hash + R"(", "crc": 1, "size": 2},
              {"name": "A", "hash": ")" +
             hash + R"(", "crc": 1, "size": 2}]})",
         "listed twice"},
        {R"({"format": 1, "bundles": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "nested deeper than"},
        {R"({"format": 1, "bundles": [{"name": ")" + std::string(1 << 20, 'n') + "\xff\"}]}",
         "malformed JSON"},
        {R"({"format": 1, "bundles": [{"name": "a", "size": 1e999}]})", "malformed JSON"},
    };
    for (const auto& [text, reason] : cases) {
        Result<BundleManifest> read = BundleManifest::Parse(text);
        // One input is over a megabyte long, so failure messages show only its beginning.
        EXPECT_FALSE(read) << text.substr(0, 200);
        EXPECT_NE(read.Error().find(reason), std::string::npos)
            << text.substr(0, 200) << ": " << read.Error().substr(0, 500);
        // The message must not quote the whole input: the name of 1048576 letters still has to
        // give an error below 600 bytes.
        EXPECT_LT(read.Error().size(), 600u) << text.substr(0, 200);
    }
}

TEST(BundleManifestTest, TheManifestBundleCarriesItAsATextAsset) {
    BundleManifest manifest = Sample();
    auto archive = BundleTest::Archive({{BundleManifest::ASSET_NAME, Bytes(manifest.ToJson())}});
    auto bundle = Bundle::OpenBytes(archive, "Linux");
    ASSERT_TRUE(bundle);
    // The first star opens the Result and the second the owning pointer inside it.
    Result<BundleManifest> read = BundleManifest::FromBundle(**bundle);
    ASSERT_TRUE(read) << read.Error();
    EXPECT_EQ(*read, manifest);

    // A bundle that opens well but lacks the manifest entry must give an error naming that entry,
    // not an empty manifest.
    auto other = Bundle::OpenBytes(BundleTest::Archive({{"x.txt", Bytes("x")}}), "Linux");
    ASSERT_TRUE(other);
    Result<BundleManifest> none = BundleManifest::FromBundle(**other);
    EXPECT_FALSE(none);
    EXPECT_NE(none.Error().find("AssetBundleManifest"), std::string::npos) << none.Error();
}

}  // namespace
}  // namespace Engine
