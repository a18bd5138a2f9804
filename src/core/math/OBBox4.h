#pragma once
#include "core/math/Vector.h"

struct Matrix;
struct BoundingBox4;

// An oriented box: centre, then the three half-axis vectors (direction times
// half length); four Vectors, 64 bytes, 16-byte aligned, no padding,
// serialised in this order. Its points are centre + a xExtent + b yExtent +
// c zExtent for a, b, c in -1..1. Pure values, callable from any thread.
struct alignas(16) OBBox4
{
    Vector center;
    Vector xExtent;
    Vector yExtent;
    Vector zExtent;

    // Script constant: centre (1, 1, 1, 0) with the unit axes as extents.
    static const OBBox4 ONE;

    constexpr bool operator==(const OBBox4&) const = default;

    // The oriented box of an axis-aligned box under a matrix.
    void Transform3D(const BoundingBox4& box, const Matrix& m);
    void GetClosestPoint(const Vector& point, Vector& out) const;
    // Four lines "center:", "xextent:", "yextent:", "zextent:".
    void Log(u8 severity, u8 channel) const;
};

inline constexpr OBBox4 OBBox4::ONE{Vector(1.0f, 1.0f, 1.0f, 0.0f), Vector(1.0f, 0.0f, 0.0f, 0.0f),
                                    Vector(0.0f, 1.0f, 0.0f, 0.0f), Vector(0.0f, 0.0f, 1.0f, 0.0f)};

static_assert(sizeof(OBBox4) == 64 && alignof(OBBox4) == 16);
static_assert(std::is_standard_layout_v<OBBox4> && std::is_trivially_copyable_v<OBBox4>);
