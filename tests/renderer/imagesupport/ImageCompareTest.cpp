/*
 * Pins down when CompareImages accepts a picture and what it leaves on disk when it does not. The
 * tests change known pixels of a flat picture, then check the counts, the message and the files.
 * ScopedImageVariables gives each test the folder in which those files are looked for.
 */
#include "support/image/ImageCompare.h"
#include "renderer/imagesupport/ScopedImageVariables.h"
#include "support/image/PngFile.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace testsupport;

namespace
{
// Returns a value, so it cannot use ASSERT; after a failed read the caller goes on with whatever
// the image holds.
RgbaImage ReadPicture(const std::string& path)
{
    RgbaImage image;
    std::string error;
    EXPECT_TRUE(ReadPng(path, image, error)) << error;
    return image;
}

// Leaves alpha as it was, so differences come from the colour channels alone.
void SetPixel(RgbaImage& image, u32 x, u32 y, u8 r, u8 g, u8 b)
{
    image.At(x, y)[0] = r;
    image.At(x, y)[1] = g;
    image.At(x, y)[2] = b;
}
} // namespace

TEST(ImageCompare, MatchesWithinTheToleranceAndWritesNothing)
{
    ScopedImageVariables variables;
    const RgbaImage expected(6, 4, 100, 150, 200);
    RgbaImage nearly = expected;
    nearly.At(0, 0)[0] = 103; // 3 over on one channel
    nearly.At(5, 3)[3] = 252; // 3 under on alpha
    RgbaImage twoOff = nearly;
    twoOff.At(2, 1)[1] = 160; // beyond the tolerance

    struct Case
    {
        const char* name;
        // Refers to the pictures above instead of copying them; they outlive the table.
        const RgbaImage& actual;
        u32 tolerance;
        u32 maxDiffering;
        u32 differing;
    };
    const Case cases[] = {
        {"identical", expected, 0, 0, 0},
        {"within the tolerance", nearly, 3, 0, 0},
        {"few enough beyond it", twoOff, 3, 1, 1},
    };
    // In the last case three pixels differ from the expected picture, but two are exactly 3 off
    // and so within the tolerance. Only (2, 1), 10 off in green, is counted, and one such pixel is
    // allowed.
    for (const Case& test : cases)
    {
        const ImageComparison result =
            CompareImages(test.actual, expected, test.tolerance, test.maxDiffering);
        EXPECT_TRUE(result.matches) << test.name << ": " << result.message;
        EXPECT_EQ(result.differingPixels, test.differing) << test.name;
    }
    EXPECT_FALSE(std::filesystem::exists(variables.Folder() + "/failures"));
}

TEST(ImageCompare, AMismatchWritesActualExpectedAndDiffWhereItsMessageSays)
{
    ScopedImageVariables variables;
    const RgbaImage expected(5, 3, 90, 60, 30);
    RgbaImage actual = expected;
    SetPixel(actual, 1, 0, 90, 60, 40); // 10 off
    SetPixel(actual, 4, 2, 0, 60, 30);  // 90 off
    // Both pixels exceed the tolerance of 4, and two are more than the one allowed. The largest
    // difference is that of a single channel: red at (4, 2), 90 against 0.
    const ImageComparison result = CompareImages(actual, expected, 4, 1, "shelter");
    EXPECT_FALSE(result.matches);
    EXPECT_EQ(result.differingPixels, 2u);
    EXPECT_EQ(result.largestDifference, 90u);

    const std::string base = variables.FailureFolder() + "/shelter";
    EXPECT_NE(result.message.find(base), std::string::npos) << result.message;
    EXPECT_NE(result.message.find("(4, 2)"), std::string::npos) << result.message;
    EXPECT_TRUE(ReadPicture(base + "-actual.png").pixels == actual.pixels);
    EXPECT_TRUE(ReadPicture(base + "-expected.png").pixels == expected.pixels);
    const RgbaImage diff = ReadPicture(base + "-diff.png");
    // Sizes are asserted first, since the loop below indexes the diff by the expected 5x3.
    ASSERT_EQ(diff.width, 5u);
    ASSERT_EQ(diff.height, 3u);
    for (u32 y = 0; y < 3; ++y)
    {
        for (u32 x = 0; x < 5; ++x)
        {
            // The diff shows a differing pixel as opaque red and the others as the expected colour
            // at a third of its brightness: 90, 60, 30 becomes 30, 20, 10.
            const bool differs = (x == 1 && y == 0) || (x == 4 && y == 2);
            const u8* pixel = diff.At(x, y);
            if (differs)
                EXPECT_EQ(std::vector<u8>(pixel, pixel + 4), (std::vector<u8>{255, 0, 0, 255}))
                    << x << "," << y;
            else
                EXPECT_EQ(std::vector<u8>(pixel, pixel + 4), (std::vector<u8>{30, 20, 10, 255}))
                    << x << "," << y;
        }
    }
}

// The limits could not be looser: 255 is the widest possible channel difference and 1000 exceeds
// the 20 pixels, so only the size can cause the mismatch. The actual picture is still written, but
// no diff.
TEST(ImageCompare, PicturesOfAnotherSizeNeverMatch)
{
    ScopedImageVariables variables;
    const ImageComparison result = CompareImages(RgbaImage(4, 4), RgbaImage(4, 5), 255, 1000, "sized");
    EXPECT_FALSE(result.matches);
    EXPECT_NE(result.message.find("4x4, expected 4x5"), std::string::npos) << result.message;
    EXPECT_TRUE(std::filesystem::exists(variables.FailureFolder() + "/sized-actual.png"));
    EXPECT_FALSE(std::filesystem::exists(variables.FailureFolder() + "/sized-diff.png"));
}
