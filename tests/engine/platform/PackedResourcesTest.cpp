/*
 * Checks how a resource name becomes text read from a folder, and which names are turned away. The
 * fixture lays out a temporary share folder holding one JSON file, and the tests add files,
 * folders or links around it before asking LoadText for a name. The first test also reaches that
 * folder through the process-wide path in DataPaths, which is why the fixture resets that path
 * when a test ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TempFolder.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/PackedResources.h"

namespace {

using namespace Engine;
namespace fs = std::filesystem;

class PackedResourcesTest : public ::testing::Test {
protected:
    PackedResourcesTest() {
        // The folder has to exist first, because opening an output stream creates the file but not
        // its parents.
        fs::create_directories(Root() / "Localization");
        Write(Root() / "Localization" / "en.json", R"({"play": "Play"})");
    }
    // The body runs before _folder is destroyed, so the shared path is reset while the folder it
    // names still exists.
    ~PackedResourcesTest() override { DataPaths::Reset(); }

    fs::path Root() const { return _folder / "share"; }
    // The temporary stream closes at the end of the statement, so the text is on disk when this
    // returns.
    static void Write(const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }

    PlatformTests::TempFolder _folder;
};

TEST_F(PackedResourcesTest, ANameIsAFileBelowTheApplicationDataFolderWithoutItsExtension) {
    DataPaths::SetApplicationDataPath(Root());
    Result<std::string> text = PackedResources::LoadText("Localization/en");
    ASSERT_TRUE(text) << text.Error();
    EXPECT_EQ(*text, R"({"play": "Play"})");
    EXPECT_EQ(PackedResources::LoadText(Root(), "Localization/en"), std::string(R"({"play": "Play"})"));
}

TEST_F(PackedResourcesTest, AMissingResourceIsAFailureNamingIt) {
    Result<std::string> text = PackedResources::LoadText(Root(), "Localization/fr");
    ASSERT_FALSE(text);
    EXPECT_NE(text.Error().find("'Localization/fr'"), std::string::npos) << text.Error();
    // The folder carries the .json ending, so the lookup finds an entry and has to refuse it for
    // its type.
    fs::create_directories(Root() / "Localization" / "folder.json");
    EXPECT_FALSE(PackedResources::LoadText(Root(), "Localization/folder")) << "a folder is no text";
    EXPECT_FALSE(PackedResources::LoadText(Root(), "Localization/en.json")) << "the extension is not named";
}

TEST_F(PackedResourcesTest, NamesThatCouldLeaveTheFolderAreRefusedUnread) {
    Write(_folder / "secret.json", "secret");
    Write(Root() / "Localization" / "a..b.json", "dots");
    // secret.json exists one level above Root(), so a climbing name that got through would load
    // text rather than fail as missing. The last entry passes its length, 15 + 1 + 12 = 28,
    // because otherwise the string would end at the null and become the valid "Localization/en".
    const std::string unsafe[] = {
        "",
        "../secret",
        "Localization/../../secret",
        "..",
        "Localization/a..b",  // refused too: the rule is textual
        "Localization\\en",
        "/" + (_folder / "secret").string(),
        (_folder / "secret").string(),
        std::string("Localization/en\0../../secret", 28),
    };
    for (const std::string& name : unsafe) {
        EXPECT_FALSE(PackedResources::IsSafeName(name)) << name;
        Result<std::string> text = PackedResources::LoadText(Root(), name);
        EXPECT_FALSE(text) << name;
    }
    EXPECT_TRUE(PackedResources::IsSafeName("Localization/en"));
    EXPECT_TRUE(PackedResources::IsSafeName("a.b/c"));
}

TEST_F(PackedResourcesTest, ALinkThatLeadsOutOfTheFolderIsNotFollowed) {
    Write(_folder / "secret.json", "secret");
    fs::create_symlink(_folder / "secret.json", Root() / "Localization" / "out.json");
    fs::create_symlink(Root() / "Localization" / "en.json", Root() / "Localization" / "alias.json");
    Result<std::string> outside = PackedResources::LoadText(Root(), "Localization/out");
    ASSERT_FALSE(outside);
    // Checking the wording tells this refusal apart from that of a missing file.
    EXPECT_NE(outside.Error().find("outside"), std::string::npos) << outside.Error();
    EXPECT_EQ(PackedResources::LoadText(Root(), "Localization/alias"), std::string(R"({"play": "Play"})"))
        << "a link that stays inside is fine";
}

TEST_F(PackedResourcesTest, AnOversizedFileIsRefused) {
    // One byte past the limit is the smallest size that must fail.
    std::ofstream(Root() / "Localization" / "big.json", std::ios::binary)
        << std::string(PackedResources::MAX_TEXT_BYTES + 1, ' ');
    EXPECT_FALSE(PackedResources::LoadText(Root(), "Localization/big"));
}

}  // namespace
