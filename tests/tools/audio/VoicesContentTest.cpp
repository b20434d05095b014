// The game's spoken content as authored: every world's voice bundles in both
// languages list the same clips under the same names, each clip has its recipe
// in the bundle's language, and the word levels' repositories pair the two
// languages' words concept by concept (one picture each), with short words of
// letters the letter tiles have.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The path comes from a macro set when the tests are compiled, so they read the repository's own
// content whatever folder they are started from.
const fs::path CONTENT = fs::path(PLANETS_SOURCE_DIR) / "content";
// The order matters: both tests use index 0 as English and index 1 as Spanish.
const std::vector<std::string> LANGUAGES = {"en", "es"};

// Parses without exceptions: a file that cannot be opened reads as empty text, which is no JSON
// either, so both cases end as a discarded document and a failed check naming the file.
json Read(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    json document = json::parse(text.str(), nullptr, false);
    EXPECT_FALSE(document.is_discarded()) << file;
    return document;
}

// World 1 in "es" gives content/bundles/voices/world1.es.
fs::path Bundle(int world, const std::string& language) {
    return CONTENT / "bundles" / "voices" / ("world" + std::to_string(world) + "." + language);
}

// UTF-8 text as its characters.
std::vector<std::string> Letters(const std::string& word) {
    std::vector<std::string> letters;
    for (unsigned char c : word) {
        // A byte of the form 10xxxxxx continues the character before it. Ñ is C3 91: C3 starts a
        // new string and 91 is appended to it, so the word counts one letter and not two. A
        // continuation byte at the very start has nothing to join and begins a string of its own.
        if ((c & 0xC0) == 0x80 && !letters.empty()) {
            letters.back() += static_cast<char>(c);
        } else {
            letters.emplace_back(1, static_cast<char>(c));
        }
    }
    return letters;
}

TEST(VoicesContentTest, EveryWorldSaysEachLevelAndThePraiseInBothLanguagesFromRecipesOfThatLanguage) {
    for (int world = 0; world < 4; ++world) {
        std::vector<std::set<std::string>> names;
        for (const std::string& language : LANGUAGES) {
            SCOPED_TRACE("world " + std::to_string(world) + "." + language);
            json list = Read(Bundle(world, language) / "voices.audio");
            std::set<std::string> entries;
            // A list without "clips" yields null here, the loop runs no rounds, and the checks for
            // the level names below fail instead.
            for (const json& clip : list["clips"]) {
                ASSERT_TRUE(clip.is_object()) << clip.dump();
                const std::string source = clip["clip"].get<std::string>();
                // Searching backwards from position 0 can match at the start alone, so this is a
                // prefix test: an English bundle may not borrow a recipe from "voices/es_".
                ASSERT_EQ(source.rfind("voices/" + language + "_", 0), 0u) << source;
                json recipe = Read(CONTENT / (source + ".json"));
                EXPECT_EQ(recipe["language"], language) << source;
                EXPECT_FALSE(recipe["text"].get<std::string>().empty()) << source;
                EXPECT_LE(recipe["speed"].get<int>(), 130) << source << ": slow, for small listeners";
                // The insertion reports false for a name already in the set, which catches two
                // clips of one name in a bundle.
                EXPECT_TRUE(entries.insert(clip["name"].get<std::string>()).second) << clip.dump();
            }
            // The names level0 to level8 and praise0 to praise2 are required; further names are
            // allowed as long as both languages have them.
            for (int level = 0; level < 9; ++level)
                EXPECT_TRUE(entries.count("level" + std::to_string(level)));
            for (int praise = 0; praise < 3; ++praise)
                EXPECT_TRUE(entries.count("praise" + std::to_string(praise)));
            names.push_back(entries);
        }
        // Sets are compared, so the two lists may order their clips differently.
        EXPECT_EQ(names[0], names[1]) << "world " << world;
    }
}

TEST(VoicesContentTest, WordLevelsPairTheLanguagesWordsByPictureWithLettersOfTheTiles) {
    std::set<std::string> tiles;
    const json letters = Read(CONTENT / "bundles/shared/letters/lettersToId.asset");
    for (const json& entry : letters["asset"]["fields"]["_assets"])
        tiles.insert(entry["Object"].get<std::string>());
    ASSERT_EQ(tiles.size(), 27u) << "A to Z and \u00d1";

    const std::vector<std::pair<int, int>> wordLevels = {{0, 5}, {1, 7}, {3, 3}, {3, 7}};
    // Kept outside the loops so that a picture may not return in another phase, level or world: 4
    // levels of 3 phases of 3 words need 36 different ones.
    std::set<std::string> pictures;
    for (const auto& [world, level] : wordLevels) {
        for (int phase = 0; phase < 3; ++phase) {
            const std::string asset =
                "level" + std::to_string(level) + "_phase" + std::to_string(phase) + ".asset";
            SCOPED_TRACE("world " + std::to_string(world) + " " + asset);
            std::vector<json> repositories;
            for (const std::string& language : LANGUAGES) {
                json repository = Read(Bundle(world, language) / asset)["asset"];
                EXPECT_EQ(repository["type"], "AssetRepo_WordObjectSpriteAudio_SO");
                repositories.push_back(repository["fields"]["_assets"]);
            }
            // Both sizes are asserted before the loop indexes the two lists side by side.
            ASSERT_EQ(repositories[0].size(), 3u);
            ASSERT_EQ(repositories[1].size(), 3u);
            for (size_t i = 0; i < 3; ++i) {
                const json& english = repositories[0][i]["Object"];
                const json& spanish = repositories[1][i]["Object"];
                // Position i must mean the same concept in both lists. With this equality the
                // English picture can stand for both when the set is checked for repeats.
                EXPECT_EQ(english["Sprite"], spanish["Sprite"]) << "the same concept in both languages";
                EXPECT_TRUE(pictures.insert(english["Sprite"]["asset"].get<std::string>()).second)
                    << "one word a picture: " << english["Sprite"].dump();
                // Words are numbered through the whole level, not by phase: in level 5, phase 2, i
                // = 1 gives 2 * 3 + 1, so "level5_word7".
                const std::string clip = "level" + std::to_string(level) + "_word" +
                                         std::to_string(static_cast<size_t>(phase) * 3 + i);
                for (const json* word : {&english, &spanish}) {
                    const std::string text = (*word)["Word"].get<std::string>();
                    // Sizes below count characters, so a word with Ñ takes one slot for it and
                    // looks up the whole letter among the tiles.
                    const std::vector<std::string> letters = Letters(text);
                    EXPECT_GE(letters.size(), 2u) << text;
                    EXPECT_LE(letters.size(), 5u) << text << ": the level has five slots";
                    for (const std::string& letter : letters)
                        EXPECT_TRUE(tiles.count(letter)) << text << ": no tile for " << letter;
                    EXPECT_EQ((*word)["AudioClip"]["asset"], clip + ".ogg");
                    EXPECT_EQ((*word)["GameObject"]["asset"], clip + ".prefab");
                }
            }
        }
    }
}

}  // namespace
