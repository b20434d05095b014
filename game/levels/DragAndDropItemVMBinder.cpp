/*
 * Drives one draggable item from waiting to placed. Pointer handlers change the model's status and
 * load moves into one shared tweener, which LateUpdate advances; when it is idle, LateUpdate rocks
 * the item instead. The sorting level may mark the model done during a check, so the handlers test
 * it again afterwards and hand over to MoveToContainer. From there callbacks carry the item on:
 * arrival, the done sequences one by one, then the level's finish check. Start has to run before
 * any of this, since it creates the tweeners.
 */
#include "game/levels/DragAndDropItemVMBinder.h"

#include <cmath>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "framework/core/Locator.h"
#include "framework/display/ScreenSizeHelper.h"
#include "framework/tweens/TweenerExtensionMisc.h"
#include "framework/tweens/TweenerExtensionTransform.h"
#include "framework/utils/TransformExtension.h"
#include "game/levels/DynamicPosition.h"
#include "game/levels/SelectableAnimatedImage.h"
#include "game/levels/SortingLevel.h"

namespace Game::Levels {

namespace {
using Framework::Tweens::EquationEnum;
using Framework::Tweens::TweenerExtensionMisc;
using Framework::Tweens::TweenerExtensionTransform;
using Framework::Tweens::TweenerManager;
using Statuses = ItemModel::Statuses;
}  // namespace

void DragAndDropItemVMBinder::DescribeFields(Engine::Fields<DragAndDropItemVMBinder>& fields) {
    fields.Add<&DragAndDropItemVMBinder::_sortingLevel>("_sortingLevel")
        .Add<&DragAndDropItemVMBinder::_touchDownSound>("_touchDownSound")
        .Add<&DragAndDropItemVMBinder::_touchUpSound>("_touchUpSound")
        .Add<&DragAndDropItemVMBinder::_successSound>("_successSound")
        .Add<&DragAndDropItemVMBinder::_failSound>("_failSound")
        .Add<&DragAndDropItemVMBinder::_itemVM>("_itemVM")
        .Add<&DragAndDropItemVMBinder::_spritesRepository>("_spritesRepository")
        .Add<&DragAndDropItemVMBinder::_particlesOnDrop>("_particlesOnDrop")
        .Add<&DragAndDropItemVMBinder::_tweenOnDone>("_tweenOnDone")
        .Add<&DragAndDropItemVMBinder::_audioClipRepository>("_audioClipRepository")
        .Add<&DragAndDropItemVMBinder::_disableCheckIfFinished>("_disableCheckIfFinished")
        .Add<&DragAndDropItemVMBinder::_reparentToContainer>("_reparentToContainer")
        .Add<&DragAndDropItemVMBinder::_fadeContainerOnDrop>("_fadeContainerOnDrop")
        .Add<&DragAndDropItemVMBinder::_isPaused>("_isPaused")
        .Add<&DragAndDropItemVMBinder::_fitWithinSize>("_fitWithinSize")
        .Add<&DragAndDropItemVMBinder::_minScale>("_minScale");
}

DragAndDropItemVMBinder::DragAndDropItemVMBinder() = default;
DragAndDropItemVMBinder::~DragAndDropItemVMBinder() = default;

void DragAndDropItemVMBinder::Start() {
    Engine::Node* node = GetNode();
    const std::shared_ptr<DragAndDropItemModel>& item = Model();
    if (item) item->Transform = node;
    if (Framework::Locator::Exists<Framework::Audio::IAudioService>()) {
        _audio = Framework::Locator::Get<Framework::Audio::IAudioService>();
    }
    _hapticFeedback = Framework::Touch::HapticFeedback();

    // Two tweeners share the node: gestures keep stopping and reloading _tweener, while
    // _wiggleTweener keeps its single rotation, which LateUpdate applies by percentage without
    // ever starting it.
    _tweener = std::make_unique<TweenerManager>(node);
    _tweener->SetEquation(EquationEnum::CubicEaseOut);
    _wiggleTweener = std::make_unique<TweenerManager>(node);
    _wiggleTweener->SetEquation(EquationEnum::Linear);
    TweenerExtensionTransform::RotateToZ(*_wiggleTweener, WIGGLE_ANGLE);

    if (Engine::Node* look = Engine::Instantiate(_itemVM, node)) {
        if (auto* view = look->GetComponent<ItemVM>()) {
            // The look shares this item's model. A picture is set only when the look is a
            // SelectableAnimatedImage, with the sprite found by the item's id.
            view->SetModel(item);
            if (auto* repository = _spritesRepository.Get(); repository && item) {
                if (auto* picture = Engine::Cast<SelectableAnimatedImage>(view)) {
                    picture->SetSprite(GetComponent<Engine::RectTransform>(),
                                       repository->GetAssetById<Engine::Sprite>(item->Id));
                }
            }
        }
    }
    // A side left at 0 is replaced by UNBOUNDED_FIT, so (120, 0) asks for a fit within 120 by
    // 1000. The resulting scale replaces the _minScale from the content, so an item sent home
    // returns to its fitted size.
    if (_fitWithinSize.x > 0 || _fitWithinSize.y > 0) {
        Framework::Utils::TransformExtension::FitWithinSizes(
            node, _fitWithinSize.x > 0 ? _fitWithinSize.x : UNBOUNDED_FIT,
            _fitWithinSize.y > 0 ? _fitWithinSize.y : UNBOUNDED_FIT);
        _minScale = node->LocalScale().x;
    }

    Connections() += _isPaused.Connect<bool>(
        Engine::Delegate<void(const bool&)>::Bind<&DragAndDropItemVMBinder::OnPaused>(this));
    // Transform was written straight into the model above; raising the change passes the node on
    // to whatever follows the model.
    if (item) item->RaiseChange();
    DragAndDropItemVM::Start();
}

void DragAndDropItemVMBinder::OnDestroy() {
    _isPaused.Dispose();
    DragAndDropItemVM::OnDestroy();
}

void DragAndDropItemVMBinder::SetStatus(Statuses status) {
    if (!Model()) return;
    Model()->Status = status;
    Model()->RaiseChange();
}

void DragAndDropItemVMBinder::PlaySound(Engine::AudioClip* clip) {
    if (_audio && clip) _audio->PlaySound(clip, 0);
}

// A placed item keeps its Done status through a pause. Any other item comes out of the pause as
// Idle, even if it was Selected before.
void DragAndDropItemVMBinder::OnPaused(const bool& paused) {
    if (ItemDone()) return;
    SetStatus(paused ? Statuses::Inactive : Statuses::Idle);
}

void DragAndDropItemVMBinder::LateUpdate() {
    if (!_tweener) return;
    // Tested before the tweener, so a pause also freezes a lift, a trip home or a glide into the
    // container.
    if (_isPaused.IsSet() && _isPaused.GetValue<bool>()) return;
    if (_tweener->IsTweening()) {
        _tweener->Update();
        // Restarting from 0 makes the wiggle begin at sin(0) = 0 once the tween ends, with no jump
        // to a tilted angle.
        _wiggleTime = 0;
        return;
    }
    if (_isPressing || ItemDone()) return;
    _wiggleTime += Engine::Time::SmoothDeltaTime() * WIGGLE_SPEED;
    // The sine runs between -1 and 1. At a speed of 1.8 it first reaches 1, the full WIGGLE_ANGLE,
    // after about 0.87 seconds, and a whole swing takes about 3.5.
    _wiggleTweener->AffectTweenWithPercentage(std::sin(_wiggleTime));
}

void DragAndDropItemVMBinder::OnPointerDown(Engine::PointerEventData&) {
    _isPressing = true;
    _isMoving = false;
    if (ItemDone() || !_tweener) return;
    PlaySound(_touchDownSound.Get());
    // The parent is moved among its siblings, not the item within its parent.
    if (Engine::Node* parent = GetNode()->Parent()) parent->SetAsLastSibling();
    _tweener->StopTween(true);
    // Turns the item upright in the world and brings it to scale 1, undoing the wiggle's tilt and
    // any smaller _minScale.
    TweenerExtensionTransform::ScaleTo2D(TweenerExtensionTransform::RotateToWorldZ(*_tweener, 0), 1)
        .Tween(LIFT_SECONDS);
    SetStatus(Statuses::Selected);
}

void DragAndDropItemVMBinder::OnDrag(Engine::PointerEventData& data) {
    if (ItemDone()) return;
    // The first drag event of a press only marks the move as begun; its delta is not applied.
    if (!_isMoving) {
        _isMoving = true;
        return;
    }
    const int screenWidth = Engine::Screen::Width();
    if (screenWidth <= 0) return;
    // Both axes use the width ratio: scene units are square.
    const float unitsPerPixel =
        Framework::Display::ScreenSizeHelper::Width() / static_cast<float>(screenWidth);
    Engine::Node* node = GetNode();
    // With a scene 10 units wide on a screen of 1000 pixels, one pixel is 0.01 units, so a delta
    // of 50 pixels moves the item 0.5 units.
    node->SetPosition(node->Position() + Engine::Vector3{data.delta.x, data.delta.y, 0} * unitsPerPixel);
    if (SortingLevel* level = _sortingLevel.Get()) {
        level->CheckIfNearContainer(Model());
        // The level's check may have just marked the item done. Later drag events then return at
        // the top, so the glide starts once.
        if (ItemDone()) MoveToContainer();
    }
}

void DragAndDropItemVMBinder::OnPointerUp(Engine::PointerEventData&) {
    // Cleared before the early return, so a press also ends for an item that was placed during the
    // drag.
    _isPressing = false;
    if (ItemDone() || !_tweener) return;
    SortingLevel* level = _sortingLevel.Get();
    if (level) {
        level->CheckIfOverlapsContainer(Model());
        if (ItemDone()) {
            MoveToContainer();
            return;
        }
    }
    _tweener->StopTween(true);
    // Home is 0, 0 at the resting scale, reached with one whole turn.
    TweenerExtensionTransform::MoveTo2D(
        TweenerExtensionTransform::ScaleTo2D(TweenerExtensionTransform::RotateToZ(*_tweener, HOME_TURN),
                                             _minScale),
        0, 0)
        .Tween(HOME_SECONDS);
    // This check only picks the sound; the trip home happens either way.
    const bool wrong = level && level->CheckIfOverlapsWrongContainer(Model());
    PlaySound(wrong ? _failSound.Get() : _touchUpSound.Get());
    SetStatus(Statuses::Idle);
}

// Called only once the item is done, which also guarantees a model. It resets the sequence index
// before the chain of callbacks starts.
void DragAndDropItemVMBinder::MoveToContainer() {
    PlaySound(_successSound.Get());
    _hapticFeedback.TriggerFeedback(Framework::Touch::HapticFeedback::FeedbackTypes::ImpactLight);
    Engine::Node* node = GetNode();
    Engine::Instantiate(_particlesOnDrop, node);
    _sequenceIndex = 0;
    _tweener->StopTween(true);
    Engine::Node* container = Model()->ContainerTransform.Get();
    // Without a container there is nothing to glide to, but arrival still runs so that the finish
    // check can be reached.
    if (!container) {
        OnArrivedInContainer();
        return;
    }
    auto* dropPoints = container->GetComponent<DynamicPosition>();
    // GetNextPosition uses up a drop point, so it is asked once for each placement.
    const Engine::Vector3 target = dropPoints ? dropPoints->GetNextPosition() : container->Position();
    const Engine::Vector3 scale = container->LossyScale();
    TweenerExtensionTransform::MoveToWorld(*_tweener, target.x, target.y, target.z);
    TweenerExtensionTransform::RotateToWorldZ(*_tweener, container->EulerAngles().z);
    // Move, turn and scale are loaded into the same tweener, and this single Tween call runs them
    // together with one completion callback.
    TweenerExtensionTransform::ScaleTo(*_tweener, scale.x, scale.y, scale.z)
        .Tween(TO_CONTAINER_SECONDS)
        .SetCompleteDelegate(
            TweenerManager::Callback::Bind<&DragAndDropItemVMBinder::OnArrivedInContainer>(this));
}

void DragAndDropItemVMBinder::OnArrivedInContainer() {
    const std::shared_ptr<DragAndDropItemModel>& item = Model();
    if (auto* clips = _audioClipRepository.Get()) {
        PlaySound(clips->GetAssetById<Engine::AudioClip>(item->Id));
    }
    Engine::Node* container = item->ContainerTransform.Get();
    // World placement keeps the item where the glide left it when its parent changes.
    if (_reparentToContainer && container) GetNode()->SetParent(container, Engine::KeepPlacement::World);
    if (_fadeContainerOnDrop && container) {
        // The routine drives the old tweener: it ends before that tweener goes.
        StopRoutine(_fadeRoutine);
        _fadeTweener = std::make_unique<TweenerManager>(container);
        TweenerExtensionMisc::CanvasGroupAlpha(*_fadeTweener, 0).Tween(FADE_SECONDS);
        _fadeRoutine = StartRoutine(_fadeTweener->UpdateEnumerator());
    }
    PlayDoneSequences();
}

// Plays one sequence per call and names itself as the completion callback. With three sequences,
// calls at index 0, 1 and 2 play them, and the fourth finds 3 < 3 false and goes on to the finish
// check. With no sequences the first call goes straight there.
void DragAndDropItemVMBinder::PlayDoneSequences() {
    const Framework::Tweens::TweenerSO* sequences = _tweenOnDone.Get();
    if (sequences && static_cast<size_t>(_sequenceIndex) < sequences->TweenerSequences().size()) {
        const Framework::Tweens::TweenerSequence& step =
            sequences->TweenerSequences()[static_cast<size_t>(_sequenceIndex++)];
        _tweener->StopTween(true);
        _tweener->SetAnimationCurve(step.curve);
        _tweener->SetEquation(step.equation);
        _tweener->SetTweenTypes(step.tweenTypeValues);
        _tweener->Tween(step.GetDuration(), step.GetDelay())
            .SetCompleteDelegate(
                TweenerManager::Callback::Bind<&DragAndDropItemVMBinder::PlayDoneSequences>(this));
        return;
    }
    if (_disableCheckIfFinished) return;
    if (SortingLevel* level = _sortingLevel.Get()) level->CheckIfFinished();
}

}  // namespace Game::Levels
