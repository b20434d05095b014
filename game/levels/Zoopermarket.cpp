/*
 * Builds one phase in a single pass over the shelf's children, gathering the draggable items and
 * the distinct ids side by side. A product's id is the repository's text id of its picture read as
 * a number. That one number serves as item id, container id and basket wish, which is how a
 * product comes to match a basket. The wishes are written straight into the SortingLevel's own
 * containers, so its phase must be current before the call.
 */
#include "game/levels/Zoopermarket.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "framework/binders/ListInstances.h"
#include "framework/mvvm/IntVM.h"
#include "framework/utils/ListExtensions.h"
#include "game/levels/SortingLevel.h"

namespace Game::Levels {

namespace {
// Accepts a text only when the whole of it is one int32: "12" gives 12, while "12a", an empty text
// or a number beyond the int32 range gives none.
std::optional<int32_t> Number(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    int32_t id = 0;
    const char* end = text->data() + text->size();
    const auto [at, error] = std::from_chars(text->data(), end, id);
    if (error != std::errc() || at != end) return std::nullopt;
    return id;
}
}  // namespace

std::vector<std::shared_ptr<DragAndDropItemModel>> Zoopermarket::CreateItems() {
    std::vector<std::shared_ptr<DragAndDropItemModel>> items;
    auto* level = GetComponent<SortingLevel>();
    if (!level) {
        Engine::Log::Error("[Levels] {} has no sorting level for its shelves", GetNode()->Path());
        return items;
    }
    const int32_t phase = level->CurrentPhase();
    // A phase without a shelf ends here quietly, before anything in the level is touched.
    if (phase < 0 || static_cast<size_t>(phase) >= _shelves.size()) return items;
    level->ClearDisabledContainers();
    Engine::Node* shelf = _shelves[static_cast<size_t>(phase)].Get();
    if (!shelf) {
        Engine::Log::Error("[Levels] {}: shelf {} is missing", GetNode()->Path(), phase);
        return items;
    }

    // A shelf with ids 7, 7 and 3 gives three items but only {7, 3} here, so no two baskets are
    // given the same wish.
    std::vector<int32_t> distinct;
    for (size_t index = 0; index < shelf->ChildCount(); ++index) {
        Engine::Node* product = shelf->Child(index);
        auto* image = product->GetComponent<Engine::Image>();
        Engine::Sprite* sprite = image ? image->GetSprite() : nullptr;
        const std::optional<int32_t> id =
            sprite && _spriteSo ? Number(_spriteSo->GetIdByAsset<Engine::Sprite>(*sprite)) : std::nullopt;
        if (!id) {
            Engine::Log::Error(
                "[Levels] {} shows no product with a numeric id of the repository; it stays put",
                product->Path());
            continue;
        }
        auto item = std::make_shared<DragAndDropItemModel>();
        item->Id = *id;
        item->ContainerId = *id;
        items.push_back(item);
        if (std::find(distinct.begin(), distinct.end(), *id) == distinct.end()) distinct.push_back(*id);
        if (_dragAndDropItemVMBinder) {
            // The index is the place on the shelf, not in `items`: when child 1 is skipped, the
            // copies carry 0 and 2.
            auto* copy = Engine::Cast<DragAndDropItemVMBinder>(Framework::Binders::ListInstances::Instantiate(
                *_dragAndDropItemVMBinder, product, static_cast<int32_t>(index)));
            if (copy) {
                copy->GetNode()->SetActive(true);
                copy->SetModel(item);
                copy->SetListIndex(static_cast<int32_t>(index));
            }
        }
        // An id exists only if `image` supplied a sprite, so the pointer needs no test here.
        image->SetEnabled(false);
    }

    // After the shuffle the first four entries are the random draw, without repeats.
    Framework::Utils::ListExtensions::Shuffle(distinct);
    std::vector<TransformId>& baskets = level->_containers;
    // A shortage is logged but does not stop the phase: with three distinct products, the loop
    // below writes baskets 0 to 2 and leaves basket 3 alone.
    if (distinct.size() < BASKETS || baskets.size() < BASKETS) {
        Engine::Log::Error("[Levels] {}: shelf {} has {} distinct products for {} of the {} baskets",
                           GetNode()->Path(), phase, distinct.size(), baskets.size(), BASKETS);
    }
    for (size_t k = 0; k < BASKETS && k < distinct.size() && k < baskets.size(); ++k) {
        baskets[k].Id = distinct[k];
        Engine::Node* basket = baskets[k].Transform.Get();
        // The id is stored before this test, so a basket without a node still has its wish, only
        // not shown.
        if (!basket) continue;
        auto* wish = basket->GetComponent<Framework::Mvvm::IntVM>();
        if (!wish) wish = basket->GetComponentInChildren<Framework::Mvvm::IntVM>(true);
        if (wish) wish->SetModel(distinct[k]);
    }
    return items;
}

}  // namespace Game::Levels
