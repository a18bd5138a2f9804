/*
 * Builds the inputs of the font tests in memory and brings up the surroundings they run in. The
 * helpers build on each other: the bytes of one real font feed the pack fonts, and pack fonts, a
 * header and strings become the bytes of a pack file. The fixture adds a cache folder and a
 * running resource manager to the localisation fixture, and takes them down in the reverse order.
 */
#include "FontTestFixture.h"

#include "localization/fonts/LanguagePackWriter.h"
#include "rendercore/TextureJobs.h"
#include "resources/ResourceManager.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fonttest
{
// Reads the file on the first call and keeps the bytes until the program ends, so the reference
// stays valid. A file that cannot be opened gives an empty vector.
const std::vector<u8>& DejaVuSans()
{
    static const std::vector<u8> s_bytes = []
    {
        std::ifstream file(VX_DEJAVU_SANS, std::ios::binary);
        return std::vector<u8>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }();
    return s_bytes;
}

// Patches a copy, so the shared bytes stay as they were. The font's table directory starts at byte
// 12 with 16-byte records: the tag first, the table's offset 8 bytes in. The table count is at
// byte 4. All numbers are big-endian.
std::vector<u8> DejaVuWithUnitsPerEm(u16 unitsPerEm)
{
    std::vector<u8> bytes = DejaVuSans();
    const auto be32 = [&](size_t at)
    { return u32(bytes[at]) << 24 | u32(bytes[at + 1]) << 16 | u32(bytes[at + 2]) << 8 | bytes[at + 3]; };
    const u32 tables = u32(bytes[4]) << 8 | bytes[5];
    for (u32 i = 0; i < tables; ++i)
    {
        const size_t record = 12 + 16 * size_t(i);
        if (std::memcmp(&bytes[record], "head", 4) == 0)
        {
            // The units per em are a 16-bit number 18 bytes into "head". For 40 the two bytes
            // become 0x00 and 0x28.
            const size_t unitsAt = be32(record + 8) + 18;
            bytes[unitsAt] = static_cast<u8>(unitsPerEm >> 8);
            bytes[unitsAt + 1] = static_cast<u8>(unitsPerEm);
        }
    }
    return bytes;
}

std::unique_ptr<UsedCharacterTable> Table(std::initializer_list<u32> codePoints)
{
    auto table = std::make_unique<UsedCharacterTable>();
    // Clears what the new table starts with, so that the given code points are the only ones
    // marked.
    std::memset(table->Words, 0, sizeof(table->Words));
    for (u32 codePoint : codePoints)
        table->Mark(codePoint);
    return table;
}

std::unique_ptr<LanguagePackFont> DejaVuFont(const char* fontId, const char* fontName)
{
    auto font = std::make_unique<LanguagePackFont>();
    font->m_fontId.Set(fontId);
    font->m_fontName.Set(fontName);
    const std::vector<u8>& bytes = DejaVuSans();
    // The font gets its own copy of the bytes, which a test may overwrite without changing the
    // shared ones.
    if (font->m_trueTypeData.SetSize(static_cast<i32>(bytes.size())))
        std::memcpy(font->m_trueTypeData.Data, bytes.data(), bytes.size());
    return font;
}

LanguagePackHeader Header(const LanguageID& id, const char* languageName)
{
    LanguagePackHeader header;
    std::memcpy(header.m_guid.m_bytes, id.GUID, sizeof(id.GUID));
    header.m_languageName = MemCopyText(languageName);
    return header;
}

std::vector<u8> PackFile(const LanguagePackHeader& header,
                         const std::vector<std::pair<std::string, std::u16string>>& strings,
                         const std::vector<const LanguagePackFont*>& fonts)
{
    std::vector<u8> bytes;
    LanguagePackWriter::AppendHeader(bytes, header);
    LanguagePackWriter::AppendStringTable(bytes, strings);
    // The parts follow each other in the order the loader reads them. The count is 16 bits wide,
    // so a pack built here can name at most 65535 fonts.
    LanguagePackWriter::AppendFontCount(bytes, static_cast<u16>(fonts.size()));
    for (const LanguagePackFont* font : fonts)
        LanguagePackWriter::AppendFont(bytes, *font, {});
    return bytes;
}

// Built from a range and not from a C string, so zero bytes in the pack are kept.
std::string AsString(const std::vector<u8>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}
} // namespace fonttest

void FontTest::SetUp()
{
    LocalizationTest::SetUp();
    // The base SetUp comes first because the path depends on it, and the folder is made before the
    // manager starts.
    std::filesystem::create_directories(HostPath("locals", "LocalizationBinFonts"));
    ASSERT_TRUE(ResourceManager::Get().Init(false));
}

void FontTest::TearDown()
{
    // The string manager goes before the resource manager closes, so the fonts it holds are let go
    // while the pool still exists.
    m_manager.reset();
    ResourceManager::Get().Close();
    m_textureDevice.Take();
    LocalizationTest::TearDown();
}

std::string FontTest::CachePath(const std::string& fontName) const
{
    return HostPath("locals", "LocalizationBinFonts/" + fontName + ".BinFont");
}

// Looks at the file alone; the cache index may say something else.
bool FontTest::IsCached(const std::string& fontName) const
{
    return std::filesystem::exists(CachePath(fontName));
}
