/*
 * Places the active children by a running x, aligns them vertically once the tallest is known, and
 * then sizes its own rectangle to the result. Layout requests, child changes and size changes only
 * set `_isDirty`, so several in one frame cost a single pass in LateUpdate, while disabling runs
 * the pass at once.
 */
#include "game/levels/RectTransformAlignment.h"

#include <algorithm>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/scene/Node.h"

namespace Game::Levels {

void RectTransformAlignment::DescribeFields(Engine::Fields<RectTransformAlignment>& fields) {
    fields.Add<&RectTransformAlignment::_alignment>("_alignment")
        .Add<&RectTransformAlignment::_coverWholeArea>("_coverWholeArea")
        .Add<&RectTransformAlignment::_spacing>("_spacing")
        .Add<&RectTransformAlignment::_disableYPositioning>("_disableYPositioning")
        .Add<&RectTransformAlignment::_isDirty>("_isDirty");
}

void RectTransformAlignment::Awake() {
    _rect = GetComponent<Engine::RectTransform>();
    if (Engine::RectTransform* rect = _rect.Get()) {
        Connections() += rect->RectSizeChanged().Connect(
            Engine::Delegate<void()>::Bind<&RectTransformAlignment::SetDirty>(this));
    }
}

void RectTransformAlignment::LateUpdate() {
    if (_isDirty) Layout();
}

void RectTransformAlignment::Layout() {
    Engine::RectTransform* own = _rect.Get();
    std::vector<Engine::RectTransform*> children;
    for (const auto& child : GetNode()->Children()) {
        if (!child->ActiveSelf()) continue;
        if (auto* rect = child->GetComponent<Engine::RectTransform>()) children.push_back(rect);
    }
    // The result replaces the configured `_spacing`: a width of 500 with three children of 100
    // gives (500 - 300) / 2 = 100. With one child the divisor would be zero. Children wider than
    // the area in total give a negative gap and overlap.
    if (_coverWholeArea && own && children.size() >= 2) {
        float widths = 0;
        for (const Engine::RectTransform* child : children) widths += child->Size().x;
        _spacing = (own->Size().x - widths) / static_cast<float>(children.size() - 1);
    }
    float x = 0;
    float height = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        Engine::RectTransform* child = children[i];
        const Engine::Vector2 size = child->Size();
        child->SetAnchorMin({0, 0.5f});
        child->SetAnchorMax({0, 0.5f});
        // The row starts flush with the left edge: only the first child shown has no gap before it.
        const float gap = i == 0 ? 0 : _spacing;
        Engine::Vector2 position = child->AnchoredPosition();
        // The anchor is on the left edge, so the pivot's share of the width is added: in that
        // example the second child, with pivot 0.5, gets 100 + 100 + 50 = 250.
        position.x = x + gap + size.x * child->Pivot().x;
        child->SetAnchoredPosition(position);
        height = std::max(height, size.y);
        x += gap + size.x;
    }
    if (!_disableYPositioning) {
        for (Engine::RectTransform* child : children) {
            Engine::Vector2 position = child->AnchoredPosition();
            // Anchors are at mid-height: with height 100, a child 40 high with a centred pivot
            // moves to -30, so its bottom is at -50, level with the tallest child's.
            position.y = -(height - child->Size().y) / 2;
            child->SetAnchoredPosition(position);
        }
    }
    if (own) own->SetSize({_coverWholeArea ? own->Size().x : x, height});
    // Cleared last, so a mark set while the resize above runs does not cause another pass.
    _isDirty = false;
}

}  // namespace Game::Levels
