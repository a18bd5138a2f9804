#include "platform/window/TextUnits.h"

namespace platform
{
namespace
{
constexpr u32 kReplacement = 0xFFFD;

// Decodes one character at `bytes[0..available)`; sets `used` to the bytes it
// consumed (at least 1) and returns the code point or kReplacement.
u32 DecodeOne(const u8* bytes, size_t available, size_t& used)
{
    const u8 lead = bytes[0];
    used = 1;
    if (lead < 0x80)
        return lead;
    size_t length;
    u32 codePoint;
    u32 minimum;
    if ((lead & 0xE0) == 0xC0)
    {
        length = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    }
    else
    {
        return kReplacement; // a continuation byte or an invalid lead
    }
    for (size_t i = 1; i < length; ++i)
    {
        if (i >= available || (bytes[i] & 0xC0) != 0x80)
        {
            used = i; // resynchronise on the byte that broke the sequence
            return kReplacement;
        }
        codePoint = (codePoint << 6) | (bytes[i] & 0x3F);
    }
    used = length;
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return kReplacement;
    return codePoint;
}
} // namespace

u32 Utf8ToUtf16(const char* text, size_t length, unichar* out, u32 capacity)
{
    if (text == nullptr || out == nullptr)
        return 0;
    const u8* bytes = reinterpret_cast<const u8*>(text);
    u32 written = 0;
    size_t position = 0;
    while (position < length && bytes[position] != 0)
    {
        size_t available = 0;
        while (position + available < length && bytes[position + available] != 0)
        {
            ++available;
            if (available == 4)
                break;
        }
        size_t used = 0;
        const u32 codePoint = DecodeOne(bytes + position, available, used);
        if (codePoint >= 0x10000)
        {
            if (capacity - written < 2)
                break;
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
