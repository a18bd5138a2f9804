// Uniform Catmull-Rom segments between p1 and p2, t in 0..1.
#include "core/math/Vector.h"

namespace
{
// Sets the resolution of the search: t moves in steps of 1/128, and both ends are sampled.
constexpr int kClosestSampleSteps = 128;
}

// The weights make the curve pass through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape it.
void Vector::LoadCatmullRom(float t, const Vector& p0, const Vector& p1, const Vector& p2, const Vector& p3)
{
    const float t2 = t * t;
    const float t3 = t2 * t;
    *this = (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
             (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
            0.5f;
}

// The derivative by t of the LoadCatmullRom polynomial, not normalised: (p2 - p0) / 2 at t = 0 and
// (p3 - p1) / 2 at t = 1.
void Vector::GetCatmullRomTangent(float t, const Vector& p0, const Vector& p1, const Vector& p2,
                                  const Vector& p3)
{
    const float t2 = t * t;
    *this = ((p2 - p0) + (p0 * 4.0f - p1 * 10.0f + p2 * 8.0f - p3 * 2.0f) * t +
             (p1 * 9.0f - p0 * 3.0f - p2 * 9.0f + p3 * 3.0f) * t2) *
            0.5f;
}

// The result is written during the search while the arguments are still being read, so this vector
// must not be one of them. The length sums the chords from p1; on a tie the earlier sample stays.
void Vector::FindClosestOnCatmullRom(const Vector& point, const Vector& p0, const Vector& p1,
                                     const Vector& p2, const Vector& p3, float& outT, float& outLength)
{
    Vector previous = p1;
    float length = 0.0f;
    float bestDistanceSquared = 0.0f;
    for (int i = 0; i <= kClosestSampleSteps; ++i)
    {
        const float t = static_cast<float>(i) / kClosestSampleSteps;
        Vector sample;
        sample.LoadCatmullRom(t, p0, p1, p2, p3);
        length += (sample - previous).Length3();
        previous = sample;
        const float distanceSquared = (sample - point).LengthSquared3();
        if (i == 0 || distanceSquared < bestDistanceSquared)
        {
            bestDistanceSquared = distanceSquared;
            *this = sample;
            outT = t;
            outLength = length;
        }
    }
}
