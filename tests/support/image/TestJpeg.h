#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport
{
// What a test JPEG's samples are: red, green, blue per pixel; one grey
// value; or cyan, magenta, yellow, black.
enum class TestJpegKind
{
    Colour,
    Grey,
    Cmyk,
};

struct TestJpegOptions
{
    int quality = 90;
    bool progressive = false;
    // Every component at full resolution; otherwise libjpeg's defaults (a
    // colour file's chroma halved both ways).
    bool fullResolution = false;
};

// The JPEG file of `samples` (`width` × `height` pixels, rows top first),
// made by libjpeg's own compressor.
std::string EncodeTestJpeg(uint32_t width, uint32_t height, TestJpegKind kind,
                           const std::vector<uint8_t>& samples, const TestJpegOptions& options = {});

// The bytes of a small colour JPEG file made by libjpeg's own compressor:
// `width` × `height` pixels of a gradient that `seed` shifts, so that two
// seeds give two different files.
std::string MakeTestJpeg(uint32_t width, uint32_t height, uint8_t seed = 0);
} // namespace testsupport
