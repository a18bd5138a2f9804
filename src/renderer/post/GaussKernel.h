#pragma once
#include "platform/Types.h"

// The 13-tap Gaussian of the two-stage blur, sampled as the centre tap and
// three pairs of neighbouring taps on each side, each pair read with one
// bilinear fetch placed between its two taps by their weights.
struct GaussKernel
{
    static constexpr u32 kTaps = 7;
    // n_0 .. n_6: the normalised weights of the centre tap and of the taps
    // 1 .. 6 away on either side (n_0 + 2 (n_1 + ... + n_6) = 1).
    float weights[kTaps] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    // The weights of the pairs (1, 2), (3, 4), (5, 6).
    float pair12 = 0.0f;
    float pair34 = 0.0f;
    float pair56 = 0.0f;
    // Where each pair's fetch lies past its first tap: n_2 / p12, n_4 / p34,
    // n_6 / p56 (0 for a pair of no weight), so the fetches sit at
    // 1 + o12, 3 + o34 and 5 + o56 taps from the centre.
    float offset12 = 0.0f;
    float offset34 = 0.0f;
    float offset56 = 0.0f;
};

// The kernel of standard deviation `sigma` taps. A sigma that is not
// positive (or not a number) gives the kernel that keeps the image: the
// centre tap alone.
GaussKernel ComputeGaussKernel(float sigma);
