#pragma once
#include "core/math/Vector.h"

#include <span>

struct Matrix;
struct OBBox4;

// An axis-aligned box: `min` then `max`, two Vectors, 32 bytes, 16-byte
// aligned, no padding; serialised min then max. The 3D operations use x, y, z
// only; the 4D ones and the helpers that say "all four" use w too, and boxes
// carry w = 1 for the frustum test. A box is meaningful when min <= max.
//
// "Under a matrix" means the box in the matrix's local space: its centre is
// transformed as a point with its own w, its axes are the matrix rows 0-2
// normalised and its half extents the local half sizes times those rows'
// lengths.
//
// Planes are (a, b, c, d), inside where a*x + b*y + c*z + d >= 0; a frustum is
// six planes. Pure values, callable from any thread.
struct alignas(16) BoundingBox4
{
    Vector min;
    Vector max;

    // Script constants: all zeros; an empty box that any Expand replaces
    // (min = +max float, max = -max float); the cube -1..1 with w = 1.
    static const BoundingBox4 ZERO4;
    static const BoundingBox4 INVALID;
    static const BoundingBox4 UNITCUBE3D;

    constexpr bool operator==(const BoundingBox4&) const = default;

    // Inclusive bounds: a point on a face is inside.
    bool Inside3D(const Vector& point) const;
    bool Inside3D(const BoundingBox4& box) const;
    bool Inside4D(const Vector& point) const;
    bool Inside4D(const BoundingBox4& box) const;
    // Touching counts as overlapping.
    bool Overlaps3D(const BoundingBox4& box) const;

    // False when the box lies wholly outside one of the six planes.
    bool IsInFrustum(std::span<const Vector, 6> planes) const;
    bool IsInFrustum(const Matrix& m, std::span<const Vector, 6> planes) const;

    // Separating-axis tests of this box under `m` against another box under
    // its own matrix, or against an axis-aligned box in world space.
    bool CollidesWithOtherBox3D(const Matrix& m, const BoundingBox4& other, const Matrix& otherMatrix) const;
    bool CollidesWithAlignedBox3D(const Matrix& m, const BoundingBox4& other) const;
    // Segment against this axis-aligned box, without the hit point.
    bool CollidesWithSegment3D(const Vector& start, const Vector& end) const;
    // Slab test; on success `hit` is the first point of the segment in the
    // box (the start when it is inside).
    bool CollidesWithSegment3D(const Vector& start, const Vector& end, Vector& hit) const;
    // Exact segment test against this box under `m`. The box centre is taken
    // as its local centre plus the translation (row 3), which is exact for
    // boxes centred on their local origin. Reached from scripts only.
    bool CollidesWithSegment3DSlowSlowSlow(const Matrix& m, const Vector& start, const Vector& end) const;
    // Closest point of this box under `m` to `point`.
    void GetNearestPoint(const Vector& point, const Matrix& m, Vector& out) const;

    // Helpers below work on all four components unless they say otherwise.
    bool Equals(const BoundingBox4& other) const;
    // False when min > max on x, y or z.
    bool IsValid() const;
    void GetCenter(Vector& out) const;
    void GetSize(Vector& out) const;
    // Corner by bits: x from max when bit 0 is set, y bit 1, z bit 2; w from
    // min. Higher bits are ignored.
    void GetVertex(Vector& out, u32 index) const;
    void Expand(const BoundingBox4& other);
    void ExpandByPoint(const Vector& point);
    // Grows to contain the eight corners of `other` transformed as points.
    void Expand3D(const BoundingBox4& other, const Matrix& m);
    // Moves min and max out by `amount` on x, y, z.
    void Grow(float amount);
    // Axis-aligned box of this box under `m`.
    void Transform3D(BoundingBox4& out, const Matrix& m) const;
    void TransformToCentreExtent(Vector& centre, Vector& extent, const Matrix& m) const;
    // Axis-aligned box around an oriented box.
    static void FromOrientedBox(BoundingBox4& out, const OBBox4& box);
    // Two lines "min:" and "max:" as Vector::Log prints them.
    void Log(u8 severity, u8 channel) const;
};

inline constexpr BoundingBox4 BoundingBox4::ZERO4{};
inline constexpr BoundingBox4 BoundingBox4::INVALID{
    Vector(3.4028235e38f, 3.4028235e38f, 3.4028235e38f, 3.4028235e38f),
    Vector(-3.4028235e38f, -3.4028235e38f, -3.4028235e38f, -3.4028235e38f)};
inline constexpr BoundingBox4 BoundingBox4::UNITCUBE3D{Vector(-1.0f, -1.0f, -1.0f, 1.0f),
                                                       Vector(1.0f, 1.0f, 1.0f, 1.0f)};

static_assert(sizeof(BoundingBox4) == 32 && alignof(BoundingBox4) == 16);
static_assert(std::is_standard_layout_v<BoundingBox4> && std::is_trivially_copyable_v<BoundingBox4>);
