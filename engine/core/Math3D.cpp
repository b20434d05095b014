/*
 * Builds rotations from angles, reads angles back, and composes and inverts affine matrices.
 * Products apply the right-hand operand first, for quaternions and matrices alike. The angle,
 * vector and matrix formulas assume unit quaternions, which AngleAxis produces up to rounding;
 * Normalized restores the length where it has drifted.
 */
#include "engine/core/Math3D.h"

namespace Engine {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    float length = axis.Length();
    if (length == 0) return Identity();
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    // Dividing by the length lets the axis have any non-zero size. A turn of 90 degrees about Z
    // gives z and w of about 0.7071.
    float s = std::sin(half) / length;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 degrees) {
    Quaternion qx = AngleAxis(degrees.x, {1, 0, 0});
    Quaternion qy = AngleAxis(degrees.y, {0, 1, 0});
    Quaternion qz = AngleAxis(degrees.z, {0, 0, 1});
    // The rightmost factor acts first, so reordering these changes what the angles mean.
    return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const {
    // Rows of the rotation matrix R = Ry · Rx · Rz that the angles come from.
    float m02 = 2 * (x * z + w * y);
    float m10 = 2 * (x * y + w * z);
    float m11 = 1 - 2 * (x * x + z * z);
    float m12 = 2 * (y * z - w * x);
    float m22 = 1 - 2 * (x * x + y * y);
    // Rounding can push the value just past 1, where asin would return NaN.
    float sinX = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ax, ay, az;
    // Near X = ±90 degrees the terms used in the other branch all approach zero, and Y and Z turn
    // about the same line. Z is set to 0 and Y takes the combined turn: Euler(90, 30, 10) reads
    // back as about (90, 20, 0).
    if (std::fabs(sinX) > 0.99999f) {
        float m00 = 1 - 2 * (y * y + z * z);
        float m20 = 2 * (x * z - w * y);
        ax = std::asin(sinX);
        ay = std::atan2(-m20, m00);
        az = 0;
    } else {
        // asin covers only -90 to 90 degrees, so the angles may differ from those given while the
        // rotation is the same: (120, 0, 0) reads back as (60, 180, 180).
        ax = std::asin(sinX);
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    }
    return {Mathf::Repeat360(ax * Mathf::Rad2Deg), Mathf::Repeat360(ay * Mathf::Rad2Deg),
            Mathf::Repeat360(az * Mathf::Rad2Deg)};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = q v q*, expanded.
    Vector3 u{x, y, z};
    auto cross = [](Vector3 a, Vector3 b) {
        return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    Vector3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

Quaternion Quaternion::Normalized() const {
    float length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length == 0) return Identity();
    return {x / length, y / length, z / length, w / length};
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, const Quaternion& q, Vector3 s) {
    Matrix4x4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Each of the first three columns is a rotated axis times its own scale, so a point is scaled,
    // then rotated, then moved.
    r.m[0][0] = (1 - 2 * (yy + zz)) * s.x;
    r.m[0][1] = (2 * (xy + wz)) * s.x;
    r.m[0][2] = (2 * (xz - wy)) * s.x;
    r.m[0][3] = 0;
    r.m[1][0] = (2 * (xy - wz)) * s.y;
    r.m[1][1] = (1 - 2 * (xx + zz)) * s.y;
    r.m[1][2] = (2 * (yz + wx)) * s.y;
    r.m[1][3] = 0;
    r.m[2][0] = (2 * (xz + wy)) * s.z;
    r.m[2][1] = (2 * (yz - wx)) * s.z;
    r.m[2][2] = (1 - 2 * (xx + yy)) * s.z;
    r.m[2][3] = 0;
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    r.m[3][3] = 1;
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            // Column c of the result is this matrix applied to column c of o.
            r.m[c][row] =
                m[0][row] * o.m[c][0] + m[1][row] * o.m[c][1] + m[2][row] * o.m[c][2] + m[3][row] * o.m[c][3];
        }
    }
    return r;
}

Matrix4x4 Matrix4x4::InverseAffine() const {
    // Invert the 3×3 part, then the translation.
    float a = m[0][0], b = m[1][0], c = m[2][0];
    float d = m[0][1], e = m[1][1], f = m[2][1];
    float g = m[0][2], h = m[1][2], i = m[2][2];
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    Matrix4x4 r;
    // A zero scale on one axis lands here, and r is still the identity it was constructed as.
    if (det == 0) return r;
    float k = 1.0f / det;
    r.m[0][0] = (e * i - f * h) * k;
    r.m[1][0] = (c * h - b * i) * k;
    r.m[2][0] = (b * f - c * e) * k;
    r.m[0][1] = (f * g - d * i) * k;
    r.m[1][1] = (a * i - c * g) * k;
    r.m[2][1] = (c * d - a * f) * k;
    r.m[0][2] = (d * h - e * g) * k;
    r.m[1][2] = (b * g - a * h) * k;
    r.m[2][2] = (a * e - b * d) * k;
    Vector3 t = Translation();
    // Undoing p' = A p + t gives A⁻¹ p' - A⁻¹ t, so the 3×3 inverse must be complete first. With
    // scale 2 and translation 6, the inverse has scale 0.5 and translation -3, taking 8 back to 1.
    Vector3 inverted = r.MultiplyVector(t);
    r.m[3][0] = -inverted.x;
    r.m[3][1] = -inverted.y;
    r.m[3][2] = -inverted.z;
    return r;
}

}  // namespace Engine
