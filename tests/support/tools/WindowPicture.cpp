// The program tests' picture tool: turns the xwd picture of the game's window
// into a PNG and compares a PNG with its golden.
//
//   vx_window_picture convert <picture.xwd> <picture.png>
//       prints the picture's size ("1280x720"); status 1 when the xwd file is
//       not of the form xwd writes of a 24-bit screen
//   vx_window_picture compare <picture.png> <golden.png> <tolerance> <max-differing-pixels>
//       status 0 when they match (see CompareImages), else 1 with the reason
//       and where the actual, expected and diff pictures went; with
//       VX_UPDATE_GOLDENS=1 a missing or mismatching golden is written instead
#include "support/image/Goldens.h"
#include "support/image/PngFile.h"
#include "support/image/XwdFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
int Usage()
{
    std::fprintf(stderr, "usage: vx_window_picture convert <picture.xwd> <picture.png>\n"
                         "       vx_window_picture compare <picture.png> <golden.png> <tolerance> "
                         "<max-differing-pixels>\n");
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

int Compare(const char* pngPath, const char* goldenPath, u32 tolerance, u32 maxDiffering)
{
    testsupport::RgbaImage image;
    std::string error;
    if (!testsupport::ReadPng(pngPath, image, error))
    {
        std::fprintf(stderr, "vx_window_picture: %s\n", error.c_str());
        return 1;
    }
    const testsupport::ImageComparison result =
        testsupport::CheckGolden(image, goldenPath, tolerance, maxDiffering);
    std::printf("%s: %s\n", goldenPath, result.message.c_str());
    return result.matches ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "convert") == 0)
        return Convert(argv[2], argv[3]);
    u32 tolerance = 0;
    u32 maxDiffering = 0;
    if (argc == 6 && std::strcmp(argv[1], "compare") == 0 && ReadCount(argv[4], tolerance) &&
        ReadCount(argv[5], maxDiffering))
        return Compare(argv[2], argv[3], tolerance, maxDiffering);
    return Usage();
}
