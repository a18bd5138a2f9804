/*
 * Decodes UTF-8 one character at a time with DecodeUtf8 and writes each as one or two UTF-16
 * units. No zero unit is added, so callers must use the returned count.
 */
#include "platform/window/TextUnits.h"

#include "platform/Utf8.h"

namespace platform
{
u32 Utf8ToUtf16(const char* text, size_t length, unichar* out, u32 capacity)
{
    if (text == nullptr || out == nullptr)
        return 0;
    const u8* bytes = reinterpret_cast<const u8*>(text);
    u32 written = 0;
    size_t position = 0;
    while (position < length && bytes[position] != 0)
    {
        // A zero byte ends the text, so a sequence never runs across one.
        size_t available = 0;
        while (position + available < length && bytes[position + available] != 0 && available < 4)
            ++available;
        size_t used = 0;
        // At least one byte is available here. The position moves only by the used count, so the
        // loop relies on it being above zero.
        const u32 codePoint = DecodeUtf8(bytes + position, available, &used);
        if (codePoint >= 0x10000)
        {
            if (capacity - written < 2)
                break;
            // U+1F600 has the offset 0xF600: the upper bits 0x3D give 0xD83D, the lower ten bits
            // 0x200 give 0xDE00.
            const u32 offset = codePoint - 0x10000;
            out[written++] = static_cast<unichar>(0xD800 + (offset >> 10));
            out[written++] = static_cast<unichar>(0xDC00 + (offset & 0x3FF));
        }
        else
        {
            if (written == capacity)
                break;
            out[written++] = static_cast<unichar>(codePoint);
        }
        position += used;
    }
    return written;
}
} // namespace platform
