/*
 * Compares two RGBA pictures pixel by pixel and, on a mismatch, writes PNG files that show it.
 * CompareImages first rules out malformed buffers and unequal sizes, since the pixel loops read
 * both pictures at the same coordinates, and only then counts differences. The diff picture is
 * built only after a comparison has failed, with the same pixel measure and tolerance as the
 * count, so its red pixels are exactly the ones counted.
 */
#include "support/image/ImageCompare.h"

#include "support/image/PngFile.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <utility>

namespace testsupport
{
namespace
{
// The largest difference over the four channels, not their sum: (10, 20, 30, 255) against (12, 20,
// 25, 255) gives 5. Alpha counts like any colour.
u32 PixelDifference(const u8* a, const u8* b)
{
    u32 largest = 0;
    for (int channel = 0; channel < 4; ++channel)
    {
        // The smaller value is taken from the larger, because a negative result would turn into a
        // huge number as a u32.
        const u32 difference = a[channel] > b[channel] ? a[channel] - b[channel] : b[channel] - a[channel];
        largest = difference > largest ? difference : largest;
    }
    return largest;
}

std::string SizeText(const RgbaImage& image)
{
    return std::to_string(image.width) + "x" + std::to_string(image.height);
}

// Writes the pictures of a mismatch; the text says where, or what failed.
std::string WriteFailurePictures(const RgbaImage& actual, const RgbaImage& expected, const RgbaImage* diff,
                                 const std::string& name)
{
    const std::string folder = ImageFailureFolder();
    std::error_code ignored;
    // A failure here is left for WritePng to report.
    std::filesystem::create_directories(folder, ignored);
    const std::string base = folder + "/" + name;
    const std::pair<const char*, const RgbaImage*> pictures[] = {
        {"actual", &actual}, {"expected", &expected}, {"diff", diff}};
    std::string written;
    u32 count = 0;
    for (const auto& [kind, picture] : pictures)
    {
        // Skips the diff when the sizes differ, and an expected picture that is empty because
        // there is no golden.
        if (picture == nullptr || picture->IsEmpty())
            continue;
        std::string error;
        if (!WritePng(base + "-" + kind + ".png", *picture, error))
            return "; the pictures could not be written: " + error;
        // Joins the kinds with commas. Three pictures end up as "base-{actual,expected,diff}.png",
        // which a shell can expand, and a single one as "base-actual.png" without braces.
        written += count++ == 0 ? kind : std::string(",") + kind;
    }
    return "; see " + base + "-" + (count > 1 ? "{" + written + "}" : written) + ".png";
}
} // namespace

RgbaImage MakeDiffImage(const RgbaImage& actual, const RgbaImage& expected, u32 perChannelTolerance)
{
    RgbaImage diff(actual.width, actual.height);
    for (u32 y = 0; y < actual.height; ++y)
    {
        for (u32 x = 0; x < actual.width; ++x)
        {
            const u8* seen = actual.At(x, y);
            u8* shown = diff.At(x, y);
            // The same strict comparison as in CompareImages: a difference equal to the tolerance
            // is not red.
            if (PixelDifference(seen, expected.At(x, y)) > perChannelTolerance)
            {
                shown[0] = 255;
                shown[1] = 0;
                shown[2] = 0;
            }
            else
            {
                // A third of the brightness keeps the picture readable under the red.
                shown[0] = static_cast<u8>(seen[0] / 3);
                shown[1] = static_cast<u8>(seen[1] / 3);
                shown[2] = static_cast<u8>(seen[2] / 3);
            }
            // Opaque throughout, so that a pixel differing only in alpha still shows as solid red.
            shown[3] = 255;
        }
    }
    return diff;
}

ImageComparison CompareImages(const RgbaImage& actual, const RgbaImage& expected, u32 perChannelTolerance,
                              u32 maxDifferingPixels, const std::string& name)
{
    ImageComparison result;
    // Widened to size_t before multiplying, so that a large width and height do not wrap around in
    // 32 bits and pass by chance.
    const bool wellFormed = actual.pixels.size() == size_t{actual.width} * actual.height * 4 &&
                            expected.pixels.size() == size_t{expected.width} * expected.height * 4;
    if (!wellFormed)
    {
        result.message = "an image's pixel buffer does not match its size";
        return result;
    }
    if (actual.width != expected.width || actual.height != expected.height)
    {
        result.message = "the picture is " + SizeText(actual) + ", expected " + SizeText(expected) +
                         WriteFailurePictures(actual, expected, nullptr, name);
        return result;
    }
    u32 worstX = 0;
    u32 worstY = 0;
    for (u32 y = 0; y < actual.height; ++y)
    {
        for (u32 x = 0; x < actual.width; ++x)
        {
            const u32 difference = PixelDifference(actual.At(x, y), expected.At(x, y));
            if (difference > perChannelTolerance)
                ++result.differingPixels;
            // Taken over all pixels, including those within the tolerance: with a tolerance of 2
            // and differences of 1 and 2, the count stays 0 and the largest is 2. Ties keep the
            // first pixel found, going row by row from the top.
            if (difference > result.largestDifference)
            {
                result.largestDifference = difference;
                worstX = x;
                worstY = y;
            }
        }
    }
    // With at most 3 pixels allowed, 3 differing pixels still match and 4 do not.
    result.matches = result.differingPixels <= maxDifferingPixels;
    const std::string counts = std::to_string(result.differingPixels) + " of " +
                               std::to_string(u64{actual.width} * actual.height) +
                               " pixels differ by more than " + std::to_string(perChannelTolerance) +
                               " (at most " + std::to_string(maxDifferingPixels) + " may)";
    if (result.matches)
    {
        result.message = "the pictures match: " + counts;
        return result;
    }
    const RgbaImage diff = MakeDiffImage(actual, expected, perChannelTolerance);
    result.message = counts + ", the largest by " + std::to_string(result.largestDifference) + " at (" +
                     std::to_string(worstX) + ", " + std::to_string(worstY) + ")" +
                     WriteFailurePictures(actual, expected, &diff, name);
    return result;
}

std::string ImageFailureFolder()
{
    const char* chosen = std::getenv("VX_IMAGE_FAILURES");
    // A variable that is set but empty counts as unset, so pictures do not land in the file
    // system's root.
    std::string folder = chosen != nullptr && chosen[0] != '\0' ? std::string(chosen)
                                                                : ::testing::TempDir() + "vx-image-failures";
    // There is no current test when this is called outside a running one; the folder then has no
    // part named after a test.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (test == nullptr)
        return folder;
    // Parameterised names hold '/', which must not open folders.
    std::string testName = std::string(test->test_suite_name()) + "." + test->name();
    // "Sizes/Draw.Fills/0" becomes "Sizes_Draw.Fills_0", a single folder.
    for (char& c : testName)
        c = c == '/' ? '_' : c;
    return folder + "/" + testName;
}
} // namespace testsupport
