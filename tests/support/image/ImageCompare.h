#pragma once
// Compares a rendered picture with the one expected, allowing the small
// differences rasterisers make, and leaves pictures of a mismatch behind for
// a developer to look at.
#include "platform/Types.h"
#include "support/image/RgbaImage.h"

#include <string>

namespace testsupport
{
struct ImageComparison
{
    bool matches = false;
    u32 differingPixels = 0;   // pixels with a channel off by more than the tolerance
    u32 largestDifference = 0; // the largest difference of one channel
    std::string message;       // what differs, and where its pictures were written
};

// A pixel differs when one of its four channels lies more than
// `perChannelTolerance` from the expected; the pictures match when their sizes
// agree and at most `maxDifferingPixels` pixels differ. On a mismatch
// "<name>-actual.png", "<name>-expected.png" and "<name>-diff.png" (differing
// pixels red over a dimmed copy of the actual picture; none when the sizes
// differ) are written to ImageFailureFolder(), which the message names.
ImageComparison CompareImages(const RgbaImage& actual, const RgbaImage& expected, u32 perChannelTolerance,
                              u32 maxDifferingPixels, const std::string& name = "image");

// The picture the diff file holds; the images must be of one size.
RgbaImage MakeDiffImage(const RgbaImage& actual, const RgbaImage& expected, u32 perChannelTolerance);

// $VX_IMAGE_FAILURES when set, else "vx-image-failures" in the test temp
// folder, each with a folder per running test ("Suite.Test").
std::string ImageFailureFolder();
} // namespace testsupport
