/*
 * Registers the mini-games' types with the engine, data records through RegisterSerializable and
 * node components through RegisterComponent. Models such as HelpHandModel and DragAndDropItemModel
 * are not listed; the level code makes them itself with make_shared.
 */
#include "game/levels/LevelsTypes.h"

#include "engine/serialize/MethodTable.h"
#include "game/levels/CounterObservableBehaviour.h"
#include "game/levels/DragAndDropItemVM.h"
#include "game/levels/DragAndDropItemVMBinder.h"
#include "game/levels/DynamicPosition.h"
#include "game/levels/GiftSortingLevel.h"
#include "game/levels/HelpHandBinder.h"
#include "game/levels/HelpHandLoop.h"
#include "game/levels/HelpHandVM.h"
#include "game/levels/ItemIdContainer.h"
#include "game/levels/ItemVM.h"
#include "game/levels/JellyfishSorting.h"
#include "game/levels/LevelScene.h"
#include "game/levels/MultiTargetWords.h"
#include "game/levels/PauseObservableBehaviour.h"
#include "game/levels/RectTransformAlignment.h"
#include "game/levels/SelectableAnimatedImage.h"
#include "game/levels/SortingLevel.h"
#include "game/levels/TransformChildrenPositionRandomizer.h"
#include "game/levels/TransformId.h"
#include "game/levels/WordObjectSpriteAudio.h"
#include "game/levels/WordObjectSpriteAudioRepo.h"
#include "game/levels/WordsSorting.h"
#include "game/levels/Zoopermarket.h"

namespace Game::Levels {

// A new component or record that content is to name needs its header included above and a line
// here.
void RegisterLevelsTypes() {
    Engine::RegisterSerializable<ItemIdContainer>();
    Engine::RegisterSerializable<TransformId>();
    Engine::RegisterComponent<LevelScene>();
    Engine::RegisterComponent<ItemVM>();
    Engine::RegisterComponent<SelectableAnimatedImage>();
    Engine::RegisterComponent<DragAndDropItemVM>();
    Engine::RegisterComponent<DragAndDropItemVMBinder>();
    // The hint hand is three separate components: HelpHandBinder fills and publishes the model,
    // HelpHandVM turns it into start and end nodes, and HelpHandLoop moves the hand between them.
    Engine::RegisterComponent<HelpHandVM>();
    Engine::RegisterComponent<HelpHandBinder>();
    Engine::RegisterComponent<HelpHandLoop>();
    Engine::RegisterComponent<CounterObservableBehaviour>();
    Engine::RegisterComponent<PauseObservableBehaviour>();
    Engine::RegisterComponent<DynamicPosition>();
    Engine::RegisterComponent<TransformChildrenPositionRandomizer>();
    Engine::RegisterComponent<RectTransformAlignment>();
    Engine::RegisterComponent<SortingLevel>();
    // Works alongside SortingLevel, which it looks for on its own node when its reference is
    // unset.
    Engine::RegisterComponent<GiftSortingLevel>();
    // Listed from the inside out: a Phase holds a list of Group, and JellyfishSorting holds a list
    // of Phase.
    Engine::RegisterSerializable<JellyfishSorting::Group>();
    Engine::RegisterSerializable<JellyfishSorting::Phase>();
    Engine::RegisterComponent<JellyfishSorting>();
    // The word types up to MultiTargetWords are registered as data, not as components.
    Engine::RegisterSerializable<WordObjectSpriteAudio>();
    Engine::RegisterSerializable<AssetPairWordObjectSpriteAudio>();
    Engine::RegisterSerializable<AssetRepo_WordObjectSpriteAudio_SO>();
    Engine::RegisterSerializable<MultiTargetWords>();
    Engine::RegisterComponent<WordsSorting>();
    Engine::RegisterComponent<Zoopermarket>();
}

}  // namespace Game::Levels
