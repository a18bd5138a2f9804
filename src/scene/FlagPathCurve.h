#pragma once
#include "core/math/Vector.h"

// One uniform Catmull-Rom segment from p1 to p2, shaped by p0 and p3, with
// its cubic's coefficients worked out once: flag paths sample the same
// segment hundreds of times per query. Agrees with Vector::LoadCatmullRom up
// to rounding.
class FlagPathCurve
{
public:
    FlagPathCurve(const Vector& p0, const Vector& p1, const Vector& p2, const Vector& p3)
        : m_a(p1), m_b((p2 - p0) * 0.5f), m_c((p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * 0.5f),
          m_d((p1 * 3.0f - p0 - p2 * 3.0f + p3) * 0.5f)
    {
    }

    // X(t).
    Vector At(float t) const { return m_a + (m_b + (m_c + m_d * t) * t) * t; }
    // X'(t).
    Vector TangentAt(float t) const { return m_b + (m_c * 2.0f + m_d * (3.0f * t)) * t; }

private:
    Vector m_a;
    Vector m_b;
    Vector m_c;
    Vector m_d;
};
