// The sorting level's decisions on a small scene with containers at known
// places (40 × 40 rectangles, scene units are canvas pixels), one table of
// cases: shared container ids, disabled containers, the current item only,
// the snap distance, phases of a pool, and the ends of phases and levels.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LevelsTestSupport.h"
#include "engine/scene/Node.h"
#include "game/levels/LevelScene.h"
#include "game/levels/SortingLevel.h"

namespace LevelsTests {
namespace {

using Engine::Vector2;
using Game::Levels::ItemIdContainer;
using Game::Levels::ItemsStatuses;
using Game::Levels::LevelScene;
using Game::Levels::SortingLevel;
using Item = SortingLevel::Item;

// Case and the fixture need each other: the function takes the fixture, and the fixture takes Case
// as its parameter. The forward declaration breaks the circle.
class SortingLevelTest;

// A row is a whole test: it adds its containers, makes its level and checks it, on a fixture that
// is new for each row.
struct Case {
    const char* name;
    std::function<void(SortingLevelTest&)> run;
};

// Its members are public, and Frame is made so by the using line, because the rows of the table
// are free lambdas that reach the fixture from outside.
class SortingLevelTest : public LevelsSceneTest, public testing::WithParamInterface<Case> {
public:
    using LevelsSceneTest::Frame;

    // Must be called before MakeLevel, which copies the list into the level. The same id may be
    // given twice; the containers then differ only in their place in the list.
    Engine::Node* AddContainer(int32_t id, Vector2 centre) {
        Engine::Node* node =
            AddCentred(CanvasNode(), "Container" + std::to_string(id), centre, {40, 40})->GetNode();
        containers.push_back({id, node});
        return node;
    }
    // The level with the containers added so far; its first phase starts in the frame that follows.
    SortingLevel* MakeLevel(std::vector<ItemIdContainer> items,
                            const std::function<void(SortingLevel&)>& configure = {}) {
        Engine::Node* node = scene.CreateNode("Level");
        levelScene = node->AddComponent<LevelScene>();
        level = node->AddComponent<SortingLevel>();
        level->_containers = containers;
        // In each pair the container's id comes first and the item's own id second: {1, 10} is
        // item 10, which belongs in container 1.
        level->_allItemsIds = std::move(items);
        // Runs after the defaults and before the first frame, so the phase that starts in that
        // frame already sees the settings.
        if (configure) configure(*level);
        fails = 0;
        // Adds one for each true and nothing for a false, so only real failures are counted.
        watch += level->_itemFail->Connect(
            Framework::Mvvm::Observable<bool>::Listener([this](const bool& fired) { fails += fired; }));
        Frame();
        return level;
    }
    // The index is into the items of the current phase, not into the whole pool, so it means other
    // items after NextPhase.
    Item ItemAt(size_t index) const { return level->Items()->At(index); }
    // Gives the item a node: a 40 × 40 rectangle centred on `centre`.
    void Place(const Item& item, Vector2 centre) {
        // The node is made at the first call only; later calls move the same one, so a case can
        // try several places with one item.
        if (!item->Transform) item->Transform = AddCentred(CanvasNode(), "Item", centre, {40, 40})->GetNode();
        Engine::RectTransform* rect = item->Transform->GetComponent<Engine::RectTransform>();
        rect->SetAnchoredPosition(centre);
    }
    // A level that has no list of items yet counts as empty.
    size_t PhaseSize() const { return level->Items() ? level->Items()->Count() : 0; }
    std::vector<int32_t> PhaseIds() const {
        std::vector<int32_t> ids;
        for (const Item& item : level->Items()->Items) ids.push_back(item->Id);
        return ids;
    }

    std::vector<Game::Levels::TransformId> containers;
    SortingLevel* level = nullptr;
    LevelScene* levelScene = nullptr;
    int fails = 0;
    // Declared last and so destroyed first: the listener is gone before the counter it writes to.
    Engine::ScopedConnections watch;
};

// The generated test names are only numbers, so the row's sentence is added to each failure
// message here.
TEST_P(SortingLevelTest, Decides) {
    SCOPED_TRACE(GetParam().name);
    GetParam().run(*this);
}

const Case CASES[] = {
    {"an item of id 3 skips the disabled first container of id 3 and snaps into the second",
     [](SortingLevelTest& f) {
         Engine::Node* first = f.AddContainer(3, {40, 50});
         Engine::Node* second = f.AddContainer(3, {160, 50});
         f.MakeLevel({{3, 1}, {3, 2}}, [](SortingLevel& l) { l._disableContainerOnDrop = true; });
         f.level->MarkItemDone(f.ItemAt(0), first);
         EXPECT_EQ(f.level->GetContainerById(3), second);
         // Right on the disabled container, while the free one is 120 units away and too far to
         // snap to.
         f.Place(f.ItemAt(1), {40, 50});
         f.level->CheckIfNearContainer(f.ItemAt(1));
         EXPECT_FALSE(f.ItemAt(1)->Done()) << "on top of the disabled one";
         // Now 10 units from the free container.
         f.Place(f.ItemAt(1), {150, 50});
         f.level->CheckIfNearContainer(f.ItemAt(1));
         EXPECT_TRUE(f.ItemAt(1)->Done());
         EXPECT_EQ(f.ItemAt(1)->ContainerTransform.Get(), second);
         // Both containers have the id 3, so only the index in the list, 1 for the second, tells
         // which one was filled.
         EXPECT_EQ(f.level->_lastContainerDoneArrayIndex->Value(), 1);
     }},
    {"with both containers of id 3 disabled no item of id 3 is offered",
     [](SortingLevelTest& f) {
         Engine::Node* first = f.AddContainer(3, {40, 50});
         Engine::Node* second = f.AddContainer(3, {160, 50});
         f.MakeLevel({{3, 1}, {3, 2}, {3, 4}}, [](SortingLevel& l) { l._disableContainerOnDrop = true; });
         f.level->MarkItemDone(f.ItemAt(0), first);
         f.level->MarkItemDone(f.ItemAt(1), second);
         EXPECT_EQ(f.level->GetContainerById(3), nullptr);
         // The third item is not done, but an item without a free container is never offered.
         EXPECT_EQ(f.level->GetNextAvailableItem(), nullptr);
     }},
    {"with the current item only another item is refused, and over a container it fails",
     [](SortingLevelTest& f) {
         f.AddContainer(1, {40, 50});
         f.AddContainer(2, {160, 50});
         f.MakeLevel({{1, 10}, {2, 20}}, [](SortingLevel& l) { l._currentItemOnly = true; });
         ASSERT_EQ(f.level->_currentItem->Value(), f.ItemAt(0));
         // The item lies exactly on its own container, so only its not being the current item can
         // be the reason for the refusals.
         f.Place(f.ItemAt(1), {160, 50});
         f.level->CheckIfNearContainer(f.ItemAt(1));
         f.level->CheckIfOverlapsContainer(f.ItemAt(1));
         EXPECT_FALSE(f.ItemAt(1)->Done());
         // For an item that isn't current even its own container counts as wrong. The single
         // failure belongs to this call: the two refused checks before it report none.
         EXPECT_TRUE(f.level->CheckIfOverlapsWrongContainer(f.ItemAt(1)));
         EXPECT_EQ(f.fails, 1);
         f.Place(f.ItemAt(0), {45, 50});
         f.level->CheckIfOverlapsContainer(f.ItemAt(0));
         EXPECT_TRUE(f.ItemAt(0)->Done());
         EXPECT_TRUE(f.level->_currentItemDone->Value());
     }},
    {"79 units from its container an item snaps; 80 units away it does not",
     [](SortingLevelTest& f) {
         f.AddContainer(1, {40, 20});
         f.MakeLevel({{1, 5}, {1, 6}});
         // A way of 48 and 64 is exactly 80 long (2304 + 4096 = 6400), so the limit itself is
         // already too far.
         f.Place(f.ItemAt(0), {40 + 48, 20 + 64});  // 80 away
         f.level->CheckIfNearContainer(f.ItemAt(0));
         EXPECT_FALSE(f.ItemAt(0)->Done());
         f.Place(f.ItemAt(1), {40 + 79, 20});
         // With depth counted the distance would be about 506 instead of 79 and the item would not
         // snap.
         Engine::Vector3 raised = f.ItemAt(1)->Transform->Position();
         raised.z = 500;  // depth does not count
         f.ItemAt(1)->Transform->SetPosition(raised);
         f.level->CheckIfNearContainer(f.ItemAt(1));
         EXPECT_TRUE(f.ItemAt(1)->Done());
         // The item's id and the container's id differ on purpose, so a mix-up of the two values
         // would show.
         EXPECT_EQ(f.level->_lastItemDoneId->Value(), 6);
         EXPECT_EQ(f.level->_lastContainerDoneId->Value(), 1);
     }},
    {"a pool of 10 in phases of 4 gives 4, 4 and 2 items, then the level ends",
     [](SortingLevelTest& f) {
         f.AddContainer(1, {40, 50});
         std::vector<ItemIdContainer> pool;
         // All ten share one container, which stays free as dropping doesn't disable it here; so
         // only the phase size limits a phase.
         for (int32_t id = 0; id < 10; ++id) pool.push_back({1, id});
         f.MakeLevel(pool, [](SortingLevel& l) {
             l._multiPhases = true;
             l._itemsPerPhase = 4;
         });
         EXPECT_EQ(f.PhaseIds(), (std::vector<int32_t>{0, 1, 2, 3}));
         // No item is marked done: each check only uses up one turn of the hint. Three checks
         // leave the phase of four running and the fourth ends it.
         for (int picked = 1; picked < 4; ++picked) f.level->CheckIfFinished();
         EXPECT_EQ(f.level->_itemsStatus->Value(), ItemsStatuses::NewItemsCreated);
         f.level->CheckIfFinished();
         EXPECT_EQ(f.level->_itemsStatus->Value(), ItemsStatuses::AllItemsDepleted);
         EXPECT_FALSE(f.levelScene->Finished()) << "a phase of several ends only the phase";
         // Invoking the command has the same effect as the direct call of NextPhase further down.
         f.level->_nextPhase->Invoke();
         EXPECT_EQ(f.PhaseIds(), (std::vector<int32_t>{4, 5, 6, 7}));
         f.level->NextPhase();
         EXPECT_EQ(f.PhaseIds(), (std::vector<int32_t>{8, 9}));
         EXPECT_EQ(f.level->CurrentPhase(), 2);
         EXPECT_FALSE(f.levelScene->Finished());
         // All ten items are used up, 4 + 4 + 2, so this step finds none and finishes the level;
         // the index still goes on from 2 to 3.
         f.level->NextPhase();
         EXPECT_TRUE(f.levelScene->Finished());
         EXPECT_EQ(f.level->CurrentPhase(), 3);
     }},
    {"a phase with no items ends the level at once",
     [](SortingLevelTest& f) {
         f.AddContainer(1, {40, 50});
         // The only item wants container 2, which doesn't exist, so it is left out and the phase
         // is empty. The status then stays at CreatingNew and the phase index at 0.
         f.MakeLevel({{2, 1}});
         EXPECT_TRUE(f.levelScene->Finished());
         EXPECT_EQ(f.level->CurrentPhase(), 0);
         EXPECT_EQ(f.level->_itemsStatus->Value(), ItemsStatuses::CreatingNew);
         EXPECT_EQ(f.PhaseSize(), 0u);
     }},
    {"every container disabled ends the phase with items left",
     [](SortingLevelTest& f) {
         Engine::Node* first = f.AddContainer(1, {40, 50});
         Engine::Node* second = f.AddContainer(2, {160, 50});
         f.MakeLevel({{1, 1}, {1, 2}, {2, 3}}, [](SortingLevel& l) { l._disableContainerOnDrop = true; });
         f.level->MarkItemDone(f.ItemAt(0), first);
         f.level->MarkItemDone(f.ItemAt(2), second);
         // A single check is enough, although item 2 has not had its turn: with no free container
         // nothing more can be placed.
         f.level->CheckIfFinished();
         EXPECT_EQ(f.level->_itemsStatus->Value(), ItemsStatuses::AllItemsDepleted);
         EXPECT_EQ(f.level->_currentItem->Value(), nullptr);
         // The value for none is -1 and not 0, as 0 is a valid index and can be an item's id, as
         // in the pool above.
         EXPECT_EQ(f.level->_lastItemDoneId->Value(), -1);
         EXPECT_EQ(f.level->_lastContainerDoneArrayIndex->Value(), -1);
         EXPECT_TRUE(f.levelScene->Finished());
     }},
    {"each check moves the hint to the next item until every item has had its turn",
     [](SortingLevelTest& f) {
         Engine::Node* first = f.AddContainer(1, {40, 50});
         Engine::Node* second = f.AddContainer(2, {160, 50});
         f.MakeLevel({{1, 1}, {2, 2}});
         EXPECT_EQ(f.level->_currentItemId->Value(), 1);
         EXPECT_EQ(f.level->_currentContainer->Value().Get(), first);
         f.level->MarkItemDone(f.ItemAt(0), first);
         // Marking an item done is not what this case relies on to move the hint; the check after
         // it is, and it sets item, container id and container together.
         f.level->CheckIfFinished();
         EXPECT_EQ(f.level->_currentItemId->Value(), 2);
         EXPECT_EQ(f.level->_currentContainerId->Value(), 2);
         EXPECT_EQ(f.level->_currentContainer->Value().Get(), second);
         EXPECT_FALSE(f.levelScene->Finished());
         f.level->MarkItemDone(f.ItemAt(1), second);
         f.level->CheckIfFinished();
         EXPECT_TRUE(f.levelScene->Finished());
     }},
    {"clearing the disabled containers destroys what was dropped into them and frees them",
     [](SortingLevelTest& f) {
         Engine::Node* first = f.AddContainer(1, {40, 50});
         f.MakeLevel({{1, 1}, {1, 2}}, [](SortingLevel& l) { l._disableContainerOnDrop = true; });
         // The item's node is made a child of the container, as it is after a real drop, so there
         // is something to destroy.
         f.ItemAt(0)->Transform = first->CreateChild("Dropped");
         f.level->MarkItemDone(f.ItemAt(0), first);
         f.level->ClearDisabledContainers();
         // The children are counted after a frame, when the destroyed nodes have left the scene.
         f.Frame();
         EXPECT_EQ(first->ChildCount(), 0u);
         EXPECT_TRUE(f.level->DisabledContainers().empty());
         EXPECT_EQ(f.level->GetContainerById(1), first);
     }},
};

// The names of the cases are sentences, which a test name can't hold, so the index is used; a row
// put in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Cases, SortingLevelTest, testing::ValuesIn(CASES),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace LevelsTests
