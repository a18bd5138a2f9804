// The program tests' picture tool: turns the xwd picture of the game's window
// into a PNG and compares a PNG with its golden.
//
//   vx_window_picture convert <picture.xwd> <picture.png>
//       prints the picture's size ("1280x720"); status 1 when the xwd file is
//       not of the form xwd writes of a 24-bit screen
//   vx_window_picture compare <picture.png> <golden.png> <tolerance> <max-differing-pixels> [<x0> <y0> <x1>
//   <y1>]...
//       status 0 when they match (see CompareImages), else 1 with the reason
//       and where the actual, expected and diff pictures went; with
//       VX_UPDATE_GOLDENS=1 a missing or mismatching golden is written instead.
//       Each rectangle x0..x1, y0..y1 (inclusive) given is left out: the
//       picture takes the golden's pixels there (a place whose content
//       differs from run to run, which count checks instead), except while
//       goldens are being written
//   vx_window_picture count <picture.png> <x0> <y0> <x1> <y1> <r> <g> <b> <tolerance>
//       prints how many pixels of the rectangle x0..x1, y0..y1 (inclusive,
//       clipped to the picture) are within `tolerance` of (r, g, b) in every
//       channel: checks of a picture whose exact pixels may vary
//   vx_window_picture count <picture.png> <x0> <y0> <x1> <y1> <r> <g> <b> <tolerance> <under.png> <alpha>
//       the same against (r, g, b) drawn at `alpha` (0..1) over the pixel
//       of `under` (a picture of the same window before it was drawn),
//       blended in linear light as the back buffer's sRGB writes blend;
//       pixels that `under` already shows within `tolerance` of that colour
//       are not counted: what is counted is what the drawing changed
//   vx_window_picture columns <picture.png> <x0> <y0> <x1> <y1> <r> <g> <b> <tolerance> [<under.png> <alpha>]
//       the pixels count would count, told by column: prints the first and
//       the last column holding one ("x_first x_last"), or "none"; the extent
//       of a text line in one reading of the picture
#include "support/image/Goldens.h"
#include "support/image/PngFile.h"
#include "support/image/XwdFile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
int Usage()
{
    std::fprintf(stderr, "usage: vx_window_picture convert <picture.xwd> <picture.png>\n"
                         "       vx_window_picture compare <picture.png> <golden.png> <tolerance> "
                         "<max-differing-pixels> [<x0> <y0> <x1> <y1>]...\n"
                         "       vx_window_picture count <picture.png> <x0> <y0> <x1> <y1> <r> <g> <b> "
                         "<tolerance> [<under.png> <alpha>]\n"
                         "       vx_window_picture columns <picture.png> <x0> <y0> <x1> <y1> <r> <g> <b> "
                         "<tolerance> [<under.png> <alpha>]\n");
    return 2;
}

bool ReadCount(const char* text, u32& value)
{
    char* end = nullptr;
    const unsigned long parsed = std::strtoul(text, &end, 10);
    if (end == text || *end != '\0' || text[0] == '-' || parsed > 0xFFFFFFFFul)
        return false;
    value = static_cast<u32>(parsed);
    return true;
}

int Convert(const char* xwdPath, const char* pngPath)
{
    testsupport::RgbaImage image;
    std::string error;
    if (!testsupport::ReadXwd(xwdPath, image, error) || !testsupport::WritePng(pngPath, image, error))
    {
        std::fprintf(stderr, "vx_window_picture: %s\n", error.c_str());
        return 1;
    }
    std::printf("%ux%u\n", image.width, image.height);
    return 0;
}

// A rectangle left out of a comparison (inclusive corners).
struct LeftOut
{
    u32 x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Gives `image` the golden's pixels inside the left-out rectangles, when a
// golden of the same size exists (without one there is nothing to keep).
void TakeGoldenPixels(testsupport::RgbaImage& image, const char* goldenPath,
                      const std::vector<LeftOut>& leftOuts)
{
    // While goldens are being written the picture stays whole: a new golden
    // is this run's picture, the left-out place included.
    testsupport::RgbaImage golden;
    std::string error;
    if (leftOuts.empty() || testsupport::UpdatingGoldens() ||
        !testsupport::ReadPng(testsupport::GoldenFilePath(goldenPath), golden, error) ||
        golden.width != image.width || golden.height != image.height)
        return;
    for (const LeftOut& leftOut : leftOuts)
        for (u32 y = leftOut.y0; y <= leftOut.y1 && y < image.height; ++y)
            for (u32 x = leftOut.x0; x <= leftOut.x1 && x < image.width; ++x)
                std::memcpy(image.At(x, y), golden.At(x, y), 4);
}

int Compare(const char* pngPath, const char* goldenPath, u32 tolerance, u32 maxDiffering,
            const std::vector<LeftOut>& leftOuts)
{
    testsupport::RgbaImage image;
    std::string error;
    if (!testsupport::ReadPng(pngPath, image, error))
    {
        std::fprintf(stderr, "vx_window_picture: %s\n", error.c_str());
        return 1;
    }
    TakeGoldenPixels(image, goldenPath, leftOuts);
    const testsupport::ImageComparison result =
        testsupport::CheckGolden(image, goldenPath, tolerance, maxDiffering);
    std::printf("%s: %s\n", goldenPath, result.message.c_str());
    return result.matches ? 0 : 1;
}
double LinearOf(double encoded)
{
    const double c = encoded / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double EncodedOf(double linear)
{
    const double c = linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
    return c * 255.0;
}

bool Near(const u8* pixel, const double* colour, i64 tolerance)
{
    for (int c = 0; c < 3; ++c)
        if (std::fabs(double(pixel[c]) - colour[c]) > double(tolerance))
            return false;
    return true;
}

// argv from the picture on: the picture, 8 numbers, and optionally the
// picture under it and the alpha. Prints the count, or with `byColumn` the
// first and last column holding a counted pixel.
int Count(char** args, bool withUnder, bool byColumn)
{
    const char* pngPath = args[0];
    char** numbers = args + 1;
    double alpha = 1.0;
    if (withUnder)
    {
        char* end = nullptr;
        alpha = std::strtod(args[10], &end);
        if (end == args[10] || *end != '\0' || !(alpha >= 0.0 && alpha <= 1.0))
            return Usage();
    }
    i64 values[8];
    for (int i = 0; i < 8; ++i)
    {
        char* end = nullptr;
        values[i] = std::strtoll(numbers[i], &end, 10);
        if (end == numbers[i] || *end != '\0')
            return Usage();
    }
    testsupport::RgbaImage image;
    testsupport::RgbaImage under;
    std::string error;
    if (!testsupport::ReadPng(pngPath, image, error) ||
        (withUnder && !testsupport::ReadPng(args[9], under, error)))
    {
        std::fprintf(stderr, "vx_window_picture: %s\n", error.c_str());
        return 1;
    }
    if (withUnder && (under.width != image.width || under.height != image.height))
    {
        std::fprintf(stderr, "vx_window_picture: the pictures differ in size\n");
        return 1;
    }
    const auto clip = [](i64 v, u32 size) { return v < 0 ? 0 : (v >= i64(size) ? i64(size) - 1 : v); };
    const i64 x0 = clip(values[0], image.width);
    const i64 y0 = clip(values[1], image.height);
    const i64 x1 = clip(values[2], image.width);
    const i64 y1 = clip(values[3], image.height);
    u64 matching = 0;
    i64 firstColumn = -1;
    i64 lastColumn = -1;
    for (i64 y = y0; y <= y1 && !image.IsEmpty(); ++y)
    {
        for (i64 x = x0; x <= x1; ++x)
        {
            const u8* pixel = image.At(static_cast<u32>(x), static_cast<u32>(y));
            double expected[3] = {double(values[4]), double(values[5]), double(values[6])};
            if (withUnder)
            {
                const u8* below = under.At(static_cast<u32>(x), static_cast<u32>(y));
                for (int c = 0; c < 3; ++c)
                    expected[c] =
                        EncodedOf(alpha * LinearOf(expected[c]) + (1.0 - alpha) * LinearOf(below[c]));
                if (Near(below, expected, values[7]))
                    continue;
            }
            if (!Near(pixel, expected, values[7]))
                continue;
            ++matching;
            if (firstColumn < 0 || x < firstColumn)
                firstColumn = x;
            if (x > lastColumn)
                lastColumn = x;
        }
    }
    if (!byColumn)
        std::printf("%llu\n", static_cast<unsigned long long>(matching));
    else if (firstColumn < 0)
        std::printf("none\n");
    else
        std::printf("%lld %lld\n", static_cast<long long>(firstColumn), static_cast<long long>(lastColumn));
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "convert") == 0)
        return Convert(argv[2], argv[3]);
    u32 tolerance = 0;
    u32 maxDiffering = 0;
    if (argc >= 6 && (argc - 6) % 4 == 0 && std::strcmp(argv[1], "compare") == 0 &&
        ReadCount(argv[4], tolerance) && ReadCount(argv[5], maxDiffering))
    {
        std::vector<LeftOut> leftOuts;
        for (int i = 6; i < argc; i += 4)
        {
            LeftOut leftOut;
            if (!ReadCount(argv[i], leftOut.x0) || !ReadCount(argv[i + 1], leftOut.y0) ||
                !ReadCount(argv[i + 2], leftOut.x1) || !ReadCount(argv[i + 3], leftOut.y1))
                return Usage();
            leftOuts.push_back(leftOut);
        }
        return Compare(argv[2], argv[3], tolerance, maxDiffering, leftOuts);
    }
    if ((argc == 11 || argc == 13) && std::strcmp(argv[1], "count") == 0)
        return Count(argv + 2, argc == 13, false);
    if ((argc == 11 || argc == 13) && std::strcmp(argv[1], "columns") == 0)
        return Count(argv + 2, argc == 13, true);
    return Usage();
}
