/*
 * Turns one randomly picked word of the current phase into letter items for the SortingLevel on
 * the same node. It publishes the word, then gives each usable letter an item and the next
 * container in the level's own list, both with the letter's id, so the level's id matching works
 * unchanged. Letters that cannot be used are logged and left out, and an empty result makes
 * NextPhase end the level.
 */
#include "game/levels/WordsSorting.h"

#include <charconv>
#include <cstddef>
#include <optional>

#include "engine/core/Log.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/RandomUtil.h"
#include "game/levels/SortingLevel.h"

namespace Game::Levels {

void WordsSorting::DescribeFields(Engine::Fields<WordsSorting>& fields) {
    fields.Add<&WordsSorting::_lettersToIdRepo>("_lettersToIdRepo")
        .Add<&WordsSorting::_lettersSprites>("_lettersSprites")
        .Add<&WordsSorting::_phases>("_phases");
}

WordsSorting::WordsSorting() {
    AddObservable("_word", _word);
    AddObservable("_wordGameObject", _wordGameObject);
    AddObservable("_wordSprite", _wordSprite);
    AddObservable("_wordAudioClip", _wordAudioClip);
}

std::vector<std::shared_ptr<DragAndDropItemModel>> WordsSorting::CreateItems() {
    std::vector<std::shared_ptr<DragAndDropItemModel>> items;
    auto* level = GetComponent<SortingLevel>();
    if (!level) {
        Engine::Log::Error("[Levels] {} has no sorting level for its words", GetNode()->Path());
        return items;
    }
    const int32_t phase = level->CurrentPhase();
    const std::vector<Engine::Ref<AssetRepo_WordObjectSpriteAudio_SO>>& phases = _phases.targets;
    // Running past the last phase is the normal end, so it is not logged, and the previous word's
    // containers stay as they are.
    if (phase < 0 || static_cast<size_t>(phase) >= phases.size()) return items;
    // Frees the containers taken in the last phase; otherwise GetContainerById would skip them
    // when the new items are picked.
    level->ClearDisabledContainers();

    const AssetRepo_WordObjectSpriteAudio_SO* words = phases[static_cast<size_t>(phase)].Get();
    if (!words || words->Assets().empty()) {
        Engine::Log::Error("[Levels] {}: phase {} has no words", GetNode()->Path(), phase);
        return items;
    }
    const WordObjectSpriteAudio& word = Framework::RandomUtil::PickOne(words->Assets()).Object;
    _word->Set(word.Word);
    _wordGameObject->Set(word.GameObject);
    _wordSprite->Set(word.Sprite);
    _wordAudioClip->Set(word.AudioClip);

    std::vector<TransformId>& containers = level->_containers;
    size_t slot = 0;
    // Decoding by code point lets a letter of several bytes take a single slot.
    for (char32_t code : Engine::Utf8::Decode(word.Word)) {
        std::string letter;
        Engine::Utf8::Append(letter, code);
        if (slot >= containers.size()) {
            Engine::Log::Error("[Levels] {}: \"{}\" has more letters than the {} slots; \"{}\" is left out",
                               GetNode()->Path(), word.Word, containers.size(), letter);
            continue;
        }
        const int32_t id = LetterId(letter);
        // A skipped letter uses no slot, so the rest close up: "CAT" without an id for "A" puts C
        // and T in slots 0 and 1.
        if (id == NO_LETTER) continue;
        auto item = std::make_shared<DragAndDropItemModel>();
        item->Id = id;
        // A letter that occurs twice gives two items and two containers with one id, so either
        // item fits either slot.
        item->ContainerId = id;
        items.push_back(std::move(item));
        TransformId& container = containers[slot++];
        container.Id = id;
        if (Engine::Node* node = container.Transform.Get()) {
            ShowLetter(*node, id);
            node->SetActive(true);
        }
    }
    // Slots left over from a longer word are hidden, and no item carries NO_LETTER, so none can
    // match them.
    for (; slot < containers.size(); ++slot) {
        containers[slot].Id = NO_LETTER;
        if (Engine::Node* node = containers[slot].Transform.Get()) node->SetActive(false);
    }
    return items;
}

int32_t WordsSorting::LetterId(const std::string& letter) const {
    const Framework::Assets::AssetRepo_String_SO* letters = _lettersToIdRepo.Get();
    const std::optional<std::string> text =
        letters ? letters->GetIdByAsset<std::string>(letter) : std::nullopt;
    int32_t id = NO_LETTER;
    if (text) {
        const char* end = text->data() + text->size();
        const auto [at, error] = std::from_chars(text->data(), end, id);
        // The whole text must be a number: "12" is accepted, while "12a" stops at the "a" and is
        // rejected, as is an empty text.
        if (error == std::errc() && at == end) return id;
    }
    Engine::Log::Error(
        "[Levels] {}: the letter \"{}\" has no numeric id in the letters repository; it is left out",
        GetNode()->Path(), letter);
    return NO_LETTER;
}

// An image on the container itself is preferred to one below it. If the image or picture is
// missing, the error is logged and the slot keeps its old look, but the letter's item stays in
// play.
void WordsSorting::ShowLetter(Engine::Node& container, int32_t id) const {
    auto* image = container.GetComponent<Engine::Image>();
    if (!image) image = container.GetComponentInChildren<Engine::Image>(true);
    Engine::Sprite* sprite = _lettersSprites ? _lettersSprites->GetAssetById<Engine::Sprite>(id) : nullptr;
    if (!image || !sprite) {
        Engine::Log::Error("[Levels] {}: no {} for the letter id {}", container.Path(),
                           image ? "picture" : "image", id);
        return;
    }
    image->SetSprite(sprite);
    image->SetNativeSize();
    if (auto* rect = image->GetComponent<Engine::RectTransform>()) rect->SetPivot(sprite->NormalizedPivot());
}

}  // namespace Game::Levels
