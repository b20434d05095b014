#pragma once
// A view that scrolls its content with the pointer: dragging moves the content
// inside the viewport, releasing lets it glide on and slow down (inertia), and
// the movement type says what happens at the content's edges: Unrestricted goes
// on past them, Elastic lets it overshoot and springs back, Clamped stops at them.
//   scroll->SetContent(list);  scroll->SetHorizontal(false);
//   scroll->OnValueChanged().Add([](Vector2 normalized) { ... });
//   scroll->SetVerticalNormalizedPosition(1);  // show the top
// Normalised positions run from 0 (content's left or bottom edge at the
// viewport's) to 1 (right or top edge at the viewport's). The content is
// expected to be a child of the viewport (by default the scroll view's own rectangle).
#include "engine/core/Event.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"

namespace Engine {

class Camera;
class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
    ENGINE_TYPE(ScrollRect, Component, IInitializePotentialDragHandler, IBeginDragHandler, IDragHandler,
                IEndDragHandler)

public:
    static void DescribeFields(Fields<ScrollRect>& fields);

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content);
    // The viewport, or the scroll view's own rectangle when none is set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport);
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool horizontal) { _horizontal = horizontal; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool vertical) { _vertical = vertical; }
    MovementType GetMovementType() const { return _movementType; }
    void SetMovementType(MovementType type) { _movementType = type; }
    // Seconds the elastic spring takes, roughly, to pull the content back.
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float seconds) { _elasticity = seconds; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool inertia) { _inertia = inertia; }
    // The share of the velocity left after one second of gliding (0 stops at once).
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }

    // Content units per second; setting zero stops a glide.
    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = {}; }
    bool IsDragging() const { return _dragging; }

    Vector2 NormalizedPosition() const {
        return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPositionOn(0); }
    void SetHorizontalNormalizedPosition(float position) { SetNormalizedPositionOn(0, position); }
    float VerticalNormalizedPosition() const { return NormalizedPositionOn(1); }
    void SetVerticalNormalizedPosition(float position) { SetNormalizedPositionOn(1, position); }

    // Told the normalised position after the content moved or either rectangle changed.
    Event<Vector2>& OnValueChanged() { return _onValueChanged; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 Size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };

    // The viewport's rectangle and the content's, both in the viewport's space;
    // content smaller than the viewport counts as the viewport's size.
    void UpdateBounds() const;
    // How far the content must move to sit inside the viewport after moving by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    float NormalizedPositionOn(int axis) const;
    void SetNormalizedPositionOn(int axis, float value);
    bool ScreenToViewport(Vector2 screen, Vector2& local) const;
    const Camera* EventCamera() const;
    void UpdatePrevData();

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;

    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStartLocal;
    Vector2 _contentStartPosition;
    mutable Bounds _viewBounds;
    mutable Bounds _contentBounds;
    Bounds _prevViewBounds;
    Bounds _prevContentBounds;
    Vector2 _prevPosition;
    bool _hasPrevData = false;
    Event<Vector2> _onValueChanged;
};

}  // namespace Engine

ENGINE_ENUM(Engine::MovementType, Unrestricted, Elastic, Clamped)
