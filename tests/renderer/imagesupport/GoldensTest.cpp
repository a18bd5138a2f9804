/*
 * Follows a golden picture through its life: missing, written, kept, compared and replaced. The
 * tests switch updating on and off through ScopedImageVariables and check both what CheckGolden
 * reports and what is then on disk. In the long test the steps depend on each other, as each
 * starts from the golden left by the one before.
 */
#include "support/image/Goldens.h"
#include "renderer/imagesupport/ScopedImageVariables.h"
#include "support/TempHome.h"
#include "support/image/PngFile.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace testsupport;

TEST(Goldens, AreNamedFromTheRepositoryRoot)
{
    const std::string path = GoldenFilePath("tests/renderer/CMakeLists.txt");
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
    // An absolute path is returned unchanged, so tests can keep goldens in a temporary folder.
    EXPECT_EQ(GoldenFilePath("/tmp/x.png"), "/tmp/x.png");
}

TEST(Goldens, AreWrittenOnlyWhenUpdatingAndThenCompared)
{
    ScopedImageVariables variables;
    const std::string golden = variables.Folder() + "/goldens/frame.png";
    const RgbaImage picture(8, 4, 10, 20, 30);

    // Missing: a failure that says how to make it, and the picture to look at.
    ImageComparison result = CheckGolden(picture, golden, 2);
    EXPECT_FALSE(result.matches);
    EXPECT_NE(result.message.find("scripts/update-goldens"), std::string::npos) << result.message;
    EXPECT_TRUE(std::filesystem::exists(variables.FailureFolder() + "/frame-actual.png"));
    // A missing golden is not created quietly: without updating, only the actual picture is
    // written, to the failure folder.
    EXPECT_FALSE(std::filesystem::exists(golden));

    variables.SetUpdating(true);
    result = CheckGolden(picture, golden, 2);
    EXPECT_TRUE(result.matches);
    EXPECT_NE(result.message.find("golden written"), std::string::npos) << result.message;
    RgbaImage stored;
    std::string error;
    ASSERT_TRUE(ReadPng(golden, stored, error)) << error;
    EXPECT_TRUE(stored.pixels == picture.pixels);

    // Updating keeps a golden that still matches, so rasteriser noise does not
    // churn the files.
    const std::string bytes = ReadFileBytes(golden);
    RgbaImage noisy = picture;
    // Red goes from 10 to 12, a difference equal to the tolerance of 2, so the picture still
    // matches.
    noisy.At(3, 2)[0] = 12;
    EXPECT_TRUE(CheckGolden(noisy, golden, 2).matches);
    // Compares the file's bytes: the noisy pixel would have changed them had the golden been
    // rewritten.
    EXPECT_EQ(ReadFileBytes(golden), bytes);

    // Without updating, a changed picture fails and leaves the golden alone.
    variables.SetUpdating(false);
    EXPECT_TRUE(CheckGolden(noisy, golden, 2).matches);
    RgbaImage changed = picture;
    // Blue goes from 30 to 200, which is 170 off and far beyond the tolerance.
    changed.At(0, 0)[2] = 200;
    result = CheckGolden(changed, golden, 2);
    EXPECT_FALSE(result.matches);
    EXPECT_NE(result.message.find("frame-{actual,expected,diff}.png"), std::string::npos) << result.message;
    EXPECT_EQ(ReadFileBytes(golden), bytes);

    // Updating replaces it.
    variables.SetUpdating(true);
    EXPECT_TRUE(CheckGolden(changed, golden, 2).matches);
    ASSERT_TRUE(ReadPng(golden, stored, error)) << error;
    EXPECT_TRUE(stored.pixels == changed.pixels);
}

// A golden that exists but does not decode is a mismatch with its own message, and updating
// overwrites it with a readable picture.
TEST(Goldens, AnUnreadableGoldenFailsUnlessUpdating)
{
    ScopedImageVariables variables;
    const std::string golden = variables.Folder() + "/broken.png";
    ASSERT_TRUE(WriteFileBytes(golden, "not a picture"));
    const RgbaImage picture(2, 2);
    const ImageComparison result = CheckGolden(picture, golden, 0);
    EXPECT_FALSE(result.matches);
    EXPECT_NE(result.message.find("cannot be read"), std::string::npos) << result.message;
    variables.SetUpdating(true);
    EXPECT_TRUE(CheckGolden(picture, golden, 0).matches);
    RgbaImage stored;
    std::string error;
    EXPECT_TRUE(ReadPng(golden, stored, error)) << error;
}
