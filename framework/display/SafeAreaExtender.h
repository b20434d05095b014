#pragma once
// Pushes chosen edges of a rectangle that fills a safe-area root back out to
// the physical screen edges: each flagged edge's offset from its anchor becomes
// that side's safe-area margin. Used for backgrounds that should reach under
// the notch. Follows every screen resize while it exists.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"
#include "engine/ui/RectTransform.h"

namespace Framework::Display {

class SafeAreaExtender : public Engine::Component {
    ENGINE_TYPE(SafeAreaExtender, Engine::Component)
public:
    static void DescribeFields(Engine::Fields<SafeAreaExtender>& fields);

    void Apply();

    bool _extendTop = false;
    bool _extendBottom = false;
    bool _extendLeft = false;
    bool _extendRight = false;

protected:
    void Awake() override;
    // Applies again once the parent's scale has moved (a canvas catches up
    // with a widened camera a frame after the resize).
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::RectTransform> _rectTransform;
    Engine::Vector2 _appliedScale{1, 1};
};

}  // namespace Framework::Display
