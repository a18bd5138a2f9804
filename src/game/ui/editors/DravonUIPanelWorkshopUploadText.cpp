// The workshop's texts are UTF-8 both ways: what the dialog shows of an
// item is decoded, what it returns is encoded for the item's fields, cut
// only where a character ends.
#include "core/text/CodePage.h"
#include "game/ui/editors/DravonUIPanelWorkshopUpload.h"

#include <cstring>

namespace WorkshopUploadText
{
constexpr char32_t kReplacement = 0xFFFD;

// Appends the UTF-8 form of `code` unless it would pass `maxBytes`; false
// then.
bool AppendUtf8(std::string& out, char32_t code, u32 maxBytes)
{
    char bytes[4];
    u32 count = 0;
    if (code < 0x80)
    {
        bytes[count++] = static_cast<char>(code);
    }
    else if (code < 0x800)
    {
        bytes[count++] = static_cast<char>(0xC0 | (code >> 6));
        bytes[count++] = static_cast<char>(0x80 | (code & 0x3F));
    }
    else if (code < 0x10000)
    {
        bytes[count++] = static_cast<char>(0xE0 | (code >> 12));
        bytes[count++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes[count++] = static_cast<char>(0x80 | (code & 0x3F));
    }
    else
    {
        bytes[count++] = static_cast<char>(0xF0 | (code >> 18));
        bytes[count++] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        bytes[count++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes[count++] = static_cast<char>(0x80 | (code & 0x3F));
    }
    if (out.size() + count > maxBytes)
        return false;
    out.append(bytes, count);
    return true;
}
} // namespace WorkshopUploadText

std::string WorkshopTextToUtf8(const u16* text, u32 maxBytes)
{
    using namespace WorkshopUploadText;
    std::string out;
    for (; text != nullptr && *text != 0; ++text)
    {
        char32_t code = *text;
        if (code >= 0xD800 && code <= 0xDBFF && text[1] >= 0xDC00 && text[1] <= 0xDFFF)
        {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[1] - 0xDC00);
            ++text;
        }
        else if (code >= 0xD800 && code <= 0xDFFF)
        {
            code = kReplacement;
        }
        if (!AppendUtf8(out, code, maxBytes))
            break;
    }
    return out;
}

Dynarray<u16> WorkshopTextFromUtf8(const char* text, u32 maxBytes)
{
    Dynarray<u16> wide;
    if (text != nullptr)
    {
        const std::string bytes(text, strnlen(text, maxBytes));
        const i32 units = WideLength(bytes.c_str(), static_cast<i32>(bytes.size()));
        if (units > 0 && wide.SetSize(units) &&
            !ToWide(reinterpret_cast<unichar*>(wide.Data), units, bytes.c_str(), kCodePageUtf8))
            wide.Clear();
    }
    wide.Add(0);
    return wide;
}

std::string DravonWorkshopUploadResult::TitleUtf8(u32 capacity) const
{
    return WorkshopTextToUtf8(Title.Size() > 0 ? Title.Data : nullptr, capacity > 0 ? capacity - 1 : 0);
}

std::string DravonWorkshopUploadResult::DescriptionUtf8(u32 capacity) const
{
    return WorkshopTextToUtf8(Description.Size() > 0 ? Description.Data : nullptr,
                              capacity > 0 ? capacity - 1 : 0);
}
