// The picture table: what a row may say, and the reason given for each row
// that cannot be made as written.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/platform/TempFolder.h"
#include "tools/pictures/PictureTable.h"

namespace {

using Tools::Pictures::Drawing;
using Tools::Pictures::PictureTable;

// Wraps row objects into a whole table, so a test can state only the rows it is about. With
// several rows the caller writes the commas between them.
std::string Table(const std::string& rows) {
    return "{\"pictures\": [" + rows + "]}";
}

// The rows mix spellings on purpose: lower-case codes, upper-case and three-digit colours, one
// size or two. The checks then show the single form in which the parser hands each of them on.
TEST(PictureTableTest, ReadsEmojiAndDrawingRows) {
    auto table = PictureTable::Parse(Table(R"(
        {"name": "icons/cloud", "emoji": "2601", "size": 256},
        {"name": "planets/ringed_garden", "emoji": "1fa90", "size": 512,
         "recolour": {"#EA5A47": "#5CB85C", "#fff": "#123"}},
        {"name": "digits/one", "emoji": "0031-fe0f-20e3", "size": 64},
        {"name": "maps/garden", "drawing": "map", "size": [1920, 1080], "seed": 11,
         "colours": {"ground": "#a9dc7f", "shade": "#8fcb62", "edge": "#b88a4e", "path": "#f3e2b3"},
         "spots": [[0.1, 0.9], [0.5, 0.5], [0.9, 0.1]]},
        {"name": "letters/enye", "drawing": "tile", "size": 160, "letter": "\u00d1",
         "colours": {"tile": "#fff4d6", "edge": "#e0a84a", "letter": "#3b4a8c"}})"));
    ASSERT_TRUE(table) << table.Error();
    const auto& pictures = table->Pictures();
    // Stops the test before the indexing below if a row is missing.
    ASSERT_EQ(pictures.size(), 5u);

    EXPECT_EQ(pictures[0].name, "icons/cloud");
    EXPECT_EQ(pictures[0].emoji, "2601");
    EXPECT_EQ(pictures[0].drawing, Drawing::None);
    // One number as the size sets both sides. A drawing may give width and height apart, as the
    // map row does.
    EXPECT_EQ(pictures[0].width, 256);
    EXPECT_EQ(pictures[0].height, 256);
    // The entry name is the part after the last slash plus .png, so the folder part is dropped.
    EXPECT_EQ(pictures[0].EntryName(), "cloud.png");

    // Codes come out as the package names its files; colours in one form.
    EXPECT_EQ(pictures[1].emoji, "1FA90");
    // Keys and values both come out in lower case, so the row's #EA5A47 must be looked up as
    // #ea5a47.
    EXPECT_EQ(pictures[1].recolour.at("#ea5a47"), "#5cb85c");
    // Short colours are widened by doubling each digit: #fff becomes #ffffff and #123 becomes
    // #112233.
    EXPECT_EQ(pictures[1].recolour.at("#ffffff"), "#112233");
    // An emoji of several code points keeps them in order with hyphens between, and each is put in
    // upper case.
    EXPECT_EQ(pictures[2].emoji, "0031-FE0F-20E3");

    EXPECT_EQ(pictures[3].drawing, Drawing::WorldMap);
    EXPECT_EQ(pictures[3].width, 1920);
    EXPECT_EQ(pictures[3].height, 1080);
    EXPECT_EQ(pictures[3].seed, 11u);
    EXPECT_EQ(pictures[3].colours.at("path"), "#f3e2b3");
    // The count is asserted because the next line reads the third spot.
    ASSERT_EQ(pictures[3].spots.size(), 3u);
    EXPECT_DOUBLE_EQ(pictures[3].spots[2].first, 0.9);
    EXPECT_EQ(pictures[3].EntryName(), "garden.png");

    // A tile's letter is one character of several bytes.
    EXPECT_EQ(pictures[4].drawing, Drawing::Tile);
    EXPECT_EQ(pictures[4].letter, "\xc3\x91");
    EXPECT_EQ(pictures[4].colours.at("letter"), "#3b4a8c");
    EXPECT_EQ(pictures[4].EntryName(), "enye.png");
}

// One faulty table with the reason expected for it. The field what also becomes part of the test's
// name, so two entries must still differ after every character other than a letter or digit has
// turned into an underscore.
struct BadTable {
    const char* what;
    std::string text;
    const char* error;  // a part of the reason given
};

// Every BadTable runs as a test of its own, so one wrong message does not hide the others.
class PictureTableErrorTest : public ::testing::TestWithParam<BadTable> {};

TEST_P(PictureTableErrorTest, NamesTheFault) {
    auto table = PictureTable::Parse(GetParam().text);
    ASSERT_FALSE(table) << GetParam().what;
    // Only a part of the message is searched for, which leaves the wording around it free to
    // change.
    EXPECT_NE(table.Error().find(GetParam().error), std::string::npos) << table.Error();
}

// A complete set of colours for a stars drawing. It lets a row be right in everything but the
// fault under test, since a missing colour would be an error of its own. There is no comma at
// either end, so each row adds its own.
const std::string STARS = R"("colours": {"sky": "#000000", "glow": "#111111", "star": "#ffffff"})";
// The same for a tile, whose three colours are tile, edge and letter.
const std::string TILE = R"("colours": {"tile": "#ffffff", "edge": "#111111", "letter": "#000000"})";

// Each row aims at one rule. A picture without a usable name is told by its place, counted from 1,
// and the others by name. Sizes 0 and 5000 lie on either side of the allowed 1 to 4096. The colour
// #ff00 has four digits, where three or six are accepted. The code 261 is one digit short, and
// 0031-FE shows that every part of a longer code is checked, not just the first.
INSTANTIATE_TEST_SUITE_P(
    Rows, PictureTableErrorTest,
    ::testing::Values(
        BadTable{"not JSON", "{\"pictures\": [", "not JSON"},
        BadTable{"no list", "{\"images\": []}", "{\"pictures\": [...]}"},
        BadTable{"no name", Table(R"({"emoji": "2601", "size": 8})"),
                 "picture 1: a picture needs a \"name\""},
        BadTable{"upper-case name", Table(R"({"name": "Icons/Cloud", "emoji": "2601", "size": 8})"),
                 "needs a \"name\""},
        BadTable{"letters in a code", Table(R"({"name": "a", "emoji": "26G1", "size": 8})"),
                 "\"26G1\" is no emoji code"},
        BadTable{"a short code", Table(R"({"name": "a", "emoji": "261", "size": 8})"), "is no emoji code"},
        BadTable{"a short second code point", Table(R"({"name": "a", "emoji": "0031-FE", "size": 8})"),
                 "is no emoji code"},
        BadTable{"a number for a code", Table(R"({"name": "a", "emoji": 2601, "size": 8})"),
                 "is no emoji code"},
        BadTable{"emoji and drawing",
                 Table(R"({"name": "a", "emoji": "2601", "drawing": "stars", "size": 8})"),
                 "either \"emoji\" or \"drawing\""},
        BadTable{"neither", Table(R"({"name": "a", "size": 8})"), "either \"emoji\" or \"drawing\""},
        BadTable{"unknown drawing", Table(R"({"name": "a", "drawing": "moon", "size": 8})"), "is no drawing"},
        BadTable{"no size", Table(R"({"name": "a", "emoji": "2601"})"), "needs a \"size\""},
        BadTable{"zero size", Table(R"({"name": "a", "emoji": "2601", "size": 0})"), "from 1 to 4096"},
        BadTable{"huge size", Table(R"({"name": "a", "emoji": "2601", "size": 5000})"), "from 1 to 4096"},
        BadTable{"three sides", Table(R"({"name": "a", "emoji": "2601", "size": [1, 2, 3]})"),
                 "[width, height]"},
        BadTable{"an oblong emoji", Table(R"({"name": "a", "emoji": "2601", "size": [64, 32]})"),
                 "is square"},
        BadTable{"a bad colour to replace", Table(R"({"name": "a", "emoji": "2601", "size": 8,
                 "recolour": {"red": "#ff0000"}})"),
                 "\"red\" is no colour"},
        BadTable{"a bad replacement colour", Table(R"({"name": "a", "emoji": "2601", "size": 8,
                 "recolour": {"#ff0000": "#ff00"}})"),
                 "\"#ff00\" is no colour"},
        BadTable{"a bad drawing colour", Table(R"({"name": "a", "drawing": "stars", "size": 8,
                 "colours": {"sky": "#00000g", "glow": "#111111", "star": "#ffffff"}})"),
                 "\"#00000g\" is no colour"},
        BadTable{"a missing drawing colour", Table(R"({"name": "a", "drawing": "planet", "size": 8,
                 "colours": {"body": "#000000", "shade": "#111111"}})"),
                 "the colour \"spot\" is missing"},
        BadTable{"a colour the drawing has not", Table(R"({"name": "a", "drawing": "stars", "size": 8,
                 "colours": {"sky": "#000000", "glow": "#111111", "star": "#ffffff", "moon": "#eeeeee"}})"),
                 "no colour \"moon\""},
        BadTable{"a recoloured drawing",
                 Table(R"({"name": "a", "drawing": "stars", "size": 8, )" + STARS +
                       R"(, "recolour": {"#000000": "#ffffff"}})"),
                 "only an emoji is recoloured"},
        BadTable{"a seed for an emoji", Table(R"({"name": "a", "emoji": "2601", "size": 8, "seed": 3})"),
                 "a drawing's"},
        BadTable{"a negative seed",
                 Table(R"({"name": "a", "drawing": "stars", "size": 8, )" + STARS + R"(, "seed": -1})"),
                 "a seed is a whole number"},
        BadTable{"spots off the map", Table(R"({"name": "a", "drawing": "map", "size": 8,
                 "colours": {"ground": "#000000", "shade": "#111111", "edge": "#222222", "path": "#333333"},
                 "spots": [[0.5, 0.5], [1.5, 0.5]]})"),
                 "a spot is [x, y] in fractions"},
        BadTable{"spots on stars",
                 Table(R"({"name": "a", "drawing": "stars", "size": 8, )" + STARS +
                       R"(, "spots": [[0, 0], [1, 1]]})"),
                 "only a map has \"spots\""},
        BadTable{"a tile without a letter",
                 Table(R"({"name": "a", "drawing": "tile", "size": 8, )" + TILE + "}"),
                 "a tile needs a \"letter\" of one character"},
        BadTable{"a tile of two letters",
                 Table(R"({"name": "a", "drawing": "tile", "size": 8, "letter": "AB", )" + TILE + "}"),
                 "a \"letter\" of one character"},
        BadTable{"a tile of a number",
                 Table(R"({"name": "a", "drawing": "tile", "size": 8, "letter": 1, )" + TILE + "}"),
                 "a \"letter\" of one character"},
        BadTable{"a letter on stars",
                 Table(R"({"name": "a", "drawing": "stars", "size": 8, "letter": "A", )" + STARS + "}"),
                 "only a tile has a \"letter\""},
        BadTable{"a letter on an emoji", Table(R"({"name": "a", "emoji": "2601", "size": 8, "letter": "A"})"),
                 "a drawing's"},
        BadTable{"an unknown key", Table(R"({"name": "a", "emoji": "2601", "size": 8, "colour": "#ffffff"})"),
                 "unknown key \"colour\""},
        BadTable{"a name twice", Table(R"({"name": "a", "emoji": "2601", "size": 8},
                                          {"name": "a", "emoji": "2602", "size": 8})"),
                 "picture a: listed twice"}),
    [](const ::testing::TestParamInfo<BadTable>& info) {
        // A parameterized test name may hold only letters, digits and underscores, so "upper-case
        // name" becomes upper_case_name.
        std::string name;
        // The cast in the loop is needed because isalnum is undefined for negative values, which a
        // plain char can have.
        for (char c : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(PictureTableTest, LoadNamesTheFile) {
    PlatformTests::TempFolder folder;
    // The temporary folder is still empty here, so the file cannot be there.
    auto missing = PictureTable::Load(folder / "pictures.json");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.Error().find("cannot read the picture table"), std::string::npos);

    // The stream is a temporary and closes at the end of this statement, so Load finds the whole
    // text. The table is good JSON with a bad emoji code, which makes the fault one of the row and
    // not of the file.
    std::ofstream(folder / "bad.json") << Table(R"({"name": "a", "emoji": "x", "size": 8})");
    auto bad = PictureTable::Load(folder / "bad.json");
    ASSERT_FALSE(bad);
    // Parse gets only the text and cannot know where it came from, so Load has to put the path in
    // front of the reason. The picture's name follows, which leads a reader from the file to the
    // row.
    EXPECT_NE(bad.Error().find((folder / "bad.json").string() + ": picture a:"), std::string::npos)
        << bad.Error();
}

// The table the build uses is itself a valid table.
TEST(PictureTableTest, TheContentTableLoads) {
    // The path is joined by literal concatenation, so PLANETS_SOURCE_DIR must be defined as a
    // string literal when this is compiled.
    auto table = PictureTable::Load(PLANETS_SOURCE_DIR "/content/pictures.json");
    ASSERT_TRUE(table) << table.Error();
    // A table that loads but lists no pictures would pass the check above and still give the build
    // nothing to make.
    EXPECT_FALSE(table->Pictures().empty());
}

}  // namespace
