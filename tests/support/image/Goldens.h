#pragma once
// Golden pictures: small PNG files under tests/<folder>/goldens/, next to the
// tests that compare with them. `scripts/update-goldens` runs the tests with
// VX_UPDATE_GOLDENS=1, which writes every golden that is missing or no longer
// matches; a developer looks at each written picture before committing it.
#include "platform/Types.h"
#include "support/image/ImageCompare.h"
#include "support/image/RgbaImage.h"

#include <string>

namespace testsupport
{
// True when VX_UPDATE_GOLDENS is "1".
bool UpdatingGoldens();

// `goldenPath` taken from the repository root unless it is absolute.
std::string GoldenFilePath(const std::string& goldenPath);

// Compares `image` with the golden (see CompareImages). When updating, a
// missing or mismatching golden is replaced by `image` and the result matches,
// its message saying so; a golden that still matches is left as it is.
ImageComparison CheckGolden(const RgbaImage& image, const std::string& goldenPath, u32 perChannelTolerance,
                            u32 maxDifferingPixels = 0);

// CheckGolden as a test expectation: a mismatch fails the running test with
// the comparison's message; a written golden is reported on standard output.
void ExpectMatchesGolden(const RgbaImage& image, const std::string& goldenPath, u32 perChannelTolerance,
                         u32 maxDifferingPixels = 0);
} // namespace testsupport
