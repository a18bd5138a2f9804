/*
 * Compresses raw samples to a JPEG file in memory with libjpeg and returns the bytes as a string.
 * MakeTestJpeg computes a gradient and hands it to EncodeTestJpeg, which does all the libjpeg
 * work.
 */
#include "support/image/TestJpeg.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace testsupport
{
// `samples` must hold width * height pixels of 3, 1 or 4 bytes according to `kind`, without row
// padding. The standard error handler set here ends the process on a libjpeg error, so no failure
// is returned.
std::string EncodeTestJpeg(uint32_t width, uint32_t height, TestJpegKind kind,
                           const std::vector<uint8_t>& samples, const TestJpegOptions& options)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Starting from null and 0, libjpeg allocates the buffer itself and enlarges it as needed.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = kind == TestJpegKind::Colour ? 3 : kind == TestJpegKind::Grey ? 1 : 4;
    info.in_color_space = kind == TestJpegKind::Colour ? JCS_RGB
                          : kind == TestJpegKind::Grey ? JCS_GRAYSCALE
                                                       : JCS_CMYK;
    // Derives the components and their sampling from in_color_space, so that is set before, and
    // quality, progression and sampling factors are changed after, or the defaults would overwrite
    // them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, options.quality, TRUE);
    if (options.progressive)
        jpeg_simple_progression(&info);
    if (options.fullResolution)
    {
        for (int component = 0; component < info.num_components; ++component)
        {
            info.comp_info[component].h_samp_factor = 1;
            info.comp_info[component].v_samp_factor = 1;
        }
    }
    jpeg_start_compress(&info, TRUE);
    const size_t rowBytes = size_t(width) * static_cast<size_t>(info.input_components);
    while (info.next_scanline < info.image_height)
    {
        // libjpeg's row type is not const, but the compressor only reads the row. next_scanline
        // advances with each row written, which ends the loop.
        JSAMPROW row = const_cast<uint8_t*>(samples.data()) + size_t(info.next_scanline) * rowBytes;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // `buffer` and `size` are final only after jpeg_finish_compress.
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&info);
    // Destroying the compressor does not release the memory destination's buffer; that is left to
    // the caller.
    std::free(buffer);
    return bytes;
}

std::string MakeTestJpeg(uint32_t width, uint32_t height, uint8_t seed)
{
    std::vector<uint8_t> pixels(size_t(width) * height * 3);
    for (uint32_t y = 0; y < height; ++y)
    {
        for (uint32_t x = 0; x < width; ++x)
        {
            uint8_t* pixel = pixels.data() + (size_t(y) * width + x) * 3;
            // The casts wrap modulo 256, so red repeats every 32 columns and green every 32 rows.
            // Seed 1 adds 1 to red and makes blue 3.
            pixel[0] = static_cast<uint8_t>(x * 8 + seed);
            pixel[1] = static_cast<uint8_t>(y * 8);
            pixel[2] = static_cast<uint8_t>(seed * 3);
        }
    }
    return EncodeTestJpeg(width, height, TestJpegKind::Colour, pixels);
}
} // namespace testsupport
