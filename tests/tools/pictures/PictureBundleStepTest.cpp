// The picture step inside the content build: pictures made into a folder of
// the build tree, then packed by picture lists into their bundles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/bundles/Bundle.h"
#include "engine/platform/TempFolder.h"
#include "tools/content/ContentBuilder.h"
#include "tools/pictures/PictureBuilder.h"
#include "tools/pictures/PictureBundleStep.h"

namespace {

namespace fs = std::filesystem;
using Tools::Pictures::PictureBuilder;
using Tools::Pictures::PictureBundleStep;

// Reading in binary keeps the bytes exact for the comparison with bundle entries. A file that
// cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Parent folders are made as needed and an old file is replaced. The temporary stream closes with
// the statement, so the next build reads the full text.
void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Takes a picture of a whole folder as relative path and content, so two builds can be compared
// with one ==. Paths are written with forward slashes on every platform, which is why the tests
// can look up "shared/icons". The folder must exist, or the iterator throws.
std::map<std::string, std::string> Files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        if (item.is_regular_file())
            files[item.path().lexically_relative(folder).generic_string()] = ReadBytes(item);
    }
    return files;
}

std::string Square(const char* colour) {
    return std::string(
               R"(<svg viewBox="0 0 72 72" xmlns="http://www.w3.org/2000/svg"><rect width="72" height="72" fill=")") +
           colour + R"("/></svg>)";
}

// Two emoji and a drawing, in two bundles through two picture lists.
class PictureBundleStepTest : public ::testing::Test {
protected:
    // The icons bundle holds nothing but a list, while the planets bundle holds a list beside an
    // ordinary file, so both ways into a bundle are covered.
    PictureBundleStepTest() {
        WriteText(emoji / "2601.svg", Square("#d0cfce"));
        WriteText(emoji / "1F3C6.svg", Square("#f1b31c"));
        WriteText(table, R"({"pictures": [
            {"name": "icons/cloud", "emoji": "2601", "size": 32},
            {"name": "icons/trophy", "emoji": "1F3C6", "size": 32},
            {"name": "planets/blue", "drawing": "planet", "size": 48,
             "colours": {"body": "#3fa9e0", "shade": "#1e6aa6", "spot": "#ffffff"}}]})");
        WriteText(bundles / "shared" / "icons" / "icons.pictures",
                  R"({"pictures": ["icons/cloud", "icons/trophy"]})");
        WriteText(bundles / "shared" / "planets" / "planets.pictures", R"({"pictures": ["planets/blue"]})");
        WriteText(bundles / "shared" / "planets" / "CREDITS.txt", "made by the build");
    }

    // What content_build --pictures does: the pictures first, then the bundles.
    Tools::ContentBuildReport Build() {
        // A failure is recorded with EXPECT_TRUE, since this method returns a value and
        // ASSERT_TRUE could not be used. The bundle build then still runs.
        auto made = PictureBuilder(table, emoji, pictures).Build();
        EXPECT_TRUE(made) << made.Error();
        // The state file lies outside the output folder, so it does not show up when the tests
        // compare the output of two builds.
        Tools::ContentBuilder builder(
            {.sourceFolder = bundles, .outputFolder = output, .stateFile = folder / "state.json"});
        // The step takes finished pictures from this folder, so they must be made before the
        // builder runs. The builder takes ownership of the step, and each call makes both anew, so
        // only files on disk link one build to the next.
        builder.AddStep(std::make_unique<PictureBundleStep>(pictures));
        Tools::ContentBuildReport report = builder.Build();
        EXPECT_TRUE(report.ok) << report.error;
        return report;
    }

    // Declared first because the paths below are built from it in declaration order.
    PlatformTests::TempFolder folder;
    fs::path table = folder / "pictures.json";
    fs::path emoji = folder / "emoji";
    fs::path pictures = folder / "pictures";
    fs::path bundles = folder / "bundles";
    fs::path output = folder / "out";
};

TEST_F(PictureBundleStepTest, ListsBecomeEntriesAndARerunChangesNothing) {
    Build();
    auto icons = Engine::Bundle::OpenFile(output / "shared/icons", "shared/icons");
    ASSERT_TRUE(icons) << icons.Error();
    // An entry is named by the last part of the picture name plus .png, so icons/cloud becomes
    // cloud.png. The list file itself is not an entry.
    EXPECT_EQ((*icons)->AssetNames(), (std::vector<std::string>{"cloud.png", "trophy.png"}));
    auto cloud = (*icons)->ReadEntry("cloud.png");
    ASSERT_TRUE(cloud);
    // The picture goes into the bundle byte for byte, without being encoded again.
    EXPECT_EQ(std::string(cloud->begin(), cloud->end()), ReadBytes(pictures / "icons" / "cloud.png"));
    auto planets = Engine::Bundle::OpenFile(output / "shared/planets", "shared/planets");
    ASSERT_TRUE(planets) << planets.Error();
    // The names are expected in byte order, where a capital C comes before a small b.
    EXPECT_EQ((*planets)->AssetNames(), (std::vector<std::string>{"CREDITS.txt", "blue.png"}));

    std::map<std::string, std::string> before = Files(output);
    Tools::ContentBuildReport again = Build();
    EXPECT_EQ(again.built, 0);
    // Three outputs are counted although there are only two source bundles. The output file Linux,
    // which the next test compares, is the third.
    EXPECT_EQ(again.unchanged, 3);
    EXPECT_EQ(Files(output), before);
}

TEST_F(PictureBundleStepTest, AChangedPictureChangesOnlyTheBundleHoldingIt) {
    Build();
    std::map<std::string, std::string> before = Files(output);
    WriteText(emoji / "1F3C6.svg", Square("#fcea2b"));
    Tools::ContentBuildReport report = Build();
    std::map<std::string, std::string> after = Files(output);
    // Operator [] gives an empty string for a missing path, so a bundle that disappeared would
    // also count as changed here.
    EXPECT_NE(after["shared/icons"], before["shared/icons"]);
    EXPECT_EQ(after["shared/planets"], before["shared/planets"]);
    EXPECT_NE(after["Linux"], before["Linux"]);
    // The two are shared/icons and Linux, which changes along with the bundle. The planets bundle
    // is not built again.
    EXPECT_EQ(report.built, 2);
}

TEST_F(PictureBundleStepTest, ABadListStopsTheBuildNamingTheListAndTheFault) {
    // The pictures are made first, so that the list is the only thing wrong in each case. The last
    // two cases also show the order of the checks. icons/blue fails as not made before
    // planets/blue is reached, though both would be blue.png. more/cloud was not made either, but
    // its clash with icons/cloud is reported first.
    Build();
    struct Case {
        std::string list;
        std::string fault;
    } cases[] = {
        {R"(["icons/cloud"])", "a picture list is {\"pictures\""},
        {R"({"pictures": [7]})", "picture names are strings, not 7"},
        {R"({"pictures": ["../cloud"]})", "\"../cloud\" is no picture name"},
        {R"({"pictures": ["icons/cloud", "icons/cloud"]})", "\"icons/cloud\" is listed twice"},
        {R"({"pictures": ["icons/blue", "planets/blue"]})", "the picture icons/blue was not made"},
        {R"({"pictures": ["icons/cloud", "more/cloud"]})",
         "two pictures of the list would both be cloud.png"},
    };
    for (const Case& c : cases) {
        WriteText(bundles / "shared" / "icons" / "icons.pictures", c.list);
        // The bad builds get an output folder and a state file of their own, apart from those of
        // the good build above.
        Tools::ContentBuilder builder(
            {.sourceFolder = bundles, .outputFolder = folder / "bad", .stateFile = folder / "bad.json"});
        builder.AddStep(std::make_unique<PictureBundleStep>(pictures));
        Tools::ContentBuildReport report = builder.Build();
        EXPECT_FALSE(report.ok) << c.list;
        // The message leads from the outside in: the bundle, the list file in it, then the fault.
        EXPECT_NE(report.error.find("shared/icons: icons.pictures: pictures: " + c.fault), std::string::npos)
            << report.error;
    }
}

TEST(PictureBundleStepClaimTest, OnlyPictureListsAreTheStepsAndItsFingerprintFollowsThePictures) {
    PlatformTests::TempFolder folder;
    // The folder does not exist yet at this point, and claiming a file does not need it. The
    // ending .pictures decides.
    PictureBundleStep step(folder / "pictures");
    EXPECT_TRUE(step.Claims({folder / "a" / "icons.pictures", "icons.pictures"}));
    EXPECT_FALSE(step.Claims({folder / "a" / "icons.json", "icons.json"}));
    EXPECT_FALSE(step.Claims({folder / "a" / "cloud.png", "cloud.png"}));

    WriteText(folder / "pictures" / "icons" / "cloud.png", "one");
    WriteText(folder / "pictures" / ".sources" / "icons" / "cloud", "bookkeeping");
    // Every fingerprint is taken from a new step, so a value remembered by an earlier one cannot
    // hide a change.
    std::string one = PictureBundleStep(folder / "pictures").Fingerprint();
    WriteText(folder / "pictures" / ".sources" / "icons" / "cloud", "other bookkeeping");
    // The builder's bookkeeping under .sources is left out of the fingerprint, so a change there
    // alone does not count as a change of the pictures.
    EXPECT_EQ(PictureBundleStep(folder / "pictures").Fingerprint(), one);
    WriteText(folder / "pictures" / "icons" / "cloud.png", "two");
    // Both contents are three bytes long, so comparing file sizes would not be enough to notice
    // this change.
    EXPECT_NE(PictureBundleStep(folder / "pictures").Fingerprint(), one);
}

}  // namespace
