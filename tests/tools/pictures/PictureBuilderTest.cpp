// Making the pictures of a table with the real rasterizer: emoji from an SVG
// folder (small fixtures, and the installed package), recoloured fills, the
// builder's drawings, and rebuilding only what changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/TempFolder.h"
#include "engine/render/ImageCodec.h"
#include "tools/pictures/PictureBuilder.h"
#include "tools/pictures/SvgDrawings.h"

namespace {

namespace fs = std::filesystem;
using Engine::Color32;
using Tools::Pictures::PictureBuilder;
using Tools::Pictures::PictureOutcome;
using Tools::Pictures::PictureReport;

// The file is read in binary so that two results can be compared byte for byte. A file that cannot
// be opened gives an empty string and no error.
std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Missing parent folders are made first, because an ofstream does not create them. The stream is a
// temporary, so it is flushed and closed at the end of the statement and a build started on the
// next line sees the whole text.
void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A failed decode is recorded with its reason and gives null. ASSERT_TRUE cannot be used here,
// since it returns without a value, so a caller that wants to stop asserts on the returned
// pointer.
std::unique_ptr<Engine::Texture> Decode(const fs::path& file) {
    auto texture = Engine::ImageCodec::DecodeFile(file.string());
    EXPECT_TRUE(texture) << texture.Error();
    return texture ? std::move(*texture) : nullptr;
}

// One colour over the whole square, as the package's emoji fill their shapes.
std::string SquareEmoji(const char* colour) {
    // The first raw string ends just after the opening quote of fill and the second starts with
    // the closing one, so the colour lands inside the attribute. The rect covers the whole
    // viewBox, which makes the middle pixel the plain fill colour at any picture size.
    return std::string(R"(<svg id="emoji" viewBox="0 0 72 72" xmlns="http://www.w3.org/2000/svg">)") +
           R"(<g id="color"><rect x="0" y="0" width="72" height="72" fill=")" + colour + R"("/></g></svg>)";
}

// Each test gets a new fixture and so a new temporary folder, which means no picture or
// fingerprint carries over from another test. The three starting rows stand for the three kinds of
// work: a plain emoji, a recoloured emoji and a drawing.
class PictureBuilderTest : public ::testing::Test {
protected:
    // The path members are already set when this body runs. Tests rely on the row order too:
    // icons/cloud is first, so it is the first report and the first progress line.
    PictureBuilderTest() {
        WriteText(emoji / "2601.svg", SquareEmoji("#EA5A47"));
        WriteText(emoji / "1FA90.svg", SquareEmoji("#d22f27"));
        WriteTable(R"(
            {"name": "icons/cloud", "emoji": "2601", "size": 16},
            {"name": "planets/green", "emoji": "1FA90", "size": 24, "recolour": {"#d22f27": "#00ff00"}},
            {"name": "backgrounds/stars", "drawing": "stars", "size": [64, 36], "seed": 3,
             "colours": {"sky": "#000010", "glow": "#202040", "star": "#ffffff"}})");
    }

    // Takes the row objects with commas between them but without the outer brackets, and replaces
    // the whole table. A row left out is therefore a picture no longer listed.
    void WriteTable(const std::string& rows) { WriteText(table, "{\"pictures\": [" + rows + "]}"); }

    // A new builder is made for every call, so whatever one build knows of the build before it
    // must come from the disk.
    Engine::Result<std::vector<PictureReport>> Build() { return PictureBuilder(table, emoji, out).Build(); }

    // Keyed by name, so a test can compare a whole build at once without depending on the order of
    // the reports.
    static std::map<std::string, PictureOutcome> Outcomes(const std::vector<PictureReport>& reports) {
        std::map<std::string, PictureOutcome> outcomes;
        for (const PictureReport& report : reports) outcomes[report.name] = report.outcome;
        return outcomes;
    }

    // This must stay the first member: the paths below are initialised from it in declaration
    // order, and it is destroyed after them.
    PlatformTests::TempFolder folder;
    fs::path table = folder / "pictures.json";
    fs::path emoji = folder / "emoji";
    fs::path out = folder / "pictures";
};

TEST_F(PictureBuilderTest, MakesEveryPictureAtItsSize) {
    std::vector<std::string> lines;
    // The callback gets every report as the build goes, while the same reports come back in the
    // result. The two counts of three below check both ways.
    auto reports =
        PictureBuilder(table, emoji, out).Build([&](const PictureReport& r) { lines.push_back(r.Line()); });
    ASSERT_TRUE(reports) << reports.Error();
    ASSERT_EQ(reports->size(), 3u);
    ASSERT_EQ(lines.size(), 3u);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. What follows the bracket is left open.
    EXPECT_EQ(lines[0].rfind("[Pictures] icons/cloud: written (", 0), 0u) << lines[0];

    auto cloud = Decode(out / "icons" / "cloud.png");
    ASSERT_TRUE(cloud);
    EXPECT_EQ(cloud->Width(), 16);
    EXPECT_EQ(cloud->Height(), 16);
    // The fill #EA5A47 read as bytes is ea, 5a, 47. Pixel (8, 8) is in the middle of the 16 pixel
    // square, away from any blended border.
    EXPECT_EQ(cloud->GetPixel(8, 8), (Color32{0xea, 0x5a, 0x47, 255}));

    // The recoloured fill is what the picture shows.
    auto planet = Decode(out / "planets" / "green.png");
    ASSERT_TRUE(planet);
    EXPECT_EQ(planet->Width(), 24);
    EXPECT_EQ(planet->GetPixel(12, 12), (Color32{0, 255, 0, 255}));

    auto stars = Decode(out / "backgrounds" / "stars.png");
    ASSERT_TRUE(stars);
    EXPECT_EQ(stars->Width(), 64);
    EXPECT_EQ(stars->Height(), 36);
    EXPECT_EQ(stars->GetPixel(0, 0).a, 255) << "a background is opaque";
}

TEST_F(PictureBuilderTest, RebuildsOnlyWhatChanged) {
    ASSERT_TRUE(Build());
    // Both values are kept from the first build. The time shows that a second build leaves the
    // file alone, and the bytes are compared again after the emoji has been changed and put back.
    std::string cloudBytes = ReadBytes(out / "icons" / "cloud.png");
    auto stamp = fs::last_write_time(out / "icons" / "cloud.png");

    auto again = Build();
    ASSERT_TRUE(again) << again.Error();
    for (const auto& [name, outcome] : Outcomes(*again))
        EXPECT_EQ(outcome, PictureOutcome::Unchanged) << name;
    EXPECT_EQ((*again)[0].Line(), "[Pictures] icons/cloud: unchanged");
    // Equal bytes would not prove that the file was left alone, because drawing the same source
    // again gives the same bytes. The write time does.
    EXPECT_EQ(fs::last_write_time(out / "icons" / "cloud.png"), stamp);

    // A new recolour, a changed emoji file and a new size each rebuild their picture alone.
    WriteTable(R"(
        {"name": "icons/cloud", "emoji": "2601", "size": 16},
        {"name": "planets/green", "emoji": "1FA90", "size": 24, "recolour": {"#d22f27": "#0000ff"}},
        {"name": "backgrounds/stars", "drawing": "stars", "size": [64, 36], "seed": 3,
         "colours": {"sky": "#000010", "glow": "#202040", "star": "#ffffff"}})");
    auto recoloured = Build();
    ASSERT_TRUE(recoloured) << recoloured.Error();
    // The whole map is compared, so the test fails if planets/green is not rebuilt and also if
    // either of the others is rebuilt without need.
    EXPECT_EQ(Outcomes(*recoloured),
              (std::map<std::string, PictureOutcome>{{"icons/cloud", PictureOutcome::Unchanged},
                                                     {"planets/green", PictureOutcome::Written},
                                                     {"backgrounds/stars", PictureOutcome::Unchanged}}));
    // Written alone would not show which colour was used. #0000ff at the centre proves that the
    // new recolour reached the picture.
    EXPECT_EQ(Decode(out / "planets" / "green.png")->GetPixel(12, 12), (Color32{0, 0, 255, 255}));

    // The table stays as it is here, so only the emoji file itself can tell the builder that
    // icons/cloud is out of date.
    WriteText(emoji / "2601.svg", SquareEmoji("#ffffff"));
    auto redrawn = Build();
    ASSERT_TRUE(redrawn) << redrawn.Error();
    EXPECT_EQ(Outcomes(*redrawn).at("icons/cloud"), PictureOutcome::Written);
    EXPECT_EQ(Outcomes(*redrawn).at("planets/green"), PictureOutcome::Unchanged);
    EXPECT_NE(ReadBytes(out / "icons" / "cloud.png"), cloudBytes);

    // The same source again gives the same bytes.
    WriteText(emoji / "2601.svg", SquareEmoji("#EA5A47"));
    ASSERT_TRUE(Build());
    // This holds only while rasterizing and encoding are repeatable. A time or a random value
    // written into the PNG would break it.
    EXPECT_EQ(ReadBytes(out / "icons" / "cloud.png"), cloudBytes);

    // A lost output is made again even though its fingerprint is there.
    fs::remove(out / "backgrounds" / "stars.png");
    auto remade = Build();
    ASSERT_TRUE(remade) << remade.Error();
    EXPECT_EQ(Outcomes(*remade).at("backgrounds/stars"), PictureOutcome::Written);
}

TEST_F(PictureBuilderTest, RemovesPicturesNoLongerListed) {
    ASSERT_TRUE(Build());
    // The table shrinks from three rows to one, which leaves two finished pictures in the output
    // folder that no row asks for.
    WriteTable(R"({"name": "icons/cloud", "emoji": "2601", "size": 16})");
    auto reports = Build();
    ASSERT_TRUE(reports) << reports.Error();
    EXPECT_TRUE(fs::exists(out / "icons" / "cloud.png"));
    EXPECT_FALSE(fs::exists(out / "planets" / "green.png"));
    EXPECT_FALSE(fs::exists(out / "backgrounds" / "stars.png"));
    // The builder keeps its bookkeeping under SOURCES_FOLDER by picture name without the .png. The
    // entry has to go together with its picture.
    EXPECT_FALSE(fs::exists(out / PictureBuilder::SOURCES_FOLDER / "planets" / "green"));
}

// The first error makes the whole build fail. The cases fail at different points: 1F999 is a
// well-formed code with no file in the folder, #123456 is a good colour that the emoji does not
// use, and 26X1 is refused as a code because X is no hex digit.
TEST_F(PictureBuilderTest, FailuresNameThePicture) {
    struct Case {
        const char* rows;
        const char* error;
    };
    const Case CASES[] = {
        {R"({"name": "icons/lost", "emoji": "1F999", "size": 16})", "picture icons/lost: no emoji 1F999"},
        {R"({"name": "icons/cloud", "emoji": "2601", "size": 16, "recolour": {"#123456": "#ffffff"}})",
         "picture icons/cloud: the colour #123456 is no fill of the picture 2601"},
        {R"({"name": "icons/cloud", "emoji": "26X1", "size": 16})", "\"26X1\" is no emoji code"},
    };
    for (const Case& c : CASES) {
        WriteTable(c.rows);
        auto reports = Build();
        ASSERT_FALSE(reports) << c.rows;
        // Only a part of the message is compared, so other text may stand around it, such as the
        // path of the table.
        EXPECT_NE(reports.Error().find(c.error), std::string::npos) << reports.Error();
    }
    // An emoji file the rasterizer cannot read is reported, not half written.
    WriteText(emoji / "2601.svg", "<svg");
    // The table has to be written again, because the last case left a row with a bad code, and
    // that would fail before the rasterizer is reached.
    WriteTable(R"({"name": "icons/cloud", "emoji": "2601", "size": 16})");
    auto broken = Build();
    ASSERT_FALSE(broken);
    EXPECT_NE(broken.Error().find("picture icons/cloud: failed: rsvg-convert"), std::string::npos)
        << broken.Error();
    // Every earlier build in this test failed as well, so a cloud.png found here could only have
    // been left by the broken one.
    EXPECT_FALSE(fs::exists(out / "icons" / "cloud.png"));
}

TEST(PictureDrawingTest, DrawingsAreRepeatableAndFollowTheirSeed) {
    Tools::Pictures::ColourMap stars = {{"sky", "#000010"}, {"glow", "#202040"}, {"star", "#ffffff"}};
    using Tools::Pictures::SvgDrawings;
    // Size and colours are the same in both comparisons, so the seed alone accounts for the
    // difference in the second.
    EXPECT_EQ(SvgDrawings::StarField(320, 180, 5, stars), SvgDrawings::StarField(320, 180, 5, stars));
    EXPECT_NE(SvgDrawings::StarField(320, 180, 5, stars), SvgDrawings::StarField(320, 180, 6, stars));

    // The map's path ends at every spot, each marked with a pad.
    Tools::Pictures::ColourMap map = {
        {"ground", "#a9dc7f"}, {"shade", "#8fcb62"}, {"edge", "#b88a4e"}, {"path", "#f3e2b3"}};
    std::string svg = SvgDrawings::WorldMap(1000, 500, 1, map, SvgDrawings::DefaultSpots());
    // Checking the count first keeps the loop below from passing on an empty list.
    ASSERT_EQ(SvgDrawings::DefaultSpots().size(), 9u);
    for (const auto& [x, y] : SvgDrawings::DefaultSpots()) {
        std::ostringstream pad;
        // The search needs the exact text of the number. With fixed and one decimal, an x of 0.25
        // on a width of 1000 is written 250.0, where a stream's default format would write 250 and
        // find nothing.
        pad << std::fixed;
        pad.precision(1);
        pad << "<circle cx=\"" << x * 1000 << "\" cy=\"" << y * 500 << "\"";
        EXPECT_NE(svg.find(pad.str()), std::string::npos) << pad.str();
    }
    EXPECT_NE(svg.find("stroke=\"#f3e2b3\""), std::string::npos);
    EXPECT_NE(svg.find("fill=\"#a9dc7f\""), std::string::npos);
}

// Rasterized, the map shows a pad of its edge colour at every spot, where a world places its buttons.
TEST_F(PictureBuilderTest, AMapHasItsPadsWhereItsSpotsAre) {
    WriteTable(R"({"name": "maps/garden", "drawing": "map", "size": [400, 200], "seed": 2,
        "colours": {"ground": "#a9dc7f", "shade": "#8fcb62", "edge": "#b88a4e", "path": "#f3e2b3"}})");
    ASSERT_TRUE(Build());
    auto map = Decode(out / "maps" / "garden.png");
    ASSERT_TRUE(map);
    // A spot is a fraction of the size with y measured from the top, while GetPixel counts rows
    // from the bottom. On this 400 by 200 map the spot (0.5, 0.5) is column 200 and row 199 - 100
    // = 99.
    for (const auto& [x, y] : Tools::Pictures::SvgDrawings::DefaultSpots()) {
        // Rows count from the bottom.
        Color32 pixel = map->GetPixel(static_cast<int>(x * 400), 199 - static_cast<int>(y * 200));
        EXPECT_EQ(pixel, (Color32{0xb8, 0x8a, 0x4e, 255})) << x << "," << y;
    }
    EXPECT_EQ(map->GetPixel(2, 2).a, 255);
}

// Rasterized, a tile is a rounded face of its colour with transparent corners
// and the letter in the middle; a letter that is markup in SVG still draws.
TEST_F(PictureBuilderTest, ATileShowsItsLetterOnItsFace) {
    // White, grey and blue are far enough apart for the pixel count below to tell the letter from
    // the face and the edge.
    const std::string colours = R"("colours": {"tile": "#ffffff", "edge": "#808080", "letter": "#0000ff"})";
    // The order matters, because the comparisons after the loop use the places: 0 is I, 1 is W and
    // 2 is the letter with the tilde. The last two would break the SVG if written unescaped.
    const std::vector<std::string> letters = {"I", "W", "\u00d1", "&", "<"};
    std::string rows;
    for (size_t i = 0; i < letters.size(); ++i) {
        // A comma goes before every row but the first. The names run from l0 to l4, so the index
        // of a letter also finds its picture again.
        rows += (i ? "," : "") + std::string(R"({"name": "letters/l)") + std::to_string(i) +
                R"(", "drawing": "tile", "size": 96, "letter": ")" + letters[i] + "\", " + colours + "}";
    }
    WriteTable(rows);
    auto built = Build();
    ASSERT_TRUE(built) << built.Error();
    struct Counts {
        int letter = 0;
        int letterAtTop = 0;  // in the upper third of the face: accents and tildes
    };
    std::vector<Counts> counts;
    for (size_t i = 0; i < letters.size(); ++i) {
        auto tile = Decode(out / "letters" / ("l" + std::to_string(i) + ".png"));
        ASSERT_TRUE(tile) << letters[i];
        ASSERT_EQ(tile->Width(), 96);
        EXPECT_EQ(tile->GetPixel(0, 0).a, 0) << letters[i] << ": the corners are round";
        EXPECT_EQ(tile->GetPixel(95, 95).a, 0) << letters[i];
        // Rows count from the bottom; the face's left middle is away from the letter.
        EXPECT_EQ(tile->GetPixel(12, 50), (Color32{255, 255, 255, 255})) << letters[i];
        Counts count;
        for (int y = 0; y < 96; ++y) {
            for (int x = 0; x < 96; ++x) {
                Color32 pixel = tile->GetPixel(x, y);
                // Only solid letter pixels count. The white face fails on red and green, the grey
                // edge fails on blue, and a half blend of blue and white, about (128, 128, 255),
                // fails on red, so blurred outlines are left out.
                if (pixel.a == 255 && pixel.b > 200 && pixel.r < 60 && pixel.g < 60) {
                    ++count.letter;
                    // Rows 63 to 95 are the top 33 of the 96, since row 0 is the bottom one.
                    if (y > 62) ++count.letterAtTop;
                }
            }
        }
        EXPECT_GT(count.letter, 96 * 96 / 50) << letters[i] << ": the letter is drawn large";
        counts.push_back(count);
    }
    EXPECT_LT(counts[0].letter * 2, counts[1].letter) << "an I is thinner than a W";
    EXPECT_GT(counts[2].letterAtTop, counts[0].letterAtTop) << "the tilde of the \u00d1 shows above it";
}

// This looks at the SVG text and not at pixels, so it can check the font name and the escaping,
// which the rasterized test cannot see directly.
TEST(PictureDrawingTest, ATileWritesItsLetterInTheTileFontWithItsColours) {
    Tools::Pictures::ColourMap colours = {{"tile", "#fff4d6"}, {"edge", "#e0a84a"}, {"letter", "#3b4a8c"}};
    using Tools::Pictures::SvgDrawings;
    const std::string svg = SvgDrawings::Tile(160, 160, "\u00d1", colours);
    EXPECT_NE(svg.find(std::string("font-family=\"") + SvgDrawings::TILE_FONT + "\""), std::string::npos);
    // The fill, the letter and the closing tag are searched as one piece, which ties the colour to
    // the letter itself. A fill somewhere else in the drawing would not match.
    EXPECT_NE(svg.find("fill=\"#3b4a8c\">\u00d1</text>"), std::string::npos) << svg;
    EXPECT_NE(svg.find("fill=\"#fff4d6\""), std::string::npos);
    EXPECT_NE(svg.find("fill=\"#e0a84a\""), std::string::npos);
    // A bare ampersand starts an entity in XML, so the letter has to be written as &amp; for the
    // SVG to be readable.
    EXPECT_NE(SvgDrawings::Tile(160, 160, "&", colours).find(">&amp;</text>"), std::string::npos);
    EXPECT_NE(SvgDrawings::Tile(160, 160, "A", colours), SvgDrawings::Tile(160, 160, "B", colours));
}

#ifndef PLANETS_EMOJI_FOLDER
// A build may define the folder itself, and this is the fallback. PLANETS_SOURCE_DIR must be a
// string literal, because it is joined to the path by literal concatenation.
#define PLANETS_EMOJI_FOLDER PLANETS_SOURCE_DIR "/tools/pictures/node_modules/openmoji/color/svg"
#endif

// The installed package's ringed planet, recoloured as the worlds' planets are.
TEST(PictureBuilderPackageTest, RasterizesARealEmoji) {
    PlatformTests::TempFolder folder;
    // Recolouring a fill that the emoji lacks is an error, so this build succeeds only if the
    // package's file really uses all three of these colours.
    WriteText(folder / "pictures.json", R"({"pictures": [
        {"name": "planets/ringed", "emoji": "1FA90", "size": 128,
         "recolour": {"#ea5a47": "#00ff00", "#d22f27": "#008000", "#f1b31c": "#0000ff"}}]})");
    auto reports = PictureBuilder(folder / "pictures.json", PLANETS_EMOJI_FOLDER, folder / "out").Build();
    ASSERT_TRUE(reports) << reports.Error() << " (scripts/install-deps installs the package)";
    auto planet = Decode(folder / "out" / "planets" / "ringed.png");
    ASSERT_TRUE(planet);
    EXPECT_EQ(planet->Width(), 128);
    EXPECT_EQ(planet->Height(), 128);
    int opaque = 0;
    int green = 0;
    int red = 0;
    for (const Color32& pixel : planet->GetPixels()) {
        if (pixel.a == 0) continue;
        ++opaque;
        // Only the exact, fully opaque new body colour counts, so blended outline pixels do not.
        if (pixel.a == 255 && pixel.g == 255 && pixel.r == 0 && pixel.b == 0) ++green;
        // The limits catch both replaced reds: #ea5a47 is (234, 90, 71) and #d22f27 is (210, 47,
        // 39). The replaced yellow #f1b31c has a green of 179 and is not covered by this count.
        if (pixel.r > 200 && pixel.g < 120) ++red;
    }
    // A disc of about a third of the width with its ring: a good part of the square, not all of it.
    EXPECT_GT(opaque, 128 * 128 / 5);
    // Of the 16384 pixels, between 3276 and 12288 may be covered. A blank picture fails the lower
    // limit and a filled square fails this one.
    EXPECT_LT(opaque, 128 * 128 * 3 / 4);
    EXPECT_GT(green, 128 * 128 / 20) << "the body took the new colour";
    EXPECT_EQ(red, 0) << "no fill kept the old colour";
    EXPECT_EQ(planet->GetPixel(0, 0).a, 0) << "the corners stay transparent";
}

}  // namespace
