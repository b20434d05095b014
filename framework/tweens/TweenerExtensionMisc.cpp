/*
 * Configures what a tween does to colours, fill, alpha, numbers, scroll position, activation,
 * destruction and sound. The functions fall into three groups: slot actions, stored in the manager
 * under a hash of the type name; update callbacks that hold their own begin and end; and
 * completion callbacks. Begin values are read when a function is called, not when the first frame
 * runs. Authored data comes in through the registry: RegisterTweenTypes binds a name to an
 * adapter, which unpacks the TweenTypeValue and calls the matching function.
 */
#include "framework/tweens/TweenerExtensionMisc.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/widgets/ScrollRect.h"
#include "framework/audio/IAudioService.h"
#include "framework/core/Locator.h"
#include "framework/display/ColorMultiplier.h"
#include "framework/tweens/TweenTypeValue.h"
#include "framework/tweens/TweeningNumber.h"
#include "framework/utils/GameObjectExtension.h"

namespace Framework::Tweens {
namespace {

using Callback = TweenerManager::Callback;
using Display::ColorMultiplier;

// The slot key is computed at compile time from the registered name, so calls for the same tween
// type on one manager share a slot.
template <std::string_view const& Name>
constexpr int32_t HASH = TweenerManager::NameHashCode(Name);

template <class C>
C* GetOrAdd(Engine::Node& node) {
    if (C* found = node.GetComponent<C>()) return found;
    return node.AddComponent<C>();
}

Engine::Color Lerp(Engine::Color a, Engine::Color b, float t) {
    // t is not clamped: an equation that overshoots to 1.1 takes a channel going from 0 to 1 up to
    // 1.1.
    return Engine::Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                         a.a + (b.a - a.a) * t);
}

// --- slot steps: the component is looked up again, so one removed meanwhile is left alone

void ApplyColor(TweenerManager& owner, const TweenerManager::TweenerAction& slot) {
    if (auto* multiplier = owner.Transform()->GetComponent<ColorMultiplier>())
        multiplier->SetColor(slot.ColorValue(owner.Percentage()));
}

void ApplyGroupAlpha(TweenerManager& owner, const TweenerManager::TweenerAction& slot) {
    if (auto* group = owner.Transform()->GetComponent<Engine::CanvasGroup>())
        group->SetAlpha(slot.Value(owner.Percentage()));
}

void ApplyScrollPosition(TweenerManager& owner, const TweenerManager::TweenerAction& slot) {
    if (auto* scroll = owner.Transform()->GetComponent<Engine::ScrollRect>())
        scroll->SetVerticalNormalizedPosition(slot.Value(owner.Percentage()));
}

// --- update callbacks: each holds its begin and end, and speaks for its target, so
// it is passed over once the target is destroyed

struct BrightnessStep {
    const TweenerManager* manager;
    ColorMultiplier* target;
    Engine::Vector3 begin;
    float end;
    void operator()() const {
        // Starts from the captured colour, not the current one, so steps do not build on each
        // other; hue and saturation are written back as they were at the begin. From 0.5 to 1,
        // half way gives a brightness of 0.75.
        Engine::Vector3 hsv = begin;
        hsv.z = begin.z + (end - begin.z) * manager->Percentage();
        target->SetHsv(hsv);
    }
};

struct GraphicColorStep {
    const TweenerManager* manager;
    Engine::Graphic* target;
    Engine::Color begin;
    Engine::Color end;
    void operator()() const { target->SetColor(Lerp(begin, end, manager->Percentage())); }
};

struct FillStep {
    const TweenerManager* manager;
    Engine::Image* target;
    float begin;
    float end;
    void operator()() const { target->SetFillAmount(begin + (end - begin) * manager->Percentage()); }
};

struct NumberStep {
    const TweenerManager* manager;
    TweeningNumber* target;
    double begin;
    double end;
    void operator()() const {
        // Calculated in double because float cannot tell 16,777,216 from 16,777,217; the
        // percentage itself stays a float.
        target->Set(begin + (end - begin) * static_cast<double>(manager->Percentage()));
    }
};

// --- completion callbacks

// A node, or the rectangle that places it: the node's own transform.
Engine::Node* TransformNode(Engine::Object* object) {
    if (auto* node = Engine::Cast<Engine::Node>(object)) return node;
    if (auto* rect = Engine::Cast<Engine::RectTransform>(object)) return rect->GetNode();
    return nullptr;
}

struct Activate {
    Engine::Object* target;
    bool active;
    void operator()() const {
        // The node case has to come first: a RectTransform stands for its whole node, so the node
        // is switched and not the rectangle component.
        if (Engine::Node* node = TransformNode(target)) {
            Utils::GameObjectExtension::SetSafeActive(node, active);
        } else if (auto* component = Engine::Cast<Engine::Component>(target)) {
            if (component->Enabled() != active) component->SetEnabled(active);
        }
    }
};

struct DestroyTarget {
    Engine::Object* target;
    void operator()() const {
        // Here too a RectTransform means its node, so naming one destroys the node and not just
        // that component.
        if (Engine::Node* node = TransformNode(target)) {
            Engine::Destroy(node);
        } else if (auto* component = Engine::Cast<Engine::Component>(target)) {
            Engine::Destroy(component);
        }
    }
};

struct Play {
    Engine::AudioClip* clip;
    void operator()() const {
        // Looked up when the tween completes, so a service registered after the tween was set up
        // is still found; without one the sound is skipped with a warning.
        if (!Locator::Exists<Audio::IAudioService>()) {
            Engine::Log::Warning("[Tweens] no audio service to play " + clip->Name());
            return;
        }
        Locator::Get<Audio::IAudioService>()->PlaySound(clip, 0);
    }
};

// --- registry entries

using M = TweenerExtensionMisc;

// The adapters from here on give the functions of TweenerExtensionMisc the signature the registry
// expects. They read the value once, when the type is configured, so an observer that changes
// later does not move a running tween's end.
void ColorType(TweenerManager& m, const TweenTypeValue& v) {
    Engine::Color c = v.GetColorValue();
    M::ColorTo(m, c.r, c.g, c.b, c.a);
}
void BrightnessType(TweenerManager& m, const TweenTypeValue& v) {
    M::BrightnessTo(m, v.GetNumberValue());
}
void ImageColorType(TweenerManager& m, const TweenTypeValue& v) {
    Engine::Color c = v.GetColorValue();
    M::ImageColorTo(m, c.r, c.g, c.b, c.a);
}
void FillType(TweenerManager& m, const TweenTypeValue& v) {
    M::FillAmountTo(m, v.GetNumberValue());
}
void GroupAlphaType(TweenerManager& m, const TweenTypeValue& v) {
    M::CanvasGroupAlpha(m, v.GetNumberValue());
}
void NumberType(TweenerManager& m, const TweenTypeValue& v) {
    M::NumberTo(m, v.GetDoubleNumberValue());
}
void ActiveType(TweenerManager& m, const TweenTypeValue& v) {
    M::ActivateComponent(m, v.GetNumberValue(), v.GetObjectValue());
}
void DestroyType(TweenerManager& m, const TweenTypeValue& v) {
    M::DestroyComponent(m, v.GetObjectValue());
}
void SoundType(TweenerManager& m, const TweenTypeValue& v) {
    // An object that is not an AudioClip casts to null, and PlaySound then leaves the manager as
    // it was.
    M::PlaySound(m, Engine::Cast<Engine::AudioClip>(v.GetObjectValue()));
}
void ScrollType(TweenerManager& m, const TweenTypeValue& v) {
    M::ScrollRectNormalizedPositionTo(m, v.GetNumberValue());
}

template <auto Function>
TweenTypeValue::ActionType::Callback Entry() {
    return TweenTypeValue::ActionType::Callback::Bind<Function>();
}

}  // namespace

TweenerManager& TweenerExtensionMisc::ColorTo(TweenerManager& manager, float r, float g, float b, float a) {
    Engine::Node* node = manager.Transform();
    if (!node) return manager;
    ColorMultiplier* multiplier = GetOrAdd<ColorMultiplier>(*node);
    TweenerManager::TweenerAction& slot = manager.GetTweenerAction(HASH<Color>);
    Engine::Color begin = multiplier->GetColor();
    slot.beginColor = begin;
    // The slot keeps the distance to go: red from 0.2 to 1 stores 0.8. A call during a running
    // tween takes the colour reached so far as the new begin and overwrites both values in the
    // same slot.
    slot.diffColor = Engine::Color(r - begin.r, g - begin.g, b - begin.b, a - begin.a);
    if (!slot.action) slot.action = TweenerManager::SlotAction::Bind<&ApplyColor>();
    return manager;
}

TweenerManager& TweenerExtensionMisc::BrightnessTo(TweenerManager& manager, float v) {
    Engine::Node* node = manager.Transform();
    if (!node) return manager;
    ColorMultiplier* multiplier = GetOrAdd<ColorMultiplier>(*node);
    // The multiplier is passed twice, as guard and as target. The step also holds the manager by
    // raw pointer, which the guard does not cover, so the callback must not outlive this manager.
    return manager.SetUpdateDelegate(
        Callback::Guarded(multiplier, BrightnessStep{&manager, multiplier, multiplier->GetHsv(), v}));
}

TweenerManager& TweenerExtensionMisc::ImageColorTo(TweenerManager& manager, float r, float g, float b,
                                                   float a) {
    Engine::Node* node = manager.Transform();
    Engine::Graphic* graphic = node ? node->GetComponent<Engine::Graphic>() : nullptr;
    // No graphic is added here: without one there is nothing to colour and the manager stays
    // unchanged.
    if (!graphic) return manager;
    return manager.SetUpdateDelegate(Callback::Guarded(
        graphic, GraphicColorStep{&manager, graphic, graphic->GetColor(), Engine::Color(r, g, b, a)}));
}

TweenerManager& TweenerExtensionMisc::FillAmountTo(TweenerManager& manager, float v) {
    Engine::Node* node = manager.Transform();
    if (!node) return manager;
    auto* image = node->GetComponent<Engine::Image>();
    if (!image) {
        // An Image is added just to a node with no graphic at all; one that already draws
        // something else keeps it, and the fill is skipped.
        if (node->GetComponent<Engine::Graphic>()) {
            Engine::Log::Warning("[Tweens] " + node->Name() +
                                 " shows another graphic than an image: no fill");
            return manager;
        }
        image = node->AddComponent<Engine::Image>();
    }
    return manager.SetUpdateDelegate(
        Callback::Guarded(image, FillStep{&manager, image, image->FillAmount(), v}));
}

TweenerManager& TweenerExtensionMisc::CanvasGroupAlpha(TweenerManager& manager, float v) {
    Engine::Node* node = manager.Transform();
    if (!node) return manager;
    auto* group = GetOrAdd<Engine::CanvasGroup>(*node);
    // The begin is the alpha of this moment; for a group just added that is whatever alpha a new
    // group has.
    TweenerManager::TweenerAction& slot =
        manager.GetTweenerActionFloat(HASH<Canvas_Group_Alpha>, group->Alpha(), v);
    if (!slot.action) slot.action = TweenerManager::SlotAction::Bind<&ApplyGroupAlpha>();
    return manager;
}

TweenerManager& TweenerExtensionMisc::NumberTo(TweenerManager& manager, double v) {
    Engine::Node* node = manager.Transform();
    if (!node) return manager;
    auto* number = GetOrAdd<TweeningNumber>(*node);
    if (!number || !number->IsAlive()) {
        Engine::Log::Warning(node->Name() + " requires a TweeningNumber");
        return manager;
    }
    return manager.SetUpdateDelegate(
        Callback::Guarded(number, NumberStep{&manager, number, number->CurrentValue(), v}));
}

TweenerManager& TweenerExtensionMisc::ActivateComponent(TweenerManager& manager, float n,
                                                        Engine::Object* component) {
    if (!component) return manager;
    // Anything up to 0.01 switches off and anything above switches on, so 0 and 1 work as a flag
    // and a tiny float residue counts as off. The target need not be on the manager's node.
    return manager.SetCompleteDelegate(Callback::Guarded(component, Activate{component, n > 0.01f}));
}

TweenerManager& TweenerExtensionMisc::DestroyComponent(TweenerManager& manager, Engine::Object* component) {
    if (!component) return manager;
    return manager.SetCompleteDelegate(Callback::Guarded(component, DestroyTarget{component}));
}

TweenerManager& TweenerExtensionMisc::PlaySound(TweenerManager& manager, Engine::AudioClip* clip) {
    if (!clip) return manager;
    return manager.SetCompleteDelegate(Callback::Guarded(clip, Play{clip}));
}

TweenerManager& TweenerExtensionMisc::ScrollRectNormalizedPositionTo(TweenerManager& manager, float v) {
    Engine::Node* node = manager.Transform();
    auto* scroll = node ? node->GetComponent<Engine::ScrollRect>() : nullptr;
    // Unlike the alpha tween, this one adds no missing component: a ScrollRect has to be there
    // already.
    if (!scroll) return manager;
    TweenerManager::TweenerAction& slot = manager.GetTweenerActionFloat(
        HASH<ScrollRect_NormalizedPosition>, scroll->VerticalNormalizedPosition(), v);
    if (!slot.action) slot.action = TweenerManager::SlotAction::Bind<&ApplyScrollPosition>();
    return manager;
}

void TweenerExtensionMisc::RegisterTweenTypes() {
    // To be run once, before authored types are looked up: a second run throws ArgumentError at
    // the first name. The template argument is the value kind shown to authoring tools; the two
    // component entries take a node as well, since their callbacks handle both. The order here
    // becomes the order in RegisteredNames.
    TweenTypeValue::Register<Engine::Color>(Color, Entry<&ColorType>());
    TweenTypeValue::Register<float>(Brightness, Entry<&BrightnessType>());
    TweenTypeValue::Register<Engine::Color>(Image_Color, Entry<&ImageColorType>());
    TweenTypeValue::Register<float>(Image_Fill, Entry<&FillType>());
    TweenTypeValue::Register<float>(Canvas_Group_Alpha, Entry<&GroupAlphaType>());
    TweenTypeValue::Register<double>(Number, Entry<&NumberType>());
    TweenTypeValue::Register<Engine::Component>(Component_Active, Entry<&ActiveType>());
    TweenTypeValue::Register<Engine::Component>(Component_Destroy, Entry<&DestroyType>());
    TweenTypeValue::Register<Engine::AudioClip>(Audio_PlaySound, Entry<&SoundType>());
    TweenTypeValue::Register<float>(ScrollRect_NormalizedPosition, Entry<&ScrollType>());
}

}  // namespace Framework::Tweens
