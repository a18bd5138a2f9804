// The workshop's texts are UTF-8 both ways: what the dialog shows of an
// item is decoded, what it returns is encoded for the item's fields, cut
// only where a character ends.
#include "core/text/CodePage.h"
#include "game/ui/editors/DravonUIPanelWorkshopUpload.h"

#include <cstring>

std::string WorkshopTextToUtf8(const u16* text, u32 maxBytes)
{
    const unichar* units = reinterpret_cast<const unichar*>(text);
    i32 count = 0;
    while (units != nullptr && units[count] != 0)
        ++count;
    i32 bytes = 0;
    if (count == 0 || !NarrowLength(&bytes, units, count, kCodePageUtf8) || bytes <= 0)
        return std::string();
    std::string out(static_cast<size_t>(bytes), '\0');
    if (!ToNarrowN(out.data(), bytes, units, count, kCodePageUtf8))
        return std::string();
    // A character that does not fit whole is left out.
    out.resize(Utf8CutLength(out.data(), static_cast<u32>(out.size()), maxBytes));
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
