/*
 * Small value types for positions, colours, rotations and transforms, with the simple arithmetic
 * inline and the longer formulas in math.cpp. Defaults are usable values: vectors are zero,
 * Quaternion and Matrix4x4 are the identity. A typical path builds a Quaternion from degrees, puts
 * it into a matrix with TRS, multiplies matrices together and then transforms points.
 */
#pragma once
// Vectors, rotations and matrices of the engine. Left-handed: x right, y up, z forward.
#include <cmath>

namespace eng {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
    float x = 0, y = 0;
    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    // Compares components exactly, with no tolerance, so results of different calculations may
    // differ by rounding.
    friend bool operator==(Vector2 a, Vector2 b) = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vector3 operator*(float s, Vector3 a) { return a * s; }
    friend Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    friend bool operator==(Vector3 a, Vector3 b) = default;
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // A zero vector stays zero instead of dividing by 0, so the result is not always of unit
    // length.
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 0 ? *this / m : Vector3{};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    // Multiplies component by component: (1, 2, 3) and (2, 2, 2) give (2, 4, 6).
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

// Defaults to opaque white, which leaves a colour unchanged when multiplied with it.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
};

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Euler angles in degrees, applied about z, then x, then y.
    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler({x, y, z}); }
    Vector3 EulerAngles() const;
    // The conjugate, which equals the inverse only for unit quaternions; no division by the
    // squared length is made.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    friend Quaternion operator*(Quaternion a, Quaternion b);
    friend Vector3 operator*(Quaternion q, Vector3 v);
};

// Column-major 4x4 matrix; m[col][row].
struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    // Perspective projection of a left-handed view space onto clip space (-1..1).
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
    // Takes half the visible height, not the full height; the width follows from aspect. Depth
    // maps to -1..1 as in Perspective.
    static Matrix4x4 Orthographic(float halfHeight, float aspect, float nearZ, float farZ);
    // Gives the identity when the determinant is 0.
    Matrix4x4 Inverse() const;
    Vector3 MultiplyPoint(Vector3 p) const;  // with perspective divide
    // For matrices without projection, as w is neither computed nor divided by.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
};

// The unit length is the creator's duty, as nothing here normalizes direction; with it, origin +
// direction * t lies t units along the ray. A default Ray has a zero direction.
struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
};

}  // namespace eng
