/*
 * Checks portrait bytes by size first, so that only data within the limit reaches the trial
 * decode.
 */
#include "game/content/WorkshopPortrait.h"

#include "core/memory/Memory.h"
#include "resources/texture/JpegDecoder.h"

const char* WorkshopPortraitRefusal(const Dynarray<u8>& bytes)
{
    if (bytes.IsEmpty())
        return "it is empty";
    if (static_cast<u32>(bytes.Size()) > kLargestWorkshopPortrait)
        return "it is larger than 1 MiB";
    JpegImage image;
    const bool decoded = DecodeJpeg(bytes.Data, static_cast<u32>(bytes.Size()), false, image);
    // Only the verdict is needed, so the pixels are released on success and failure alike.
    MemFree(image.pixels);
    return decoded ? nullptr : "it is not a JPEG picture";
}
