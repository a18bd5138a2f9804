#pragma once
#include "platform/Types.h"

#include <cstddef>
#include <type_traits>

struct Matrix;

// Four floats x, y, z, w in this order, 16 bytes, 16-byte aligned, no padding:
// reflection and binary serialisation write the fields one by one in this
// order. A point carries w = 1, a direction w = 0; a plane is (a, b, c, d)
// with a*x + b*y + c*z + d = 0 for its points (inside where >= 0); a colour is
// (r, g, b, a). The "3D" operations read x, y, z only.
//
// Operations that name no output work in place. All are pure and callable
// from any thread, except ToString (see there).
struct alignas(16) Vector
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector() = default;
    constexpr Vector(float vx, float vy, float vz, float vw) : x(vx), y(vy), z(vz), w(vw) {}

    constexpr bool operator==(const Vector&) const = default;
    constexpr Vector operator+(const Vector& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector operator-(const Vector& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector& operator+=(const Vector& o) { return *this = *this + o; }
    constexpr Vector& operator-=(const Vector& o) { return *this = *this - o; }
    constexpr Vector& operator*=(float s) { return *this = *this * s; }
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }

    static constexpr float Dot3(const Vector& a, const Vector& b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    static constexpr float Dot4(const Vector& a, const Vector& b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Cross product of x, y, z; the result's w is 0.
    static constexpr Vector Cross3(const Vector& a, const Vector& b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f};
    }
    // Component-wise product of all four components.
    static constexpr Vector Mul4(const Vector& a, const Vector& b)
    {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    // x, y, z with w cleared.
    constexpr Vector XYZ0() const { return {x, y, z, 0.0f}; }
    constexpr float LengthSquared3() const { return Dot3(*this, *this); }
    float Length3() const;
    // Divides x, y, z by their length and clears w. A zero vector gives
    // non-finite components; callers avoid it.
    void Normalize3();
    static Vector Normalized3(const Vector& v);

    // out = abs of all four components.
    static void Abs(Vector& out, const Vector& v);

    // v = v x M, all four components.
    void Transform(const Matrix& m);
    static void Transform(Vector& out, const Matrix& m, const Vector& v);
    // The same product applied to a plane vector; the caller passes the
    // matrix suited to planes (the inverse transpose of the point matrix).
    static void TransformPlane(Vector& out, const Matrix& m, const Vector& plane);
    // Point transform: v = (x, y, z, 1) x M; all four components written.
    void Transform3D(const Matrix& m);
    // Direction transform: v = (x, y, z, 0) x M.
    void Transform3DNormal(const Matrix& m);
    // v = (v x M) / w' for all four components (w becomes 1).
    void TransformHomogen(const Matrix& m);
    void LoadTransformHomogen(const Matrix& m, const Vector& v);

    // Plane through three points with normal (p3 - p2) x (p1 - p2),
    // normalised. False, leaving this unchanged, when the points are
    // (nearly) collinear.
    bool BuildPlaneFromPoints(const Vector& p1, const Vector& p2, const Vector& p3);
    // this = point - plane.xyz * (plane . point) (four-component dot): the
    // orthogonal projection of a point with w = 1 onto a plane with unit normal.
    void ProjectOntoPlane(const Vector& plane, const Vector& point);
    // Moves the point along the direction (either way) onto the plane. False,
    // leaving this unchanged, when the direction is (nearly) parallel to it.
    bool ProjectOntoPlane(const Vector& plane, const Vector& point, const Vector& direction);
    // As above for a ray: also false when the plane lies behind the origin.
    // `distance` receives the ray parameter whenever the ray is not parallel.
    bool ProjectForwardOntoPlane(const Vector& plane, const Vector& origin, const Vector& direction,
                                 float& distance);
    // this = v - 2 (v.xyz . n.xyz) n; n's w takes part in the final product.
    void Reflect(const Vector& v, const Vector& n);
    void Reflect(const Vector& n);

    // (r, g, b, a) in 0..1 <-> (hue 0..1, saturation, lightness, a).
    void RGBToHSL();
    void HSLToRGB();
    void SinCos(Vector& sines, Vector& cosines) const;

    // Uniform Catmull-Rom segment between p1 and p2, t in 0..1.
    void LoadCatmullRom(float t, const Vector& p0, const Vector& p1, const Vector& p2, const Vector& p3);
    // Derivative of LoadCatmullRom with respect to t.
    void GetCatmullRomTangent(float t, const Vector& p0, const Vector& p1, const Vector& p2,
                              const Vector& p3);
    // this = the sample (of 129 evenly spaced in t) nearest to `point` in 3D;
    // outT is its parameter, outLength the polyline length from p1 to it.
    void FindClosestOnCatmullRom(const Vector& point, const Vector& p0, const Vector& p1, const Vector& p2,
                                 const Vector& p3, float& outT, float& outLength);

    // Logs "label x, y, z, w" (six decimals), or the numbers only when the
    // label is null.
    void Log(u8 severity, u8 channel, const char* label) const;
    // "[x, y, z, w]" in a buffer of 1,024 bytes owned by the calling thread;
    // valid until that thread's next call. For logging.
    const char* ToString() const;
};

static_assert(sizeof(Vector) == 16 && alignof(Vector) == 16);
static_assert(std::is_standard_layout_v<Vector> && std::is_trivially_copyable_v<Vector>);
static_assert(offsetof(Vector, x) == 0 && offsetof(Vector, y) == 4 && offsetof(Vector, z) == 8 &&
              offsetof(Vector, w) == 12);

// Plain records that properties carry: the floats in order, no padding.
struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;
    constexpr bool operator==(const Vector2&) const = default;
};

struct Vector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    constexpr bool operator==(const Vector3&) const = default;
};

static_assert(sizeof(Vector2) == 8 && sizeof(Vector3) == 12);
static_assert(std::is_trivially_copyable_v<Vector2> && std::is_trivially_copyable_v<Vector3>);
