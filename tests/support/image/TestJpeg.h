#pragma once
#include <cstdint>
#include <string>

namespace testsupport
{
// The bytes of a small colour JPEG file made by libjpeg's own compressor:
// `width` × `height` pixels of a gradient that `seed` shifts, so that two
// seeds give two different files.
std::string MakeTestJpeg(uint32_t width, uint32_t height, uint8_t seed = 0);
} // namespace testsupport
