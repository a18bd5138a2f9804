/*
 * Decides what a test picture's golden file means for the test: compare with it, or, in update
 * mode, write it anew. CheckGolden holds the whole decision and returns it as an ImageComparison,
 * and ExpectMatchesGolden turns that into a test failure or a printed note.
 */
#include "support/image/Goldens.h"
#include "support/SourcePaths.h"

#include "support/image/PngFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace testsupport
{
namespace
{
ImageComparison WriteGolden(const RgbaImage& image, const std::string& path, const std::string& why)
{
    ImageComparison result;
    // A folder that cannot be made is not reported here, since WritePng then fails and gives the
    // error.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::string error;
    if (!WritePng(path, image, error))
    {
        result.message = "the golden could not be written: " + error;
        return result;
    }
    result.matches = true;
    result.message = "golden written (" + why + "): " + path + "; look at it before committing it";
    return result;
}
} // namespace

bool UpdatingGoldens()
{
    const char* update = std::getenv("VX_UPDATE_GOLDENS");
    return update != nullptr && std::strcmp(update, "1") == 0;
}

std::string GoldenFilePath(const std::string& goldenPath)
{
    if (!goldenPath.empty() && goldenPath[0] == '/')
        return goldenPath;
    return testsupport::SourceRoot() + "/" + goldenPath;
}

ImageComparison CheckGolden(const RgbaImage& image, const std::string& goldenPath, u32 perChannelTolerance,
                            u32 maxDifferingPixels)
{
    const std::string path = GoldenFilePath(goldenPath);
    const std::string name = std::filesystem::path(path).stem().string();
    const bool updating = UpdatingGoldens();
    RgbaImage golden;
    std::string error;
    if (!std::filesystem::exists(path))
    {
        if (updating)
            return WriteGolden(image, path, "there was none");
        // The golden is still empty here. The comparison is run for its side effect: it leaves the
        // actual picture in the failure folder for a developer to see.
        ImageComparison result = CompareImages(image, golden, perChannelTolerance, maxDifferingPixels, name);
        // Set by hand so that a missing golden fails whatever the comparison found, even for an
        // empty picture.
        result.matches = false;
        result.message = "no golden " + path + " (scripts/update-goldens makes it); " + result.message;
        return result;
    }
    // An unreadable golden fails without a comparison, as there is nothing to compare with.
    if (!ReadPng(path, golden, error))
    {
        if (updating)
            return WriteGolden(image, path, "the old one was unreadable");
        ImageComparison result;
        result.message = "the golden cannot be read: " + error;
        return result;
    }
    ImageComparison result = CompareImages(image, golden, perChannelTolerance, maxDifferingPixels, name);
    // The comparison has already saved the old golden as the expected picture, so it can still be
    // seen after being overwritten. A golden within the tolerance is not rewritten, which avoids
    // needless changes to the file.
    if (updating && !result.matches)
        return WriteGolden(image, path, "the old one differed: " + result.message);
    return result;
}

void ExpectMatchesGolden(const RgbaImage& image, const std::string& goldenPath, u32 perChannelTolerance,
                         u32 maxDifferingPixels)
{
    const ImageComparison result = CheckGolden(image, goldenPath, perChannelTolerance, maxDifferingPixels);
    if (!result.matches)
        ADD_FAILURE() << goldenPath << ": " << result.message;
    else if (UpdatingGoldens())
        std::printf("[ GOLDEN   ] %s: %s\n", goldenPath.c_str(), result.message.c_str());
}
} // namespace testsupport
