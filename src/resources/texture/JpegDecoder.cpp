#include "resources/texture/JpegDecoder.h"

#include "core/memory/Memory.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t declared first
#include <cstring>
#include <jpeglib.h>

namespace
{
// Progressive files may hold any number of scans, each a full pass over the
// image's coefficients; a crafted file could keep the decoder busy for
// minutes. Real images have a few dozen at most.
constexpr int kMaxScans = 1000;
constexpr u32 kBytesPerPixel = 4;

// libjpeg's default error handler prints and calls exit(). This one jumps
// back into DecodeOrJump and counts warnings (corrupt data) instead.
struct ErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
    u32 warnings;
};

struct ProgressMonitor
{
    jpeg_progress_mgr base;
    j_decompress_ptr info;
};

[[noreturn]] void JumpOnError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void CountWarnings(j_common_ptr info, int level)
{
    if (level < 0)
        ++reinterpret_cast<ErrorManager*>(info->err)->warnings;
}

void PrintNothing(j_common_ptr) {}

void LimitScans(j_common_ptr info)
{
    const j_decompress_ptr decompress = reinterpret_cast<ProgressMonitor*>(info->progress)->info;
    if (decompress->input_scan_number > kMaxScans)
        JumpOnError(info);
}

// Runs the decoder; every libjpeg error lands back here through the jump.
// Kept apart from DecodeJpeg, with everything it changes living in the
// caller's frame: locals of the function that calls setjmp are undefined
// after the jump when they changed in between.
bool DecodeOrJump(jpeg_decompress_struct& info, ErrorManager& errors, ProgressMonitor& progress,
                  const u8* data, u32 size, bool optionSwitch, u32 maxSide, JpegImage& image)
{
    if (setjmp(errors.jump))
        return false;

    jpeg_create_decompress(&info);
    progress.base.progress_monitor = LimitScans;
    progress.info = &info;
    info.progress = &progress.base;
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    image.components = static_cast<u32>(info.num_components);
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > maxSide ||
        info.image_height > maxSide)
        return false;

    info.out_color_space = JCS_EXT_BGRA; // the alpha byte comes out as 255
    if (optionSwitch)
    {
        info.dct_method = JDCT_IFAST;
        info.do_fancy_upsampling = FALSE;
    }
    jpeg_start_decompress(&info);
    if (info.output_components != static_cast<int>(kBytesPerPixel) || info.output_width != info.image_width ||
        info.output_height != info.image_height)
        return false;

    const u32 rowBytes = info.output_width * kBytesPerPixel;
    image.pixels = static_cast<u8*>(MemAlloc(size_t(rowBytes) * info.output_height));
    if (!image.pixels)
        return false;
    while (info.output_scanline < info.output_height)
    {
        JSAMPROW row = image.pixels + size_t(info.output_scanline) * rowBytes;
        if (jpeg_read_scanlines(&info, &row, 1) != 1)
            return false;
    }
    jpeg_finish_decompress(&info);
    image.width = info.output_width;
    image.height = info.output_height;
    return errors.warnings == 0;
}
} // namespace

bool DecodeJpeg(const u8* data, u32 size, bool optionSwitch, JpegImage& image, u32 maxSide)
{
    image = JpegImage();
    if (!data || size == 0)
        return false;

    jpeg_decompress_struct info;
    std::memset(&info, 0, sizeof(info)); // safe to destroy even if creation fails
    ErrorManager errors;
    std::memset(&errors, 0, sizeof(errors));
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JumpOnError;
    errors.base.emit_message = CountWarnings;
    errors.base.output_message = PrintNothing;
    ProgressMonitor progress;
    std::memset(&progress, 0, sizeof(progress));

    const bool decoded = DecodeOrJump(info, errors, progress, data, size, optionSwitch, maxSide, image);
    jpeg_destroy_decompress(&info);
    if (!decoded)
    {
        MemFree(image.pixels);
        image.pixels = nullptr;
        image.width = 0;
        image.height = 0;
    }
    return decoded;
}
