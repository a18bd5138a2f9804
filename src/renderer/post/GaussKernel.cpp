// The blur's Gaussian weights and bilinear pair offsets.
#include "renderer/post/GaussKernel.h"

#include <cmath>

namespace
{
// 1 / sqrt(2 pi).
constexpr float kGaussNormal = 0.39894226f;

float PairOffset(float second, float pair)
{
    return pair > 0.0f ? second / pair : 0.0f;
}
} // namespace

GaussKernel ComputeGaussKernel(float sigma)
{
    GaussKernel kernel;
    if (!(sigma > 0.0f) || !std::isfinite(sigma))
        return kernel;
    float w[GaussKernel::kTaps];
    float total = 0.0f;
    for (u32 j = 0; j < GaussKernel::kTaps; ++j)
    {
        const float distance = static_cast<float>(j);
        w[j] = kGaussNormal / sigma * std::exp(-(distance * distance) / (2.0f * sigma * sigma));
        total += j == 0 ? w[j] : 2.0f * w[j];
    }
    // A sigma so small that even the centre's weight underflows keeps the
    // image.
    if (!(total > 0.0f) || !std::isfinite(total))
        return kernel;
    for (u32 j = 0; j < GaussKernel::kTaps; ++j)
        kernel.weights[j] = w[j] / total;
    const float* n = kernel.weights;
    kernel.pair12 = n[1] + n[2];
    kernel.pair34 = n[3] + n[4];
    kernel.pair56 = n[5] + n[6];
    kernel.offset12 = PairOffset(n[2], kernel.pair12);
    kernel.offset34 = PairOffset(n[4], kernel.pair34);
    kernel.offset56 = PairOffset(n[6], kernel.pair56);
    return kernel;
}
