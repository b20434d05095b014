/*
 * A single idle timer drives the hand: Update clears it on a touch, otherwise adds the frame's
 * time and works out the position from it, with no other animation state. Both end nodes are read
 * anew each frame, so a glide follows them when they move or change.
 */
#include "game/levels/HelpHandLoop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/input/InputSource.h"
#include "engine/scene/Time.h"
#include "framework/touch/ExtendedStandaloneInputModule.h"

namespace Game::Levels {

void HelpHandLoop::Start() {
    Hide();
}

bool HelpHandLoop::AnyTouch() {
    const Engine::InputSource& input = Framework::Touch::ExtendedStandaloneInputModule::Input();
    return input.TouchCount() > 0 || input.GetMouseButton(Engine::MouseButton::Left);
}

void HelpHandLoop::Hide() {
    if (Engine::Node* hand = _hand.Get(); hand && hand->ActiveSelf()) hand->SetActive(false);
}

void HelpHandLoop::Update() {
    if (AnyTouch()) {
        _idleTime = 0;
        Hide();
        return;
    }
    _idleTime += Engine::Time::DeltaTime();
    Engine::Node* hand = _hand.Get();
    if (!hand) return;
    auto origin =
        _origin.IsSet() ? _origin.GetValue<Engine::Ref<Engine::Node>>() : Engine::Ref<Engine::Node>();
    auto destination = _destination.IsSet() ? _destination.GetValue<Engine::Ref<Engine::Node>>()
                                            : Engine::Ref<Engine::Node>();
    // A missing end hides the hand but leaves the timer running, so the hand can later appear part
    // way through a glide.
    if (_idleTime < _idleSeconds || !origin || !destination) {
        Hide();
        return;
    }
    // The floor keeps fmod from a zero divisor when both durations are 0. With the defaults the
    // cycle is 2 s: 8.75 s idle gives inCycle 0.75, progress 0.5 and eased 0.5, halfway there.
    const float cycle = std::max(_moveSeconds + _restSeconds, 0.001f);
    const float inCycle = std::fmod(_idleTime - _idleSeconds, cycle);
    const float progress = _moveSeconds > 0 ? std::min(inCycle / _moveSeconds, 1.0f) : 1.0f;
    // Eased in and out, so the hand seems to pick the item up and put it down.
    const float eased = progress * progress * (3 - 2 * progress);
    const Engine::Vector3 from = origin->Position();
    const Engine::Vector3 to = destination->Position();
    hand->SetPosition(from + (to - from) * eased);
    if (!hand->ActiveSelf()) hand->SetActive(true);
}

void HelpHandLoop::OnDestroy() {
    _origin.Dispose();
    _destination.Dispose();
}

}  // namespace Game::Levels
