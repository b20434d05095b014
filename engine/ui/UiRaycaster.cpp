/*
 * Collects the graphics under a screen point with a visitor on the drawing-order walk, then
 * reverses the hits so that the last drawn comes first.
 */
#include "engine/ui/UiRaycaster.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTraversal.h"

namespace Engine {

namespace {
class RaycastVisitor : public UiVisitor {
public:
    explicit RaycastVisitor(Vector2 point) : _point(point) {}

    void Visit(Graphic& graphic, const UiVisitState& state) override {
        // Counted before any test, so it is the place among all visited graphics: hits on the
        // first and third get 0 and 2.
        int order = _order++;
        if (!graphic.RaycastTarget() || !state.group.blocksRaycasts) return;
        if (state.clipped && !state.clip.Contains(_point)) return;
        if (!graphic.HitTest(_point, state.camera)) return;
        hits.push_back({graphic.GetNode(), &graphic, _point, order});
    }

    std::vector<RaycastResult> hits;

private:
    Vector2 _point;
    int _order = 0;
};
}  // namespace

std::vector<RaycastResult> UiRaycaster::RaycastAll(Scene& scene, Vector2 screenPixel) {
    RaycastVisitor visitor(screenPixel);
    UiTraversal::Walk(scene, visitor);
    std::reverse(visitor.hits.begin(), visitor.hits.end());
    return std::move(visitor.hits);
}

}  // namespace Engine
