// Feeds arbitrary bytes to the language-pack reader (the first byte picks a
// headerless read). Whatever it accepts stays within what the bytes could
// describe: a headerless pack has no fonts, and every embedded font's name
// fits its limit.
#include "localization/fonts/LanguagePack.h"
#include "localization/fonts/LanguagePackFont.h"
#include "resources/fonts/ResourceFont.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size < 1 || size > 4u << 20)
        return 0;
    const bool headerless = (data[0] & 1) != 0;
    LanguagePack* pack = LanguagePack::LoadFromMemory(data + 1, size - 1, headerless, nullptr);
    if (pack == nullptr)
        return 0;
    if (pack->GetStringTable() == nullptr || (headerless && pack->GetFontCount() != 0) ||
        static_cast<size_t>(pack->GetFontCount()) * 8 > size)
        std::abort();
    for (i32 i = 0; i < pack->GetFontCount(); ++i)
    {
        for (const ResourceLanguagePackFont* embedded : pack->GetPackFont(i)->GetEmbeddedFonts())
        {
            if (std::strlen(embedded->GetName() != nullptr ? embedded->GetName() : "") >
                LanguagePackFont::kMaxFontNameBytes)
                std::abort();
        }
    }
    delete pack;
    return 0;
}
