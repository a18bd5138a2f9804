/*
 * Builds the bytes of a language pack by appending to a vector, in the layout LanguagePack reads.
 * The caller fixes the order: header, string table, font count, then as many AppendFont calls as
 * the count announced, since nothing here compares the two. Sizes come before their data, so each
 * block is measured or assembled before it is added.
 */
#include "localization/fonts/LanguagePackWriter.h"

#include "filesystem/checksum/LittleEndian.h"
#include "localization/fonts/LanguagePackFont.h"
#include "localization/fonts/LanguagePackRecords.h"
#include "reflection/RTTIClass.h"
#include "reflection/SolidStream.h"
#include "resources/fonts/BinFontStream.h"
#include "resources/fonts/FontByteStream.h"
#include "resources/fonts/ResourceFont.h"

#include <cstring>

namespace
{
} // namespace

namespace LanguagePackWriter
{
void AppendSolid(std::vector<u8>& out, const void* object, const RTTIClass& record)
{
    const u32 size = record.MeasureSolidProperties(object, 0);
    AppendLE32(out, size);
    // Taken after the prefix is appended, and the pointer below after the resize, which may move
    // the storage. Starting from 10 bytes, a 20-byte record has its prefix at 10, its data at 14
    // and ends at 34.
    const size_t at = out.size();
    out.resize(at + size);
    SolidWriter writer(out.data() + at, size, 0);
    record.SolidSerializeProperties(writer, object);
}

void AppendHeader(std::vector<u8>& out, const LanguagePackHeader& header)
{
    AppendSolid(out, RTTIObjectAddress(&header), *LanguagePackHeader::GetStaticRTTIClass());
}

bool AppendStringTable(std::vector<u8>& out, const std::vector<StringEntry>& entries)
{
    // Assembled apart, so `out` is unchanged when an entry is refused.
    std::vector<u8> payload;
    AppendLE32(payload, static_cast<u32>(entries.size()));
    for (const auto& [key, text] : entries)
    {
        // Both lengths are stored in 16 bits; the text's counts UTF-16 units, not bytes. Key "OK"
        // with text "Yes" takes 2 + 2 + 2 + 6 = 12 bytes.
        if (key.size() > 0xFFFF || text.size() > 0xFFFF)
            return false;
        AppendLE16(payload, static_cast<u32>(key.size()));
        payload.insert(payload.end(), key.begin(), key.end());
        AppendLE16(payload, static_cast<u32>(text.size()));
        for (char16_t unit : text)
            AppendLE16(payload, unit);
    }
    AppendLE32(out, static_cast<u32>(payload.size()));
    out.insert(out.end(), payload.begin(), payload.end());
    return true;
}

void AppendFontCount(std::vector<u8>& out, u16 count)
{
    AppendLE16(out, count);
}

bool AppendFont(std::vector<u8>& out, const LanguagePackFont& font,
                const std::vector<const ResourceFont*>& embedded)
{
    AppendSolid(out, RTTIObjectAddress(&font), *LanguagePackFont::GetStaticRTTIClass());
    AppendLE32(out, static_cast<u32>(embedded.size()));
    for (const ResourceFont* baked : embedded)
    {
        const char* name = baked->GetName() != nullptr ? baked->GetName() : "";
        const size_t length = std::strlen(name);
        // The reader refuses longer names. `out` already holds the font's earlier parts here, so
        // the caller has to discard it on false.
        if (length > LanguagePackFont::kMaxFontNameBytes)
            return false;
        AppendLE32(out, static_cast<u32>(length));
        out.insert(out.end(), name, name + length);
        VectorFontSink sink;
        WriteBinFont(*baked, sink);
        out.insert(out.end(), sink.Bytes.begin(), sink.Bytes.end());
    }
    return true;
}
} // namespace LanguagePackWriter
