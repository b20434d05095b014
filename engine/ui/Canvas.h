#pragma once
// Maps an interface tree onto the screen. A root canvas (one with no canvas
// above it) owns the size and placement of its node's rectangle: the rectangle
// is the screen's size in pixels divided by a scale factor chosen from a
// reference resolution, so content authored for 1920 × 1080 keeps its
// proportions on any screen. By default the scale follows the height only
// (match = 1): the rectangle is always 1080 units high and as wide as the
// screen's aspect makes it.
//
// ScreenSpaceCamera (the default) lays the rectangle over what the camera
// (`_worldCamera`, else the main camera) sees, so interface and scene share
// world units; without a camera, and in ScreenSpaceOverlay, one world unit is
// one screen pixel. Canvases draw in order of `_sortingOrder`, then tree order;
// a nested canvas with `_overrideSorting` draws as a canvas of its own. The
// sorting layer name is kept for content that reads it; it does not order drawing.
#include <string>

#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"

namespace Engine {

class Camera;
class RectTransform;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component {
    ENGINE_TYPE(Canvas, Component)

public:
    static void DescribeFields(Fields<Canvas>& fields);

    CanvasRenderMode RenderMode() const { return _renderMode; }
    void SetRenderMode(CanvasRenderMode mode);
    Camera* WorldCamera() const { return _worldCamera.Get(); }
    void SetWorldCamera(Camera* camera);
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution);
    // 0 follows the width, 1 the height, between blends them.
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);
    // Sprite pixels per canvas unit at a sprite scale of one.
    float ReferencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool overrideSorting) { _overrideSorting = overrideSorting; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    const std::string& SortingLayerName() const { return _sortingLayerName; }
    void SetSortingLayerName(std::string name) { _sortingLayerName = std::move(name); }

    // No enabled canvas above this one.
    bool IsRootCanvas() const;
    // The root canvas of this one's tree (itself when it is one).
    Canvas* RootCanvas() const;
    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The root rectangle's size in canvas units for the current screen.
    Vector2 CanvasSize() const;
    // The camera that turns this canvas's world points into screen points;
    // null when world units are screen pixels (see Camera).
    Camera* EventCamera() const;

    // Root canvases: sizes the rectangle and places the node for the current
    // screen and camera. The layout pass does this each frame.
    void UpdateCanvas();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    RectTransform* EnsureRect();

    CanvasRenderMode _renderMode = CanvasRenderMode::ScreenSpaceCamera;
    Ref<Camera> _worldCamera;
    float _planeDistance = 10;
    Vector2 _referenceResolution{1920, 1080};
    float _matchWidthOrHeight = 1;
    float _referencePixelsPerUnit = 100;
    bool _overrideSorting = false;
    int _sortingOrder = 0;
    std::string _sortingLayerName = "Default";
};

}  // namespace Engine

ENGINE_ENUM(Engine::CanvasRenderMode, ScreenSpaceOverlay, ScreenSpaceCamera)
