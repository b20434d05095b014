#pragma once
// Tween operations on what a node shows and does rather than where it is: its tint
// and brightness (through its ColorMultiplier), the colour of its interface graphic,
// an image's fill, a group's alpha, a TweeningNumber, a scroll view's vertical
// position; and things done when a tween completes: switching a node or component,
// destroying one, playing a sound. Components a property needs are added when the
// node has none (a graphic excepted). Calls chain:
//   TweenerExtensionMisc::ColorTo(manager, 0.8f, 0.8f, 0.8f, 1).Tween(0.1f);
// The registry names ("Color" …) are the constants below.
#include <string_view>

#include "framework/tweens/TweenerManager.h"

namespace Engine {
class AudioClip;
class Object;
}  // namespace Engine

namespace Framework::Tweens {

class TweenerExtensionMisc {
public:
    TweenerExtensionMisc() = delete;

    static constexpr std::string_view Color = "Color";
    static constexpr std::string_view Brightness = "Brightness";
    static constexpr std::string_view Image_Color = "Image/Color";
    static constexpr std::string_view Image_Fill = "Image/Fill";
    static constexpr std::string_view Canvas_Group_Alpha = "CanvasGroupAlpha";
    static constexpr std::string_view Number = "Number";
    static constexpr std::string_view Component_Active = "Component/Active";
    static constexpr std::string_view Component_Destroy = "Component/Destroy";
    static constexpr std::string_view Audio_PlaySound = "Audio/PlaySound";
    static constexpr std::string_view ScrollRect_NormalizedPosition = "ScrollRect/NormalizedPosition";

    // The node's tint (its ColorMultiplier, added when missing), channel by channel.
    static TweenerManager& ColorTo(TweenerManager& manager, float r, float g, float b, float a);
    // The value factor of the ColorMultiplier's HSV shift; hue and saturation stay
    // as they are now.
    static TweenerManager& BrightnessTo(TweenerManager& manager, float v);
    // The colour of the node's interface graphic (image, text, any); nothing without one.
    static TweenerManager& ImageColorTo(TweenerManager& manager, float r, float g, float b, float a);
    // The fill of the node's image. A node without a graphic is given an Image; a node
    // with another graphic is left alone, with a warning.
    static TweenerManager& FillAmountTo(TweenerManager& manager, float v);
    // The alpha of the node's CanvasGroup (added when missing), which fades the subtree.
    static TweenerManager& CanvasGroupAlpha(TweenerManager& manager, float v);
    // The node's TweeningNumber (added when missing), in double precision.
    static TweenerManager& NumberTo(TweenerManager& manager, double v);
    // On completion, with active = (n > 0.01): a node (or its RectTransform) is
    // switched on or off, another component enabled or disabled, each only when its
    // state differs. Anything else, or nothing, is left alone.
    static TweenerManager& ActivateComponent(TweenerManager& manager, float n, Engine::Object* component);
    // On completion: a node (or its RectTransform) is destroyed with its subtree at
    // the end of the frame, another component alone. Anything else is left alone.
    static TweenerManager& DestroyComponent(TweenerManager& manager, Engine::Object* component);
    // On completion: the audio service plays the clip as a sound, without delay.
    static TweenerManager& PlaySound(TweenerManager& manager, Engine::AudioClip* clip);
    // The vertical normalised position (0 bottom, 1 top) of the node's scroll view.
    static TweenerManager& ScrollRectNormalizedPositionTo(TweenerManager& manager, float v);

    // Adds the miscellaneous names to the registry (once, by TweenerTypeInitializer).
    static void RegisterTweenTypes();
};

}  // namespace Framework::Tweens
