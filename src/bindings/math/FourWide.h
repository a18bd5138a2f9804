#pragma once
#include "core/math/Vector.h"

#include <cmath>
#include <cstring>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

// Four single-precision lanes: the Vector rows of the math package compute
// in these, all four components at once, and the 3D and XZ forms multiply by
// the engine's mask constants instead of branching.
using Lanes = float __attribute__((vector_size(16)));

inline Lanes LoadLanes(const Vector& v)
{
    Lanes lanes;
    std::memcpy(&lanes, &v, sizeof(lanes));
    return lanes;
}

inline void StoreLanes(Vector& v, Lanes lanes)
{
    std::memcpy(static_cast<void*>(&v), &lanes, sizeof(lanes));
}

inline Lanes SplatLanes(float value)
{
    return Lanes{value, value, value, value};
}

inline float SumLanes(Lanes lanes)
{
    return (lanes[0] + lanes[1]) + (lanes[2] + lanes[3]);
}

inline Lanes MinLanes(Lanes a, Lanes b)
{
#if defined(__SSE__)
    return reinterpret_cast<Lanes>(_mm_min_ps(reinterpret_cast<__m128>(a), reinterpret_cast<__m128>(b)));
#else
    return Lanes{std::fmin(a[0], b[0]), std::fmin(a[1], b[1]), std::fmin(a[2], b[2]), std::fmin(a[3], b[3])};
#endif
}

inline Lanes MaxLanes(Lanes a, Lanes b)
{
#if defined(__SSE__)
    return reinterpret_cast<Lanes>(_mm_max_ps(reinterpret_cast<__m128>(a), reinterpret_cast<__m128>(b)));
#else
    return Lanes{std::fmax(a[0], b[0]), std::fmax(a[1], b[1]), std::fmax(a[2], b[2]), std::fmax(a[3], b[3])};
#endif
}

// The processor's reciprocal square-root estimate (relative error at most
// 1.5 x 2^-12), the same in every lane; the exact value where there is none.
inline float ReciprocalSqrtEstimate(float value)
{
#if defined(__SSE__)
    return _mm_cvtss_f32(_mm_rsqrt_ss(_mm_set_ss(value)));
#else
    return 1.0f / std::sqrt(value);
#endif
}
