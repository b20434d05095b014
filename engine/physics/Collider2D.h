#pragma once
// 2D colliders for hit tests (no dynamics): boxes, circles and polygons in the
// node's local XY plane, placed by the node's world matrix. `Physics2D` finds
// every enabled collider under a ray and returns the hits nearest first.
#include <vector>

#include "engine/core/Math3D.h"
#include "engine/scene/Component.h"
#include "engine/serialize/MethodTable.h"

namespace Engine {

class Collider2D : public Component {
    ENGINE_TYPE(Collider2D, Component)
public:
    static void DescribeFields(Fields<Collider2D>& fields);
    // True when the world point lies inside (edges count as inside).
    bool OverlapPoint(Vector2 worldPoint) const;
    Vector2 _offset;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The same test in the collider's own plane, offset already removed.
    virtual bool ContainsLocal(Vector2 point) const = 0;
};

class BoxCollider2D : public Collider2D {
    ENGINE_TYPE(BoxCollider2D, Collider2D)
public:
    static void DescribeFields(Fields<BoxCollider2D>& fields);
    Vector2 _size{1, 1};

protected:
    bool ContainsLocal(Vector2 point) const override;
};

class CircleCollider2D : public Collider2D {
    ENGINE_TYPE(CircleCollider2D, Collider2D)
public:
    static void DescribeFields(Fields<CircleCollider2D>& fields);
    float _radius = 0.5f;

protected:
    bool ContainsLocal(Vector2 point) const override;
};

// A simple polygon (its points in order, either winding).
class PolygonCollider2D : public Collider2D {
    ENGINE_TYPE(PolygonCollider2D, Collider2D)
public:
    static void DescribeFields(Fields<PolygonCollider2D>& fields);
    std::vector<Vector2> _points;

protected:
    bool ContainsLocal(Vector2 point) const override;
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Node* node = nullptr;
    Vector2 point;
    float distance = 0;  // along the ray, to the collider's plane
};

class Physics2D {
public:
    // Every enabled collider the ray passes through, nearest first (ties keep
    // the order the colliders were enabled in). A ray parallel to the XY plane
    // hits nothing.
    static std::vector<RaycastHit2D> GetRayIntersectionAll(const Ray& ray, float maxDistance = 1e30f);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 worldPoint);
};

void RegisterPhysicsTypes();

}  // namespace Engine
