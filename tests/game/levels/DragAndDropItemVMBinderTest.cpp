// A draggable item under real pointer events: taps, drags that snap, drops on
// a wrong container, the pause flag, the idle wiggle, and the done sequences
// that end with one question to the sorting level.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "LevelsTestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/assets/AssetRepos.h"
#include "framework/mvvm/Observer.h"
#include "framework/tweens/TweenerExtensionTransform.h"
#include "framework/tweens/TweenerSO.h"
#include "game/levels/DragAndDropItemVMBinder.h"
#include "game/levels/DynamicPosition.h"
#include "game/levels/ItemVM.h"
#include "game/levels/PauseObservableBehaviour.h"
#include "game/levels/SelectableAnimatedImage.h"
#include "game/levels/SortingLevel.h"

namespace LevelsTests {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using Game::Levels::DragAndDropItemVMBinder;
using Game::Levels::ItemModel;
using Game::Levels::SortingLevel;
using Statuses = ItemModel::Statuses;

// Container A (id 1) centred at (165, 55), 50 × 50; container B (id 2) at
// (80, 10), 40 × 20; item 7 (of A) waits in a slot at (40, 50), item 8 (of B)
// in a slot at (40, 15), each 40 × 40. Scene units are canvas pixels.
class DragAndDropItemVMBinderTest : public LevelsSceneTest {
protected:
    // Slots are anchored to the canvas corner, so this is both the slot's anchored position and
    // the pointer position that hits its centre.
    static constexpr Vector2 SLOT{40, 50};

    void SetUp() override {
        LevelsSceneTest::SetUp();
        containerA = AddCentred(CanvasNode(), "A", {165, 55}, {50, 50})->GetNode();
        containerB = AddCentred(CanvasNode(), "B", {80, 10}, {40, 20})->GetNode();
        level = scene.CreateNode("Level")->AddComponent<SortingLevel>();
        // The containers and ids have to be in place before the frame below, in which the level
        // starts and fills the Items that AddItem indexes.
        level->_containers = {{1, containerA}, {2, containerB}};
        level->_allItemsIds = {{1, 7}, {2, 8}};
        Frame();
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test goes on to index a
        // missing item.
        ASSERT_EQ(level->Items()->Count(), 2u);
    }

    // Index 0 is item 7 of container A and index 1 is item 8 of container B. No frame runs in
    // here, so a test can still set optional fields on the binder before StartItems lets it start.
    DragAndDropItemVMBinder* AddItem(size_t index, Vector2 slot) {
        Engine::Node* slotNode = CanvasNode()->CreateChild("Slot");
        auto* slotRect = slotNode->AddComponent<Engine::RectTransform>();
        slotRect->SetAnchorMin({0, 0});
        slotRect->SetAnchorMax({0, 0});
        slotRect->SetSizeDelta({40, 40});
        slotRect->SetAnchoredPosition(slot);
        Engine::RectTransform* itemRect = AddCentred(slotNode, "Item", {0, 0}, {40, 40});
        // With the anchors in the middle of the slot, a local position of (0, 0, 0) is the item's
        // home, and the tests check its return against that.
        itemRect->SetAnchorMin({0.5f, 0.5f});
        itemRect->SetAnchorMax({0.5f, 0.5f});
        auto* binder = itemRect->GetNode()->AddComponent<DragAndDropItemVMBinder>();
        binder->SetModel(level->Items()->At(index));
        binder->_sortingLevel = level;
        binder->_touchDownSound = &touchDown;
        binder->_touchUpSound = &touchUp;
        binder->_successSound = &success;
        binder->_failSound = &fail;
        return binder;
    }
    // The frame starts the binders. Clearing the record afterwards drops whatever was played so
    // far, so the lists the tests compare begin with the first press.
    void StartItems() {
        Frame();
        sounds->sounds.clear();
    }
    static ItemModel::Statuses StatusOf(DragAndDropItemVMBinder* binder) { return binder->Model()->Status; }
    static float AngleOf(DragAndDropItemVMBinder* binder) { return binder->GetNode()->LocalEulerAngles().z; }
    // Degrees from 0 either way.
    static float TiltOf(DragAndDropItemVMBinder* binder) {
        // Angles are read from 0 to 360, so a tilt of -5 arrives as 355 and is turned back into 5.
        float angle = AngleOf(binder);
        return angle > 180 ? 360 - angle : angle;
    }
    // Presses at the item's slot, leaves the drag threshold (that first drag
    // event moves nothing) and then drags the pointer to `to`.
    void DragTo(Vector2 to) {
        // The item then moves by the same amount as the pointer, counted from the second point
        // (40, 35). Its centre therefore ends 15 above `to`: for (80, 35) the pointer moves 40 to
        // the right and the item goes from (40, 50) to (80, 50).
        MouseDown(SLOT);
        MouseMove({SLOT.x, SLOT.y - 15});
        MouseMove(to);
    }
    std::vector<Engine::AudioClip*> Sounds() const { return sounds->sounds; }

    // Only the addresses of these clips matter: the tests compare the recorded pointers with them
    // to tell which sound was played.
    Engine::AudioClip touchDown, touchUp, success, fail;
    Engine::Node* containerA = nullptr;
    Engine::Node* containerB = nullptr;
    SortingLevel* level = nullptr;
};

// The look hangs under an inactive node, so it is not live in the scene itself. After the start a
// view must be found below the item, carrying the item's id.
TEST_F(DragAndDropItemVMBinderTest, StartingGivesTheModelItsNodeAndShowsTheLook) {
    Engine::Node* templates = scene.CreateNode("Templates");
    Engine::Node* look = templates->CreateChild("Look");
    look->AddComponent<Game::Levels::ItemVM>();
    templates->SetActive(false);
    DragAndDropItemVMBinder* item = AddItem(0, SLOT);
    item->_itemVM = look;
    StartItems();
    EXPECT_EQ(item->Model()->Transform.Get(), item->GetNode());
    auto* view = item->GetNode()->GetComponentInChildren<Game::Levels::ItemVM>(true);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->_id->Value(), 7);
    EXPECT_EQ(item->_id->Value(), 7);
    EXPECT_EQ(item->_containerId->Value(), 1);
    EXPECT_EQ(item->_transform->Value().Get(), item->GetNode());
}

TEST_F(DragAndDropItemVMBinderTest, TheItemTakesItsPictureFromTheRepositoryByItsId) {
    Engine::Texture texture(64, 64);
    std::unique_ptr<Engine::Sprite> other = Engine::Sprite::Create(&texture, {0, 0, 10, 10}, {0.5f, 0.5f});
    std::unique_ptr<Engine::Sprite> own = Engine::Sprite::Create(&texture, {0, 0, 60, 30}, {0.5f, 0.5f});
    Framework::Assets::AssetRepo_Sprite_SO pictures;
    pictures.Assets().resize(2);
    // The picture of item 8 comes first on purpose: taking the first entry instead of matching the
    // id would show the wrong sprite.
    pictures.Assets()[0].Id = "8";
    pictures.Assets()[0].Object = other.get();
    pictures.Assets()[1].Id = "7";
    pictures.Assets()[1].Object = own.get();
    Engine::Node* templates = scene.CreateNode("Templates");
    Engine::Node* look = templates->CreateChild("Look");
    look->AddComponent<Engine::RectTransform>();
    auto* view = look->AddComponent<Game::Levels::SelectableAnimatedImage>();
    view->_image = look->AddComponent<Engine::Image>();
    templates->SetActive(false);
    DragAndDropItemVMBinder* item = AddItem(0, SLOT);
    item->_itemVM = look;
    item->_spritesRepository = &pictures;
    StartItems();
    auto* shown = item->GetNode()->GetComponentInChildren<Game::Levels::SelectableAnimatedImage>(true);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->_image->GetSprite(), own.get());
    // The item was built 40 × 40, so a size of 60 × 30 can only come from the sprite.
    EXPECT_EQ(item->GetComponent<Engine::RectTransform>()->Size(), (Vector2{60, 30}));
}

TEST_F(DragAndDropItemVMBinderTest, AnIdleItemRocksBetweenMinusAndPlusFiveDegrees) {
    DragAndDropItemVMBinder* item = AddItem(0, SLOT);
    StartItems();
    float widest = 0;
    // 40 frames of 0.1 s make 4 s, a little more than one whole rock, so both extremes are passed.
    // The upper bound is checked in every frame, the widest tilt once at the end.
    for (int i = 0; i < 40; ++i) {
        Frame();
        widest = std::max(widest, TiltOf(item));
        EXPECT_LE(TiltOf(item), 5.001f);
    }
    EXPECT_GT(widest, 4.9f) << "a whole rock takes about 3.5 s";
    // The wiggle clock runs 1.8 times as fast as the frames: 40 frames give 7.2 and one more gives
    // 0.18, together 7.38. The tolerance of 0.2 lets the count be off by one frame.
    EXPECT_NEAR(item->WiggleTime(), 40 * 0.1f * 1.8f + 1 * 0.1f * 1.8f, 0.2f);
}

TEST_F(DragAndDropItemVMBinderTest, ATapSelectsTheItemThenSendsItHomeSpinningWithTheTouchUpSound) {
    DragAndDropItemVMBinder* item = AddItem(0, SLOT);
    StartItems();
    // Press and release at the same point never leave the drag threshold, so this is a tap and not
    // a drop; neither the success nor the fail sound may be heard.
    MouseDown(SLOT);
    EXPECT_EQ(StatusOf(item), Statuses::Selected);
    EXPECT_EQ(Sounds(), (std::vector<Engine::AudioClip*>{&touchDown}));
    EXPECT_TRUE(item->IsPressing());
    MouseUp(SLOT);
    EXPECT_EQ(StatusOf(item), Statuses::Idle);
    EXPECT_EQ(Sounds(), (std::vector<Engine::AudioClip*>{&touchDown, &touchUp}));
    // The turn ends at the angle where it began, so it can only be seen on the way. That is why
    // the tilt is read after 3 frames and again at the end.
    Frames(3);
    EXPECT_GT(TiltOf(item), 30) << "one whole turn back home";
    Frames(6);  // the 1 s tween began in the frame of the release
    EXPECT_FALSE(item->Tweener()->IsTweening());
    EXPECT_NEAR(TiltOf(item), 0, 1e-2f);
    Engine::UiTest::ExpectNear(item->GetNode()->LocalPosition(), {0, 0, 0});
    EXPECT_FALSE(item->Model()->Done());
}

// The snap distance lies between the two positions tried here. At (80, 50) the item is 85 to the
// left of A's centre and 5 below it, about 85.1 away, and still follows the pointer; at (90, 50)
// it is about 75.2 away and is taken.
TEST_F(DragAndDropItemVMBinderTest, NearItsContainerTheItemSnapsDuringTheDragAndTheReleaseDoesNothing) {
    DragAndDropItemVMBinder* item = AddItem(0, SLOT);
    StartItems();
    DragTo({80, 35});  // the item's centre at (80, 50): 85 from A
    EXPECT_FALSE(item->Model()->Done());
    EXPECT_NEAR(item->GetNode()->Position().x, 80, 1e-3f);
    MouseMove({90, 35});  // (90, 50): 75 from A
    EXPECT_TRUE(item->Model()->Done());
    EXPECT_EQ(item->Model()->ContainerTransform.Get(), containerA);
    EXPECT_EQ(Sounds(), (std::vector<Engine::AudioClip*>{&touchDown, &success}));
    // The pointer is still down when the item snaps, so a release always follows. It must neither
    // play a second sound nor change the Done status.
    MouseUp({90, 35});
    EXPECT_EQ(Sounds(), (std::vector<Engine::AudioClip*>{&touchDown, &success})) << "the release is ignored";
    EXPECT_EQ(StatusOf(item), Statuses::Done);
    // Six frames are 0.6 s, enough for the 0.5 s glide to reach the container's centre.
    Frames(6);
    Engine::UiTest::ExpectNear(item->GetNode()->Position(), containerA->Position());
}

TEST_F(DragAndDropItemVMBinderTest, ReleasedOverAnotherIdTheItemPlaysFailAndGoesHome) {
    DragAndDropItemVMBinder* item = AddItem(0, SLOT);
    StartItems();
    // Adding the bool counts only the times the flag is true; a reset to false adds nothing.
    int fails = 0;
    Engine::ScopedConnections watch;
    watch += level->_itemFail->Connect(
        Framework::Mvvm::Observable<bool>::Listener([&fails](const bool& fired) { fails += fired; }));
    // The item's centre ends at (80, 30), so its lower edge at 10 overlaps B, whose top is at 20.
    // It is 85 across and 25 down from A, about 88.6, too far to snap before the release.
    DragTo({80, 15});  // the item over B, 88 from A
    MouseUp({80, 15});
    EXPECT_FALSE(item->Model()->Done());
    EXPECT_EQ(StatusOf(item), Statuses::Idle);
    EXPECT_EQ(Sounds(), (std::vector<Engine::AudioClip*>{&touchDown, &fail}));
    EXPECT_EQ(fails, 1);
    // The way home takes 1 s; 12 frames are 1.2 s.
    Frames(12);
    Engine::UiTest::ExpectNear(item->GetNode()->LocalPosition(), {0, 0, 0});
}

TEST_F(DragAndDropItemVMBinderTest, ReleasedOnItsContainerTheItemIsPlaced) {
    DragAndDropItemVMBinder* item = AddItem(0, SLOT);
    StartItems();
    level->_currentItemOnly = true;
    // This leaves the item at (60, 50), about 105 from A, so the drag itself cannot place it and
    // the release has to.
    DragTo({60, 35});
    // Across the screen in one step, past the snap test of the drag: it lands over A.
    item->GetNode()->SetPosition({140, 55, 0});
    // The pointer at (100, 35) is outside A, whose left edge is at 140, while the item, 40 wide
    // around x 140, overlaps it.
    MouseUp({100, 35});
    EXPECT_TRUE(item->Model()->Done());
    EXPECT_EQ(Sounds(), (std::vector<Engine::AudioClip*>{&touchDown, &success}));
}

TEST_F(DragAndDropItemVMBinderTest, PauseMakesWaitingItemsInactiveAndUnpauseIdleButDoneItemsStayDone) {
    // The binders see the pause only through the observable named "_paused", so both observers
    // must be set before StartItems.
    auto* pause = scene.CreateNode("Pause")->AddComponent<Game::Levels::PauseObservableBehaviour>();
    DragAndDropItemVMBinder* waiting = AddItem(0, SLOT);
    DragAndDropItemVMBinder* placed = AddItem(1, {40, 15});
    waiting->_isPaused = Framework::Mvvm::Observer(pause, "_paused");
    placed->_isPaused = Framework::Mvvm::Observer(pause, "_paused");
    StartItems();
    // Marking the item through the level puts it in the Done state without a drag, before the
    // pause comes.
    level->MarkItemDone(placed->Model(), containerB);
    pause->Pause();
    EXPECT_EQ(StatusOf(waiting), Statuses::Inactive);
    EXPECT_EQ(StatusOf(placed), Statuses::Done);
    // The angle itself is compared, not its size, because a rock from one side to the other could
    // give the same tilt.
    const float angle = AngleOf(waiting);
    Frames(5);
    EXPECT_FLOAT_EQ(AngleOf(waiting), angle) << "a paused item does not rock";
    pause->Unpause();
    EXPECT_EQ(StatusOf(waiting), Statuses::Idle);
    EXPECT_EQ(StatusOf(placed), Statuses::Done);
}

TEST_F(DragAndDropItemVMBinderTest, ADoneItemIgnoresPresses) {
    DragAndDropItemVMBinder* item = AddItem(0, SLOT);
    StartItems();
    level->MarkItemDone(item->Model(), containerA);
    MouseDown(SLOT);
    MouseUp(SLOT);
    // The list was cleared by StartItems, so an empty one shows that neither the press nor the
    // release made a sound.
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(StatusOf(item), Statuses::Done);
}

TEST_F(DragAndDropItemVMBinderTest, ThePlacedItemPlaysItsDoneSequencesInOrderThenAsksTheLevelOnce) {
    Framework::Tweens::TweenerSO sequences;
    // Two steps of 0.3 s each, first to scale 2 and then to 0.5. The different targets show which
    // step has finished, and a swapped order would be noticed.
    sequences._tweenerSequences.resize(2);
    for (size_t i = 0; i < 2; ++i) {
        Framework::Tweens::TweenerSequence& step = sequences._tweenerSequences[i];
        step.equation = Framework::Tweens::EquationEnum::Linear;
        step.duration = 0.3f;
        Framework::Tweens::TweenTypeValue value;
        value.typeName = std::string(Framework::Tweens::TweenerExtensionTransform::Scale_2D);
        value.number = i == 0 ? 2.0f : 0.5f;
        step.tweenTypeValues.push_back(value);
    }
    auto* dropPoints = containerA->AddComponent<Game::Levels::DynamicPosition>();
    Engine::Node* point = containerA->CreateChild("Point");
    // The drop point is set apart from A's centre at (165, 55), so the final position shows that
    // the item went to the point and not to the centre.
    point->SetPosition({150, 60, 0});
    dropPoints->_positions = {point};
    DragAndDropItemVMBinder* item = AddItem(0, SLOT);
    item->_tweenOnDone = &sequences;
    StartItems();
    // The item's centre comes to (110, 50), about 55 from A and well within the snap distance.
    DragTo({110, 35});
    ASSERT_TRUE(item->Model()->Done());
    MouseUp({110, 35});
    // The frame of the snap, the one of the release and these 3 make the 0.5 s of the glide. The
    // index is already 1 when the first sequence has begun, not when it is over.
    Frames(3);  // the 0.5 s glide into the container began in the frame of the snap
    Engine::UiTest::ExpectNear(item->GetNode()->Position(), {150, 60, 0});
    EXPECT_EQ(item->SequenceIndex(), 1);
    // Another 0.3 s completes the first sequence at scale 2 and begins the second, hence index 2.
    // The level must still show the old item as current, since a sequence is running.
    Frames(3);
    EXPECT_NEAR(item->GetNode()->LocalScale().x, 2, 1e-3f);
    EXPECT_EQ(item->SequenceIndex(), 2);
    EXPECT_EQ(level->_currentItem->Value(), item->Model()) << "the level is asked only after the sequences";
    // Once the second sequence ends at 0.5 the level is asked, and it moves from item 7 to item 8.
    Frames(3);
    EXPECT_NEAR(item->GetNode()->LocalScale().x, 0.5f, 1e-3f);
    EXPECT_EQ(level->_currentItemId->Value(), 8) << "one question: the next item is current";
    EXPECT_EQ(level->_itemsStatus->Value(), Game::Levels::ItemsStatuses::NewItemsCreated);
}

TEST_F(DragAndDropItemVMBinderTest, APlacedItemMovesUnderItsContainerFadesItAndSaysItsOwnClip) {
    Engine::AudioClip spoken;
    Framework::Assets::AssetRepo_AudioClip_SO clips;
    clips.Assets().resize(2);
    // The entry for id 8 comes first and has no clip, so the spoken clip is found only if the
    // repository is searched by id.
    clips.Assets()[0].Id = "8";
    clips.Assets()[1].Id = "7";
    clips.Assets()[1].Object = &spoken;
    Engine::Node* templates = scene.CreateNode("Templates");
    Engine::Node* particles = templates->CreateChild("Particles");
    templates->SetActive(false);
    DragAndDropItemVMBinder* item = AddItem(0, SLOT);
    item->_audioClipRepository = &clips;
    item->_particlesOnDrop = particles;
    item->_reparentToContainer = true;
    item->_fadeContainerOnDrop = true;
    item->_disableCheckIfFinished = true;
    StartItems();
    DragTo({110, 35});
    ASSERT_TRUE(item->Model()->Done());
    // The particles and the haptic feedback belong to the moment of the snap, so they are checked
    // before the release and before the glide has ended.
    EXPECT_NE(item->GetNode()->FindChild("Particles"), nullptr);
    EXPECT_EQ(item->HapticFeedbackRequested(), Framework::Touch::HapticFeedback::FeedbackTypes::ImpactLight);
    MouseUp({110, 35});
    // By now the glide is over and the item hangs under A. Its world position must still be A's
    // centre, and its own clip comes after the success sound.
    Frames(3);
    EXPECT_EQ(item->GetNode()->Parent(), containerA);
    Engine::UiTest::ExpectNear(item->GetNode()->Position(), containerA->Position());
    EXPECT_EQ(Sounds(), (std::vector<Engine::AudioClip*>{&touchDown, &success, &spoken}));
    // The fade takes further frames; only then is A's alpha 0. The group is looked up on the
    // container because the test itself never added one.
    Frames(6);
    auto* group = containerA->GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    EXPECT_EQ(level->_currentItemId->Value(), 7) << "the level is not asked";
}

TEST_F(DragAndDropItemVMBinderTest, FittingScalesTheItemIntoItsBoxAndThatScaleIsItsRest) {
    DragAndDropItemVMBinder* item = AddItem(0, SLOT);
    // This replaces the 40 × 40 from AddItem and must happen before the start, when the fit is
    // worked out: 20 / 80 gives a scale of 0.25. The 0 in the box puts no limit on the height.
    item->GetComponent<Engine::RectTransform>()->SetSizeDelta({80, 20});
    item->_fitWithinSize = {20, 0};  // 20 wide, any height
    StartItems();
    EXPECT_FLOAT_EQ(item->_minScale, 0.25f);
    EXPECT_FLOAT_EQ(item->GetNode()->LocalScale().x, 0.25f);
    MouseDown(SLOT);
    Frames(6);
    EXPECT_FLOAT_EQ(item->GetNode()->LocalScale().x, 1) << "lifted to full size";
    MouseUp(SLOT);
    // Eleven frames are 1.1 s, just over the 1 s return. The item must come back to 0.25 and not
    // to 1, or it would no longer fit its box.
    Frames(11);
    EXPECT_FLOAT_EQ(item->GetNode()->LocalScale().x, 0.25f) << "back to its rest scale";
}

}  // namespace
}  // namespace LevelsTests
