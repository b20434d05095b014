// The word level from a table of words: one tile and one slot a letter (a
// letter is a code point: Ñ is one), slots of a repeated letter that take
// either tile, letters past the last slot and letters the repository lacks
// left out with an error, and the phases drawn from their repositories.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LevelsTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "framework/core/RandomUtil.h"
#include "game/levels/LevelScene.h"
#include "game/levels/SortingLevel.h"
#include "game/levels/WordsSorting.h"

namespace LevelsTests {
namespace {

using Engine::Vector2;
using Game::Levels::AssetRepo_WordObjectSpriteAudio_SO;
using Game::Levels::SortingLevel;
using Game::Levels::WordsSorting;

// One fewer than the letters of ANANAS, so that word runs out of slots.
constexpr int SLOTS = 5;
// L is left out, which SOL and SOLO depend on. The keys are strings and not characters because Ñ
// takes more than one byte in UTF-8.
const std::map<std::string, int32_t> LETTER_IDS = {{"A", 1},  {"I", 9},  {"N", 14},
                                                   {"O", 15}, {"S", 19}, {"Ñ", 27}};

// The ids are expected twice, for the tiles and for the slots, in the same order; the errors are
// the number of error entries in the log.
struct WordCase {
    const char* word;
    std::vector<int32_t> slotIds;
    size_t errors;
};

// A letter that is left out leaves no gap: SOLO without its L gives S, O, O in slots 0, 1 and 2.
const WordCase WORDS[] = {
    {"NIÑO", {14, 9, 27, 15}, 0},
    {"OSO", {15, 19, 15}, 0},
    {"ANANAS", {1, 14, 1, 14, 1}, 1},  // the sixth letter has no slot
    {"SOL", {19, 15}, 1},              // no L in the repository
    {"SOLO", {19, 15, 15}, 1},
};

class WordsSortingTest : public LevelsSceneTest, public testing::WithParamInterface<WordCase> {
protected:
    // Fills two repositories that are joined by the id as text: the letter O has the id "15", and
    // so has its picture.
    void SetUp() override {
        LevelsSceneTest::SetUp();
        for (const auto& [letter, id] : LETTER_IDS) {
            letters.Assets().emplace_back();
            letters.Assets().back().Id = std::to_string(id);
            letters.Assets().back().Object = letter;
            // The width is 10 plus the letter's id, 11 for A and 37 for Ñ, so the size of a slot
            // alone tells whose picture it took.
            sprites.push_back(
                Engine::Sprite::Create(&texture, {0, 0, static_cast<float>(10 + id), 30}, {0.5f, 0.5f}));
            pictures.Assets().emplace_back();
            pictures.Assets().back().Id = std::to_string(id);
            pictures.Assets().back().Object = sprites.back().get();
            spriteOf[id] = sprites.back().get();
        }
        // Only errors are kept; a warning doesn't change the count that a row expects.
        subscription = Engine::Log::Subscribe([this](const Engine::LogEntry& entry) {
            if (entry.kind == Engine::LogKind::Error) errors.push_back(entry.text);
        });
    }
    // Each phase draws from its list of words.
    void MakeLevel(const std::vector<std::vector<std::string>>& phases) {
        Engine::Node* node = scene.CreateNode("Words");
        levelScene = node->AddComponent<Game::Levels::LevelScene>();
        level = node->AddComponent<SortingLevel>();
        level->_multiPhases = true;
        level->_disableContainerOnDrop = true;
        // The ids from 100 on are no letter's, so a slot that still has one was not set by the
        // word. The slots stand 40 units apart, at 20, 60, 100 and so on.
        for (int j = 0; j < SLOTS; ++j) {
            Engine::Node* slot = AddCentred(CanvasNode(), "Slot" + std::to_string(j),
                                            {20.0f + 40.0f * static_cast<float>(j), 50}, {30, 30})
                                     ->GetNode();
            level->_containers.push_back({100 + j, slot});
        }
        // Added once the level has its containers and settings, all before the frame that starts
        // the first phase.
        words = node->AddComponent<WordsSorting>();
        words->_lettersToIdRepo = &letters;
        words->_lettersSprites = &pictures;
        for (const std::vector<std::string>& list : phases) {
            // Each repository is held by pointer, so its address stays the same when the list
            // grows; the phases keep that address.
            auto& repo = repos.emplace_back(std::make_unique<AssetRepo_WordObjectSpriteAudio_SO>());
            for (const std::string& word : list) {
                repo->Assets().emplace_back();
                repo->Assets().back().Object.Word = word;
                // All words share this sprite, and the level's own node as their object, which is
                // what the test compares with.
                repo->Assets().back().Object.Sprite = sprites.front().get();
                repo->Assets().back().Object.GameObject = node;
            }
            repo->AutoSetIds();
            words->_phases.targets.emplace_back(repo.get());
        }
        Frame();
    }
    // Finds a slot by its place, since the ids in the list change with each word.
    Engine::Node* Slot(size_t j) const { return level->Containers()[j].Transform.Get(); }
    // Puts the tile right on the slot and lets the level judge it.
    void DropOn(const SortingLevel::Item& tile, size_t j) {
        // No view makes nodes for the tiles here, so a tile without one gets a bare node; one that
        // a test has set is kept.
        if (!tile->Transform) tile->Transform = scene.CreateNode("Tile");
        tile->Transform->SetPosition(Slot(j)->Position());
        level->CheckIfNearContainer(tile);
    }

    Engine::Texture texture{64, 64};
    // Declared after the texture they are cut from, so they are destroyed before it.
    std::vector<std::unique_ptr<Engine::Sprite>> sprites;
    std::map<int32_t, Engine::Sprite*> spriteOf;
    Framework::Assets::AssetRepo_String_SO letters;
    Framework::Assets::AssetRepo_Sprite_SO pictures;
    std::vector<std::unique_ptr<AssetRepo_WordObjectSpriteAudio_SO>> repos;
    Game::Levels::LevelScene* levelScene = nullptr;
    SortingLevel* level = nullptr;
    WordsSorting* words = nullptr;
    std::vector<std::string> errors;
    Engine::LogSubscription subscription;
};

TEST_P(WordsSortingTest, EachLetterGetsATileAndASlot) {
    const WordCase& word = GetParam();
    MakeLevel({{word.word}});
    EXPECT_EQ(words->_word->Value(), word.word);
    EXPECT_EQ(words->_wordSprite->Value().Get(), sprites.front().get());
    EXPECT_EQ(words->_wordGameObject->Value().GetNode(), words->GetNode());
    EXPECT_EQ(errors.size(), word.errors);

    std::vector<int32_t> tiles;
    for (const SortingLevel::Item& item : level->Items()->Items) {
        // A tile asks for its letter and not for one certain slot, which is why the tiles of a
        // repeated letter can be swapped.
        EXPECT_EQ(item->ContainerId, item->Id);
        tiles.push_back(item->Id);
    }
    EXPECT_EQ(tiles, word.slotIds);
    // The slots past the word are checked too: they must be hidden and hold no letter's id, so
    // that no tile can match them.
    for (size_t j = 0; j < SLOTS; ++j) {
        SCOPED_TRACE("slot " + std::to_string(j));
        const bool used = j < word.slotIds.size();
        EXPECT_EQ(Slot(j)->ActiveSelf(), used);
        EXPECT_EQ(level->Containers()[j].Id, used ? word.slotIds[j] : WordsSorting::NO_LETTER);
        if (!used) continue;
        const auto* image = Slot(j)->GetComponent<Engine::Image>();
        EXPECT_EQ(image->GetSprite(), spriteOf[word.slotIds[j]]);
        // The slots were made 30 × 30, so this width shows that the slot was resized to its
        // picture: 37 × 30 for Ñ.
        EXPECT_EQ(image->GetComponent<Engine::RectTransform>()->Size(),
                  (Vector2{static_cast<float>(10 + word.slotIds[j]), 30}));
    }

    // A repeated letter: its second tile fits the first slot and its first tile the second.
    const std::vector<SortingLevel::Item> items = level->Items()->Items;
    for (size_t first = 0; first < items.size(); ++first) {
        for (size_t second = first + 1; second < items.size(); ++second) {
            // A tile is used in one pair only. In ANANAS the A tiles 0 and 2 are swapped, and the
            // pairs with tile 4 are skipped, as their first tile is done by then.
            if (items[first]->Id != items[second]->Id || items[first]->Done()) continue;
            SCOPED_TRACE("letter id " + std::to_string(items[first]->Id));
            // Tiles and slots follow the same order, so a tile's index is also that of its own
            // slot, and here each goes to the other's. A filled slot is disabled, which keeps the
            // second drop off it.
            DropOn(items[second], first);
            DropOn(items[first], second);
            EXPECT_TRUE(items[first]->Done());
            EXPECT_TRUE(items[second]->Done());
            EXPECT_EQ(items[second]->ContainerTransform.Get(), Slot(first));
            EXPECT_EQ(items[first]->ContainerTransform.Get(), Slot(second));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Words, WordsSortingTest, testing::ValuesIn(WORDS),
                         [](const auto& info) { return "Word" + std::to_string(info.index); });

TEST_F(WordsSortingTest, EachPhaseDrawsFromItsOwnWordsAndClearsTheFilledSlots) {
    // A fixed seed makes the draw the same in each run, though the check below accepts any word of
    // the second list.
    Framework::RandomUtil::Random().SetSeedAndPosition(3, 1);
    MakeLevel({{"OSO"}, {"NO", "SI", "ASI"}});
    const SortingLevel::Item tile = level->Items()->At(1);
    // Puts the tile's node inside the slot, as after a real drop; it is this child that has to be
    // gone in the next phase.
    tile->Transform = Slot(1)->CreateChild("Tile");
    DropOn(tile, 1);
    ASSERT_TRUE(tile->Done());
    // Moves on with one of the three tiles placed, as NextPhase doesn't ask whether the word is
    // complete.
    level->NextPhase();
    Frame();
    EXPECT_EQ(Slot(1)->ChildCount(), 0u) << "the tile dropped in the previous phase is gone";
    EXPECT_TRUE(level->DisabledContainers().empty());
    const std::string word = words->_word->Value();
    EXPECT_TRUE(word == "NO" || word == "SI" || word == "ASI") << word;
    // The size is in bytes and equals the number of letters only because the words of this list
    // are plain ASCII; a word with Ñ would not fit here.
    EXPECT_EQ(level->Items()->Count(), word.size());
    EXPECT_FALSE(levelScene->Finished());
    // Two lists make two phases, so this step finds no repository and ends the level, without
    // logging an error.
    level->NextPhase();
    EXPECT_TRUE(levelScene->Finished()) << "no words are left";
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace LevelsTests
