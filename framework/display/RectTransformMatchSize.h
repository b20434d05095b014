#pragma once
// Keeps another rectangle's size delta equal to this node's width and height
// (either axis can be left alone), for a frame, shadow or hit area that must
// follow a rectangle it does not sit under. It follows size changes of its own
// rectangle and moves of its node at once, and is told of other changes by SetDirty.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"
#include "engine/ui/RectTransform.h"
#include "framework/display/DrivenRectTracker.h"

namespace Framework::Display {

class RectTransformMatchSize : public Engine::Component, public Engine::IRectSizeListener {
    ENGINE_TYPE(RectTransformMatchSize, Engine::Component, Engine::IRectSizeListener)
public:
    // The target's size-delta axes this component drives at the moment (the
    // authoring tool shows them locked).
    static void DescribeFields(Engine::Fields<RectTransformMatchSize>& fields);

    // Copies the size now when the component is active.
    void SetDirty();
    void OnRectSizeChanged() override;
    const DrivenRectTracker& Tracker() const { return _tracker; }

    Engine::Ref<Engine::RectTransform> _rectTransformToChange;
    bool _affectWidth = true;
    bool _affectHeight = true;

protected:
    void OnEnable() override;
    // Catches moves and parent changes that reach the node without a size event.
    void Update() override;
    void OnDisable() override;

private:
    void Apply();

    DrivenRectTracker _tracker;
    // A target that sizes this rectangle in turn (its parent, when this one
    // stretches) would call back into the copy; the echo is dropped.
    bool _applying = false;
};

}  // namespace Framework::Display
