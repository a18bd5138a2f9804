/*
 * Turns the bytes of a pack file into a LanguagePack and finds the font resource that draws a font
 * id at a given size. Load reads the file into one buffer for LoadFromMemory, which moves a single
 * cursor through header, string table and fonts; each part begins where the one before it ends, so
 * the order is fixed. When a later part is refused, the half-built pack is deleted and its
 * destructor frees whatever was attached by then. ReadFonts also exchanges metrics with the
 * debug-parameter file, and GetFont computes with the metrics that step leaves behind.
 */
#include "localization/fonts/LanguagePack.h"

#include "core/memory/Memory.h"
#include "filesystem/FileSystem.h"
#include "filesystem/checksum/LittleEndian.h"
#include "filesystem/stream/FileReader.h"
#include "localization/fonts/LanguagePackFont.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"
#include "resources/ResourceManager.h"
#include "resources/fonts/FontByteStream.h"
#include "resources/fonts/ResourceFont.h"
#include "text/LocalizedStringTable.h"
#include "text/StringTableBinary.h"

#include <cmath>
#include <cstring>

namespace
{
constexpr const char* kDebugParamsExtension = "xml";
// The smallest pack font: its solid byte count and its embedded-font count.
constexpr u64 kMinFontBytes = 8;

// `value` keeps its old content when fewer than four bytes can be read.
bool ReadU32(MemoryFontSource& source, u32& value)
{
    u8 bytes[4];
    if (!source.Read(bytes, sizeof(bytes)))
        return false;
    value = LoadLE32(bytes);
    return true;
}

// Records the font's metrics as one entry. The two scales and the two offsets are folded into
// vectors here, and ApplyMetrics unfolds them again in the same order.
void CollectMetrics(const LanguagePackFont& font, DebugLanguagePackParams& params)
{
    const i32 at = params.m_fontParams.Grow(1, true);
    // Without room for an entry the font is left out of the parameters, but the pack still loads.
    if (at < 0)
        return;
    DebugFontParams& entry = params.m_fontParams[at];
    entry.m_fontId = font.m_fontId;
    entry.m_scale = font.m_scale;
    entry.m_scaleXY = Vector2{font.m_scaleX, font.m_scaleY};
    entry.m_offsetXY = Vector2{font.m_offsetX, font.m_offsetY};
    entry.m_maxSize = font.m_maxSize;
    entry.m_lineSpacingScale = font.m_lineSpacingScale;
}

// Entries are tried in order, so a later match wins.
void ApplyMetrics(const DebugLanguagePackParams& params, LanguagePackFont& font)
{
    for (const DebugFontParams& entry : params.m_fontParams)
    {
        if (entry.m_fontId == font.m_fontId)
            font.ApplyMetrics(entry.m_scale, entry.m_scaleXY.x, entry.m_scaleXY.y, entry.m_offsetXY.x,
                              entry.m_offsetXY.y, entry.m_maxSize, entry.m_lineSpacingScale);
    }
}

// The whole file in one buffer (MemAlloc); null when it does not open or
// cannot be read.
u8* ReadWholeFile(const char* path, u32& size)
{
    FileReader reader(path, nullptr, nullptr, kFileFlagNone);
    if (!reader.IsOpen())
        return nullptr;
    size = reader.GetSize();
    // An empty file still gets a one-byte buffer, so that null keeps meaning failure to the
    // caller.
    auto* bytes = static_cast<u8*>(MemAlloc(size > 0 ? size : 1));
    if (bytes != nullptr && size > 0 && !reader.Read(bytes, size))
    {
        MemFree(bytes);
        return nullptr;
    }
    return bytes;
}
} // namespace

LanguagePack::~LanguagePack()
{
    delete m_strings;
    // The array holds plain pointers, so the fonts have to be deleted before Free drops the list
    // of them.
    for (LanguagePackFont* font : m_fonts)
        delete font;
    m_fonts.Free();
}

LanguageID LanguagePack::GetGUID() const
{
    LanguageID id;
    std::memcpy(id.GUID, m_header.m_guid.m_bytes, sizeof(id.GUID));
    return id;
}

LanguagePackFont* LanguagePack::GetPackFont(i32 index) const
{
    return index >= 0 && index < m_fonts.Size() ? m_fonts[index] : nullptr;
}

bool LanguagePack::ReadHeader(const char* path)
{
    if (path == nullptr)
        return false;
    FileReader reader(path, nullptr, nullptr, kFileFlagNone);
    if (!reader.IsOpen())
        return false;
    const u32 fileSize = reader.GetSize();
    u8 sizeBytes[4];
    if (!reader.Read(sizeBytes, sizeof(sizeBytes)))
        return false;
    const u32 size = LoadLE32(sizeBytes);
    // The sum is made in 64 bits, so a count near the 32-bit limit cannot wrap round and pass. A
    // 100-byte file admits a header of at most 96 bytes.
    if (u64(size) + 4 > fileSize)
        return false;
    Dynarray<u8> payload;
    if (!payload.SetSize(static_cast<i32>(size)) || !reader.Read(payload.Data, size))
        return false;
    // An empty header counts as read and leaves m_header as it was.
    if (size == 0)
        return true;
    SolidReader solid(payload.Data, size, kModeNoReferenceBatch);
    return LanguagePackHeader::GetStaticRTTIClass()->SolidDeserializeProperties(solid,
                                                                                RTTIObjectAddress(&m_header));
}

LanguagePack* LanguagePack::Load(const char* path, bool headerless)
{
    if (path == nullptr)
        return nullptr;
    u32 size = 0;
    u8* bytes = ReadWholeFile(path, size);
    if (bytes == nullptr)
        return nullptr;
    LanguagePack* pack = LoadFromMemory(bytes, size, headerless, path);
    MemFree(bytes);
    return pack;
}

LanguagePack* LanguagePack::LoadFromMemory(const u8* bytes, u64 size, bool headerless,
                                           const char* debugParamsPath)
{
    // The parts below are handled with u32 sizes, so a larger buffer is refused before any
    // narrowing cast.
    if (bytes == nullptr || size > 0xFFFFFFFFu)
        return nullptr;
    auto* pack = new LanguagePack();
    if (pack == nullptr)
        return nullptr;
    if (headerless)
    {
        pack->m_strings = ReadStringTableBinaryFromMemory(bytes, static_cast<u32>(size), true);
        if (pack->m_strings != nullptr)
            return pack;
        delete pack;
        return nullptr;
    }
    MemoryFontSource source(bytes, size);
    // The header read's own outcome is not examined; a byte count past the
    // file's end refuses the file.
    u32 headerSize = 0;
    bool readable = ReadU32(source, headerSize) && headerSize <= source.Remaining();
    if (readable && headerSize > 0)
    {
        SolidReader header(bytes + source.GetPosition(), headerSize, kModeNoReferenceBatch);
        LanguagePackHeader::GetStaticRTTIClass()->SolidDeserializeProperties(
            header, RTTIObjectAddress(&pack->m_header));
    }
    // The header was decoded through a reader of its own, so the cursor still stands on its first
    // byte and must skip it before the table size can be read.
    u32 tableSize = 0;
    readable =
        readable && source.Skip(headerSize) && ReadU32(source, tableSize) && tableSize <= source.Remaining();
    if (readable)
    {
        // The table reader expects the size prefix that ReadU32 has just consumed, so the start
        // goes back four bytes. With a 20-byte header the prefix lies at 24, the cursor is at 28
        // and the table is passed from 24. Adding 4 to tableSize cannot overflow, since the table
        // fits in a 32-bit buffer behind at least eight bytes already read.
        const u64 tableStart = source.GetPosition() - 4;
        pack->m_strings = ReadStringTableBinaryFromMemory(bytes + tableStart, tableSize + 4, false);
        readable =
            pack->m_strings != nullptr && source.Skip(tableSize) && pack->ReadFonts(source, debugParamsPath);
    }
    if (readable)
        return pack;
    delete pack;
    return nullptr;
}

bool LanguagePack::ReadFonts(MemoryFontSource& source, const char* debugParamsPath)
{
    DebugLanguagePackParams params;
    const bool haveParamsFile = debugParamsPath != nullptr &&
                                FileSystem::Get().FileExists(debugParamsPath, kDebugParamsExtension, nullptr);
    if (haveParamsFile)
        params.XMLDeserializeFromFile(debugParamsPath, kDebugParamsExtension, nullptr);

    u8 countBytes[2];
    if (!source.Read(countBytes, sizeof(countBytes)))
        return false;
    const u32 count = static_cast<u32>(countBytes[0] | (countBytes[1] << 8));
    // Bounds the count by the bytes left before memory is reserved for it: 3 fonts need at least
    // 24 bytes.
    if (u64(count) * kMinFontBytes > source.Remaining() || !m_fonts.SetCapacity(static_cast<i32>(count)))
        return false;
    for (u32 i = 0; i < count; ++i)
    {
        auto* font = new LanguagePackFont();
        if (font == nullptr)
            return false;
        // Added before it is read, so the pack already owns the font and frees it if Read fails.
        m_fonts.Add(font);
        if (!font->Read(source))
            return false;
        // Without a parameter file the pack's metrics are gathered for a new one; with a file they
        // are replaced only if its enable flag is set.
        if (!haveParamsFile)
            CollectMetrics(*font, params);
        else if (params.m_enableDebugParams)
            ApplyMetrics(params, *font);
    }
    // Reached only after all fonts were read, so a refused pack writes no file. The entries are
    // stored disabled, so the next load finds them but keeps the pack's metrics until the flag is
    // set.
    if (!haveParamsFile && debugParamsPath != nullptr)
    {
        params.m_enableDebugParams = false;
        params.XMLSerializeToFile(debugParamsPath, kDebugParamsExtension, nullptr);
    }
    return true;
}

LanguagePack* LanguagePack::CreateEmpty(const LanguagePack* header)
{
    auto* pack = new LanguagePack();
    if (pack == nullptr)
        return nullptr;
    pack->m_strings = new LocalizedStringTable();
    if (pack->m_strings == nullptr)
    {
        delete pack;
        return nullptr;
    }
    // The assignment makes owned copies of the texts, so either pack can be deleted first.
    if (header != nullptr)
        pack->m_header = header->m_header;
    return pack;
}

// `placement` is written only when a resource is returned.
ResourceFont* LanguagePack::GetFont(const NameString& fontId, float size, FontPlacement& placement) const
{
    const LanguagePackFont* font = nullptr;
    for (const LanguagePackFont* candidate : m_fonts)
    {
        if (candidate->m_fontId == fontId)
        {
            font = candidate;
            break;
        }
    }
    if (font == nullptr)
        return nullptr;
    const float scaleX = font->m_scale * font->m_scaleX;
    const float scaleY = font->m_scale * font->m_scaleY;
    // The nearest whole pixel size; an exact half goes up.
    const double pixels = std::floor(static_cast<double>(scaleY) * size + 0.5);
    const double maxSize = static_cast<double>(font->m_maxSize);
    float sizeFactor = 1.0f;
    double capped = pixels;
    // Above the cap the factor makes up for what was cut: size 40 with scale 1 and a maximum of 32
    // gives 1.25, and 32 goes on as the capped size.
    if (font->m_maxSize != 0 && pixels > maxSize)
    {
        sizeFactor = size / static_cast<float>(font->m_maxSize);
        capped = maxSize;
    }
    auto* resource = static_cast<ResourceFont*>(
        ResourceManager::Get().GetResource(kResourceFont, font->m_fontName.GetText(), 0, false, 0));
    if (resource == nullptr)
        return nullptr;
    const u32 baseSize = resource->GetBaseSize();
    if (baseSize == 0)
    {
        // The look-up gave a reference, which has to be returned before failing.
        resource->Release();
        return nullptr;
    }
    // Enlarges by whole multiples of the base size only. A capped size of 32 on a base of 16
    // doubles the factor, 1.25 to 2.5, and 2.5 times 16 is the requested 40; an uncapped 40 gives
    // floor(2.5), a factor of 2.
    if (capped > static_cast<double>(baseSize))
        sizeFactor *= static_cast<float>(std::floor(capped / baseSize));
    placement.SizeFactor = sizeFactor;
    placement.ScaleX = scaleX;
    placement.ScaleY = scaleY;
    placement.OffsetX = font->m_offsetX;
    placement.OffsetY = font->m_offsetY;
    placement.LineSpacingScale = font->m_lineSpacingScale;
    return resource;
}
