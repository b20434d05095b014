#pragma once
// The component on each draggable item of a sorting level. It shows the item
// (`_itemVM`, with its picture from `_spritesRepository`), rocks it gently
// while it waits, lifts it on a press, moves it with the pointer and asks the
// sorting level for every decision: snapped near its container during the
// drag, dropped onto it on release, or sent home spinning (with the fail
// sound when released over a wrong container). A placed item glides into its
// container (to the container's next DynamicPosition point when it has one),
// plays its done sequences and then asks the level whether the phase is over.
// The level's pause flag (`_isPaused`) makes items Inactive; Done is final.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Routine.h"
#include "engine/serialize/FieldTable.h"
#include "engine/serialize/TemplateRef.h"
#include "framework/assets/AssetRepos.h"
#include "framework/audio/IAudioService.h"
#include "framework/mvvm/Observer.h"
#include "framework/touch/HapticFeedback.h"
#include "framework/tweens/TweenerManager.h"
#include "framework/tweens/TweenerSO.h"
#include "game/levels/DragAndDropItemVM.h"

namespace Game::Levels {

class SortingLevel;

class DragAndDropItemVMBinder : public DragAndDropItemVM,
                                public Engine::IPointerDownHandler,
                                public Engine::IDragHandler,
                                public Engine::IPointerUpHandler {
    ENGINE_TYPE(DragAndDropItemVMBinder, DragAndDropItemVM, Engine::IPointerDownHandler, Engine::IDragHandler,
                Engine::IPointerUpHandler)

public:
    static constexpr float WIGGLE_ANGLE = -5;
    static constexpr float WIGGLE_SPEED = 1.8f;
    static constexpr float LIFT_SECONDS = 0.5f;
    static constexpr float HOME_SECONDS = 1;
    static constexpr float HOME_TURN = -360;
    static constexpr float TO_CONTAINER_SECONDS = 0.5f;
    static constexpr float FADE_SECONDS = 0.5f;
    // A fit box side left at 0 stands for this.
    static constexpr float UNBOUNDED_FIT = 1000;

    static void DescribeFields(Engine::Fields<DragAndDropItemVMBinder>& fields);

    DragAndDropItemVMBinder();
    ~DragAndDropItemVMBinder() override;

    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;

    // Null before the binder starts.
    Framework::Tweens::TweenerManager* Tweener() const { return _tweener.get(); }
    float WiggleTime() const { return _wiggleTime; }
    bool IsPressing() const { return _isPressing; }
    bool IsMoving() const { return _isMoving; }
    int32_t SequenceIndex() const { return _sequenceIndex; }
    // The last pulse asked of the haptics (None before the first placement).
    Framework::Touch::HapticFeedback::FeedbackTypes HapticFeedbackRequested() const {
        return _hapticFeedback.LastRequested();
    }

    Engine::Ref<SortingLevel> _sortingLevel;
    Engine::Ref<Engine::AudioClip> _touchDownSound;
    Engine::Ref<Engine::AudioClip> _touchUpSound;
    Engine::Ref<Engine::AudioClip> _successSound;
    Engine::Ref<Engine::AudioClip> _failSound;
    Engine::TemplateRef _itemVM;
    Engine::Ref<Framework::Assets::AssetRepo_Sprite_SO> _spritesRepository;
    Engine::TemplateRef _particlesOnDrop;
    Engine::Ref<Framework::Tweens::TweenerSO> _tweenOnDone;
    Engine::Ref<Framework::Assets::AssetRepo_AudioClip_SO> _audioClipRepository;
    bool _disableCheckIfFinished = false;
    bool _reparentToContainer = false;
    bool _fadeContainerOnDrop = false;
    Framework::Mvvm::Observer _isPaused;
    Engine::Vector2 _fitWithinSize;
    float _minScale = 1;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool ItemDone() const { return Model() && Model()->Done(); }
    void SetStatus(ItemModel::Statuses status);
    void PlaySound(Engine::AudioClip* clip);
    void OnPaused(const bool& paused);
    void MoveToContainer();
    void OnArrivedInContainer();
    void PlayDoneSequences();

    std::unique_ptr<Framework::Tweens::TweenerManager> _tweener;
    std::unique_ptr<Framework::Tweens::TweenerManager> _wiggleTweener;
    std::unique_ptr<Framework::Tweens::TweenerManager> _fadeTweener;
    Engine::RoutineHandle _fadeRoutine;
    std::shared_ptr<Framework::Audio::IAudioService> _audio;
    Framework::Touch::HapticFeedback _hapticFeedback;
    float _wiggleTime = 0;
    bool _isPressing = false;
    bool _isMoving = false;
    int32_t _sequenceIndex = 0;
};

}  // namespace Game::Levels
