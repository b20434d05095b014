/*
 * Answers point and ray queries against one shared list of enabled colliders. Enabling a collider
 * appends it and disabling removes it, so queries visit colliders in the order they were enabled.
 * A ray query finds where the ray crosses each collider's plane of constant z and hands that point
 * to the overlap test, which moves it into local space and lets the shape decide. The list holds
 * raw pointers, so a collider must be disabled before it is destroyed.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
std::vector<Collider2D*>& EnabledColliders() {
    static std::vector<Collider2D*> colliders;
    return colliders;
}
}  // namespace

void Collider2D::DescribeFields(Fields<Collider2D>& fields) {
    fields.Add<&Collider2D::_offset>("_offset");
}
void Collider2D::OnEnable() {
    EnabledColliders().push_back(this);
}
void Collider2D::OnDisable() {
    // Keeps the order of the remaining colliders, which breaks ties between ray hits; does nothing
    // if this one is absent.
    std::erase(EnabledColliders(), this);
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    const Matrix4x4& toWorld = GetNode()->LocalToWorldMatrix();
    // Project onto the collider's plane along its own normal direction: for a
    // flat 2D scene this is just the inverse placement.
    Vector3 local =
        toWorld.InverseAffine().MultiplyPoint({worldPoint.x, worldPoint.y, GetNode()->Position().z});
    return ContainsLocal(local.XY() - _offset);
}

void BoxCollider2D::DescribeFields(Fields<BoxCollider2D>& fields) {
    fields.Add<&BoxCollider2D::_size>("_size");
}
bool BoxCollider2D::ContainsLocal(Vector2 p) const {
    // The size is the full width and height, so 1 by 1 reaches from -0.5 to 0.5.
    return std::fabs(p.x) <= _size.x * 0.5f && std::fabs(p.y) <= _size.y * 0.5f;
}

void CircleCollider2D::DescribeFields(Fields<CircleCollider2D>& fields) {
    fields.Add<&CircleCollider2D::_radius>("_radius");
}
bool CircleCollider2D::ContainsLocal(Vector2 p) const {
    return p.x * p.x + p.y * p.y <= _radius * _radius;
}

void PolygonCollider2D::DescribeFields(Fields<PolygonCollider2D>& fields) {
    fields.Add<&PolygonCollider2D::_points>("_points");
}
bool PolygonCollider2D::ContainsLocal(Vector2 p) const {
    // Even-odd crossing test.
    bool inside = false;
    size_t count = _points.size();
    // j trails i by one and starts at the last point, which closes the outline.
    for (size_t i = 0, j = count - 1; i < count; j = i++) {
        Vector2 a = _points[i], b = _points[j];
        // Testing the two ends with the same strict comparison skips horizontal edges, so the
        // division never sees zero. For the square (0,0) (2,0) (2,2) (0,2) and p (1,1), only the
        // edge at x = 2 lies to the right: one toggle, inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return count >= 3 && inside;
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(const Ray& ray, float maxDistance) {
    std::vector<RaycastHit2D> hits;
    if (std::fabs(ray.direction.z) < 1e-9f) return hits;
    for (Collider2D* collider : EnabledColliders()) {
        float planeZ = collider->GetNode()->Position().z;
        // From z = -10 with direction z 1, a plane at 0 gives 10; a negative result is behind the
        // origin.
        float distance = (planeZ - ray.origin.z) / ray.direction.z;
        if (distance < 0 || distance > maxDistance) continue;
        Vector3 point = ray.origin + ray.direction * distance;
        if (collider->OverlapPoint(point.XY())) {
            hits.push_back({collider, collider->GetNode(), point.XY(), distance * ray.direction.Length()});
        }
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const auto& a, const auto& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 worldPoint) {
    std::vector<Collider2D*> found;
    for (Collider2D* collider : EnabledColliders()) {
        if (collider->OverlapPoint(worldPoint)) found.push_back(collider);
    }
    return found;
}

void RegisterPhysicsTypes() {
    RegisterComponent<BoxCollider2D>();
    RegisterComponent<CircleCollider2D>();
    RegisterComponent<PolygonCollider2D>();
}

}  // namespace Engine
