// The blur's kernel: the 13 normalised Gaussian weights, the three pair
// weights and where each pair's bilinear fetch lies, for several sigmas,
// against the formula computed here in double precision.
#include "renderer/post/GaussKernel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace gausskernel
{
TEST(GaussKernelTest, WeightsFollowTheNormalisedGaussianAndSumToOne)
{
    for (float sigma : {0.5f, 1.0f, 2.0f, 3.5f, 8.0f})
    {
        SCOPED_TRACE(sigma);
        const GaussKernel kernel = ComputeGaussKernel(sigma);
        double w[7];
        double total = 0.0;
        for (int j = 0; j < 7; ++j)
        {
            w[j] = std::exp(-(j * j) / (2.0 * sigma * sigma)) / (std::sqrt(2.0 * M_PI) * sigma);
            total += j == 0 ? w[j] : 2.0 * w[j];
        }
        double sum = kernel.weights[0];
        for (int j = 0; j < 7; ++j)
        {
            EXPECT_NEAR(kernel.weights[j], w[j] / total, 1e-6) << j;
            if (j > 0)
                sum += 2.0 * kernel.weights[j];
        }
        EXPECT_NEAR(sum, 1.0, 1e-6);
        // The weights fall away from the centre.
        for (int j = 1; j < 7; ++j)
            EXPECT_LT(kernel.weights[j], kernel.weights[j - 1]) << j;

        // Pairs: their weights, and the fetch placed so that bilinear
        // filtering between taps 2k-1 and 2k gives each its own weight.
        const struct
        {
            float pair;
            float offset;
            int first;
        } pairs[] = {{kernel.pair12, kernel.offset12, 1},
                     {kernel.pair34, kernel.offset34, 3},
                     {kernel.pair56, kernel.offset56, 5}};
        double fromPairs = kernel.weights[0];
        for (const auto& p : pairs)
        {
            const double a = w[p.first] / total;
            const double b = w[p.first + 1] / total;
            EXPECT_NEAR(p.pair, a + b, 1e-6) << p.first;
            EXPECT_NEAR(p.offset, b / (a + b), 1e-5) << p.first;
            EXPECT_GT(p.offset, 0.0f);
            EXPECT_LT(p.offset, 0.5f) << "the nearer tap weighs more";
            fromPairs += 2.0 * p.pair;
        }
        EXPECT_NEAR(fromPairs, 1.0, 1e-6);
    }
}

// A glow softness of 2: the weights written out, independent of the
// formula above.
TEST(GaussKernelTest, SigmaTwoGivesTheKnownWeights)
{
    const GaussKernel kernel = ComputeGaussKernel(2.0f);
    const float expected[7] = {0.19968f, 0.17621f, 0.12111f, 0.06483f, 0.02702f, 0.00877f, 0.00222f};
    for (int j = 0; j < 7; ++j)
        EXPECT_NEAR(kernel.weights[j], expected[j], 5e-5f) << j;
}

// No sigma to speak of: the kernel keeps the image (the centre alone), and
// pairs of no weight sit on their first tap instead of dividing by zero.
TEST(GaussKernelTest, ADegenerateSigmaKeepsTheImage)
{
    for (float sigma : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                        std::numeric_limits<float>::infinity(), 1e-30f, 0.05f})
    {
        SCOPED_TRACE(sigma);
        const GaussKernel kernel = ComputeGaussKernel(sigma);
        EXPECT_NEAR(kernel.weights[0], 1.0f, 1e-6f);
        for (float value :
             {kernel.pair12, kernel.pair34, kernel.pair56, kernel.offset12, kernel.offset34, kernel.offset56})
        {
            EXPECT_TRUE(std::isfinite(value));
            EXPECT_NEAR(value, 0.0f, 1e-6f);
        }
    }
}
} // namespace gausskernel
