#pragma once
// The standard button: a touch manager that dims and shrinks its node while
// pressed, springs back on release, then invokes its action and plays its click
// sound. One button clicks at a time: a click cancels the presses of every other
// button still held. Content sets the flags, the action and the sound:
//   { "type": "ButtonBinder", "fields": { "_actionObserver": { ... }, "_clickAudio": { "asset": … } } }
// The colour effect acts on the node's interface graphic.
#include <array>
#include <cstddef>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/serialize/FieldTable.h"
#include "framework/mvvm/ActionObserver.h"
#include "framework/touch/TouchManager.h"
#include "framework/tweens/EquationEnum.h"

namespace Framework::Tweens {
class TweenerManager;
}

namespace Framework::Touch {

class ButtonBinder : public TouchManager {
    ENGINE_TYPE(ButtonBinder, TouchManager)

public:
    static constexpr size_t PRESSED_BUTTON_SLOTS = 5;
    static constexpr float PRESS_SECONDS = 0.2f;
    static constexpr float RELEASE_SECONDS = 0.25f;
    static constexpr float PRESSED_SCALE = 0.95f;
    static constexpr Engine::Color PRESSED_COLOR{0.85f, 0.85f, 0.85f, 1};

    static void DescribeFields(Engine::Fields<ButtonBinder>& fields);

    ButtonBinder();
    ~ButtonBinder() override;

    // The buttons now held, shared by all buttons; a slot of a button gone reads null.
    static const std::array<Engine::Ref<TouchManager>, PRESSED_BUTTON_SLOTS>& PressedButtons() {
        return _pressedButtons;
    }
    // Null before the first press.
    Tweens::TweenerManager* Tweener() const { return _tweener.get(); }

    bool _disableScaleOnPress = false;
    bool _disableColorOnPress = false;
    Mvvm::ActionObserver _actionObserver;
    Engine::Ref<Engine::AudioClip> _clickAudio;

protected:
    void OnDisable() override;
    void OnDestroy() override;

    void TouchDownInteractionEffect() override;
    void InvokeTouchDownDelegate() override;
    void TouchUpInteractionEffect(bool validTouch) override;
    void InvokeTouchUpDelegate() override;

private:
    bool EffectsDisabled() const { return _disableScaleOnPress && _disableColorOnPress; }
    void FreeSlot();
    Tweens::TweenerManager& GetTweener();
    // Tweens the node's colour multiplier (its subtree's tint) and its 2D scale
    // (each when given) from where they are now.
    void PlayEffect(float seconds, Tweens::EquationEnum equation, const Engine::Color* color,
                    const float* scale);

    std::unique_ptr<Tweens::TweenerManager> _tweener;
    static inline std::array<Engine::Ref<TouchManager>, PRESSED_BUTTON_SLOTS> _pressedButtons;
};

}  // namespace Framework::Touch
