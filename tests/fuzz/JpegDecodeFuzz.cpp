// Feeds arbitrary bytes to the JPEG decoder: bit 0 of the first byte is the
// decoder's option switch, the rest is the file. Sides are capped at 1,024 so
// that a forged header cannot take more memory than the run allows. A decoded
// image has the sides asked for and only opaque pixels.
//
// With VX_FUZZ_WRITE_SEED set, writes a colour baseline, a colour progressive
// and a grey-scale JPEG (made with libjpeg's compressor) to that path with
// ".colour", ".progressive" and ".grey" appended, then exits.
#include "FuzzScratch.h"

#include "core/memory/Memory.h"
#include "resources/texture/JpegDecoder.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <string>
#include <vector>

namespace
{
constexpr u32 kMaxSide = 1024;

std::string Encode(u32 width, u32 height, bool grey, bool progressive)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 75, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<u8> row(size_t(width) * info.input_components);
    while (info.next_scanline < height)
    {
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = static_cast<u8>(i * 7 + info.next_scanline * 13);
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

void WriteSeeds(const std::string& path)
{
    const bool written = WriteSeedFile(path + ".colour", '\0' + Encode(24, 16, false, false)) &&
                         WriteSeedFile(path + ".progressive", '\1' + Encode(17, 9, false, true)) &&
                         WriteSeedFile(path + ".grey", '\0' + Encode(8, 8, true, false));
    std::exit(written ? 0 : 1);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
    {
        WriteSeeds(seedPath);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size < 1 || size > (1u << 20))
    {
        return 0;
    }
    JpegImage image;
    if (!DecodeJpeg(data + 1, static_cast<u32>(size - 1), (data[0] & 1) != 0, image, kMaxSide))
    {
        if (image.pixels)
        {
            __builtin_trap(); // a refused image hands out no pixels
        }
        return 0;
    }
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide)
    {
        __builtin_trap();
    }
    for (u32 pixel = 0; pixel < image.width * image.height; ++pixel)
    {
        if (image.pixels[pixel * 4 + 3] != 255)
        {
            __builtin_trap();
        }
    }
    MemFree(image.pixels);
    return 0;
}
