/*
 * Plays the press and release effects of a button and keeps the list of held buttons that lets one
 * click cancel the other presses. The tweener is made on first need and then driven by the ticker,
 * which is given a bare pointer, so it must be taken off the ticker before it is freed. The slots
 * are shared by all buttons, so a button gives its own back when it is released, cancelled,
 * disabled or destroyed.
 */
#include "framework/touch/ButtonBinder.h"

#include "engine/scene/Node.h"
#include "framework/audio/IAudioService.h"
#include "framework/core/Locator.h"
#include "framework/core/TickerController.h"
#include "framework/tweens/TweenerExtensionMisc.h"
#include "framework/tweens/TweenerExtensionTransform.h"
#include "framework/tweens/TweenerManager.h"

namespace Framework::Touch {

using Tweens::TweenerManager;

void ButtonBinder::DescribeFields(Engine::Fields<ButtonBinder>& fields) {
    fields.Add<&ButtonBinder::_disableScaleOnPress>("_disableScaleOnPress")
        .Add<&ButtonBinder::_disableColorOnPress>("_disableColorOnPress")
        .Add<&ButtonBinder::_actionObserver>("_actionObserver")
        .Add<&ButtonBinder::_clickAudio>("_clickAudio");
}

ButtonBinder::ButtonBinder() = default;

// Covers a button that goes without OnDestroy; after OnDestroy the tweener is already null and
// nothing is removed twice.
ButtonBinder::~ButtonBinder() {
    if (_tweener) TickerController::RemoveUpdateable(_tweener.get());
}

TweenerManager& ButtonBinder::GetTweener() {
    if (!_tweener) {
        _tweener = std::make_unique<TweenerManager>(GetNode());
        TickerController::AddUpdateable(_tweener.get());
    }
    return *_tweener;
}

void ButtonBinder::PlayEffect(float seconds, Tweens::EquationEnum equation, const Engine::Color* color,
                              const float* scale) {
    TweenerManager& tweener = GetTweener();
    // Drops the actions of the previous effect, so a release does not replay the press's targets
    // beside its own.
    tweener.ClearTweenerActions();
    if (color) Tweens::TweenerExtensionMisc::ColorTo(tweener, color->r, color->g, color->b, color->a);
    if (scale) Tweens::TweenerExtensionTransform::ScaleTo2D(tweener, *scale);
    tweener.SetEquation(equation).Tween(seconds);
}

void ButtonBinder::TouchDownInteractionEffect() {
    if (EffectsDisabled()) return;
    GetTweener().FastForward();
    const float scale = PRESSED_SCALE;
    PlayEffect(PRESS_SECONDS, Tweens::EquationEnum::SineEaseOut,
               _disableColorOnPress ? nullptr : &PRESSED_COLOR, _disableScaleOnPress ? nullptr : &scale);
}

void ButtonBinder::InvokeTouchDownDelegate() {
    // Takes the first empty slot. With all five taken, a further press still goes on but is not
    // recorded, so another button's click does not cancel it.
    for (Engine::Ref<TouchManager>& slot : _pressedButtons) {
        if (!slot) {
            slot = this;
            break;
        }
    }
    TouchManager::InvokeTouchDownDelegate();
}

void ButtonBinder::TouchUpInteractionEffect(bool validTouch) {
    // A cancelled press gives its slot back at once, so it cannot cancel a later click.
    if (!validTouch) FreeSlot();
    if (!EffectsDisabled()) {
        GetTweener().FastForward();
        const Engine::Color white = Engine::Color::White();
        const float scale = 1;
        if (validTouch && !_disableScaleOnPress) {
            Engine::Node* node = GetNode();
            // Starts the spring from the pressed scale, so even a quick tap plays the full way
            // from 0.95 to 1.
            node->SetLocalScale({PRESSED_SCALE, PRESSED_SCALE, 1});
        }
        PlayEffect(RELEASE_SECONDS,
                   validTouch ? Tweens::EquationEnum::BackEaseOut_Strong : Tweens::EquationEnum::CubicEaseOut,
                   _disableColorOnPress ? nullptr : &white, _disableScaleOnPress ? nullptr : &scale);
    }
    // A cancelled press ends here: it has eased back to its normal look, but gives no action and
    // no sound.
    if (!validTouch) return;
    // Only the action depends on the button being active; the sound below does not.
    if (IsActiveAndEnabled() && _actionObserver.IsSet()) _actionObserver.Invoke();
    if (_clickAudio && Locator::Exists<Audio::IAudioService>()) {
        Locator::Get<Audio::IAudioService>()->PlaySound(_clickAudio.Get(), 0);
    }
}

void ButtonBinder::InvokeTouchUpDelegate() {
    // Its own slot must go first, or the loop would cancel the very press that is clicking. With A
    // and B held and B released, B's slot empties, then A is cancelled.
    FreeSlot();
    for (Engine::Ref<TouchManager>& slot : _pressedButtons) {
        // Cancelling frees the other button's slot (see TouchUpInteractionEffect).
        if (TouchManager* other = slot.Get()) other->InvalidateTouch();
        slot = nullptr;
    }
    TouchManager::InvokeTouchUpDelegate();
}

void ButtonBinder::FreeSlot() {
    for (Engine::Ref<TouchManager>& slot : _pressedButtons) {
        if (slot.Get() == this) slot = nullptr;
    }
}

void ButtonBinder::OnDisable() {
    // Finishes a running effect now, so the button is not left half shrunk or half tinted while
    // disabled.
    if (_tweener) _tweener->FastForward();
    TouchManager::OnDisable();
    FreeSlot();
}

void ButtonBinder::OnDestroy() {
    FreeSlot();
    // The ticker must let go of the pointer before the reset frees the tweener.
    if (_tweener) TickerController::RemoveUpdateable(_tweener.get());
    _tweener.reset();
    _actionObserver.Dispose();
    TouchManager::OnDestroy();
}

}  // namespace Framework::Touch
