#pragma once
// Helpers shared by the tween tests: a steady frame clock, a numeric operation that
// animates a plain float through a slot, and a node operation that moves x.
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "framework/tweens/TweenTypeValue.h"
#include "framework/tweens/TweenerManager.h"

namespace Framework::Tweens::Testing {

// Makes the smoothed frame interval exactly `seconds` (time scale 1).
inline void SetFrameInterval(float seconds) {
    Engine::Time::Reset();
    Engine::Time::SetFixedStep(seconds);
    Engine::Time::BeginFrame();
}

inline void UpdateTimes(TweenerManager& manager, int frames) {
    for (int i = 0; i < frames; ++i) manager.Update();
}

// Animates `*target` from its current value to `end` through the manager's slot
// named `slotName`; the slot's action is installed only once, as operations do.
inline TweenerManager& NumberTo(TweenerManager& manager, float* target, float end,
                                const char* slotName = "Test/Number") {
    auto& slot = manager.GetTweenerActionFloat(TweenerManager::NameHashCode(slotName), *target, end);
    if (!slot.action) {
        slot.action = [target](TweenerManager& owner, const TweenerManager::TweenerAction& self) {
            *target = self.Value(owner.Percentage());
        };
    }
    return manager;
}

// Moves the manager's node along local x, counting each write in `*writes`.
inline TweenerManager& MoveXTo(TweenerManager& manager, float end, int* writes) {
    Engine::Node* node = manager.Transform();
    auto& slot = manager.GetTweenerActionFloat(TweenerManager::NameHashCode("Test/MoveX"),
                                               node->LocalPosition().x, end);
    if (!slot.action) {
        slot.action = [writes](TweenerManager& owner, const TweenerManager::TweenerAction& self) {
            Engine::Node* moved = owner.Transform();
            Engine::Vector3 position = moved->LocalPosition();
            position.x = self.Value(owner.Percentage());
            moved->SetLocalPosition(position);
            ++*writes;
        };
    }
    return manager;
}

// Records callbacks in call order; member callbacks of one journal compare equal.
struct Journal {
    std::vector<std::string> entries;
    void Completed() { entries.push_back("complete"); }
    void Updated() { entries.push_back("update"); }
    TweenerManager::Callback CompletedCallback() {
        return TweenerManager::Callback::Bind<&Journal::Completed>(this);
    }
    TweenerManager::Callback UpdatedCallback() {
        return TweenerManager::Callback::Bind<&Journal::Updated>(this);
    }
    int Count(const std::string& entry) const {
        int count = 0;
        for (const auto& e : entries) count += e == entry;
        return count;
    }
};

// An operation slot that moves the manager's node along local x.
inline void ApplyMoveX(TweenerManager& owner, const TweenerManager::TweenerAction& self) {
    Engine::Vector3 position = owner.Transform()->LocalPosition();
    position.x = self.Value(owner.Percentage());
    owner.Transform()->SetLocalPosition(position);
}

// The registered operation "Test/MoveX": moves the manager's node along local x to
// the value's number, as the scene-node operations do.
inline void MoveXOperation(TweenerManager& manager, const TweenTypeValue& value) {
    Engine::Node* node = manager.Transform();
    auto& slot = manager.GetTweenerActionFloat(TweenerManager::NameHashCode("Test/MoveX"),
                                               node->LocalPosition().x, value.GetNumberValue());
    if (!slot.action) slot.action = TweenerManager::SlotAction::Bind<&ApplyMoveX>();
}

inline void RegisterMoveXOperation() {
    if (!TweenTypeValue::Find("Test/MoveX")) {
        TweenTypeValue::Register<float>("Test/MoveX",
                                        TweenTypeValue::ActionType::Callback::Bind<&MoveXOperation>());
    }
}

}  // namespace Framework::Tweens::Testing
