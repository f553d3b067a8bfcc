#pragma once
// A rotation. Euler angles are in degrees and applied Z, then X, then Y (so FromEuler(x, y, z) =
// Y * X * Z); positive angles turn clockwise when looking along the axis (left-handed, Y up).
#include "engine/math/Vector3.h"

namespace Engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static Quaternion FromEuler(float xDeg, float yDeg, float zDeg);
    static Quaternion FromEuler(Vector3 degrees) { return FromEuler(degrees.x, degrees.y, degrees.z); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // The rotation whose forward (+Z) points along `forward` and whose up is as close to `up` as
    // possible. A zero forward gives identity.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static float Angle(Quaternion a, Quaternion b);  // degrees between two rotations
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    // Euler angles in degrees, each in [0, 360).
    Vector3 ToEuler() const;
    Quaternion Inverse() const;
    Quaternion Normalized() const;

    Quaternion operator*(Quaternion o) const;  // this rotation after o
    Vector3 operator*(Vector3 v) const;        // rotate a vector
    constexpr bool operator==(const Quaternion&) const = default;
};

}  // namespace Engine
