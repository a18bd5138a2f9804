// Feeds arbitrary bytes to the cursor image decoder as a ".tga" file. A
// decoded image holds only opaque pixels and fully see-through black ones.
#include "app/game/CursorImage.h"

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > (1u << 20))
    {
        return 0;
    }
    CursorImage image;
    if (DecodeCursorTga(data, static_cast<u32>(size), image) != CursorImageResult::Loaded)
    {
        return 0;
    }
    for (u32 pixel = 0; pixel < CursorImage::kSize * CursorImage::kSize; ++pixel)
    {
        const u8* rgba = image.rgba + pixel * 4;
        if (rgba[3] != 0 && rgba[3] != 255)
        {
            __builtin_trap();
        }
        if (rgba[3] == 0 && (rgba[0] | rgba[1] | rgba[2]) != 0)
        {
            __builtin_trap();
        }
    }
    return 0;
}
