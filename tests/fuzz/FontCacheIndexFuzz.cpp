// Feeds arbitrary bytes to the read of the baked-font cache's index
// ("locals/LocalizationBinFonts/Font.ConfigBin" on a scratch mount, in the
// solid form), as the resource manager reads it at its start, then asks the
// index what the font cache asks of it for every font name it lists:
// whether the name's cache is up to date for a table of characters, the
// characters cached under it, and an update with more characters. After the
// updates every name's first entry must hold a whole mask, and the index
// must write and read back.
//
// With VX_FUZZ_WRITE_SEED set, writes an index of a whole entry, a damaged
// one and a second entry of the first name there and exits: scripts/fuzz
// uses it as the seed corpus.
#include "SolidFileFuzz.h"

#include "core/log/GameConsole.h"
#include "filesystem/stream/FileReader.h"
#include "filesystem/stream/FileWriter.h"
#include "reflection/RTTIClass.h"
#include "reflection/SerializationMode.h"
#include "resources/fonts/FontMaskText.h"
#include "resources/fonts/LanguageFontConfig.h"
#include "text/UsedCharacterTable.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace
{
// As the resource manager reads and writes the index.
constexpr u32 kIndexMode = kModeNoReferenceBatch;
constexpr const char* kIndexName = "Font";
constexpr const char* kIndexExtension = "ConfigBin";

// The index as the resource manager writes it, under `name` in the cache
// folder; false when it cannot be written whole.
bool WriteIndex(const LanguageFontConfig& config, const char* name)
{
    FileWriter writer(name, kIndexExtension, LanguageFontConfig::kCacheFolder, kFileFlagNone);
    Dynarray<u8> scratch;
    const RTTIClass* record = LanguageFontConfig::GetStaticRTTIClass();
    return writer.IsOpen() &&
           record->SolidSerializeToWriter(writer, scratch, RTTIObjectAddress(&config), 0) && writer.Commit();
}

// The index under `name` read as the resource manager reads it.
bool ReadIndex(LanguageFontConfig& config, const char* name)
{
    FileReader reader(name, kIndexExtension, LanguageFontConfig::kCacheFolder, kFileFlagNone);
    if (!reader.IsOpen())
        __builtin_trap();
    Dynarray<u8> scratch;
    const RTTIClass* record = LanguageFontConfig::GetStaticRTTIClass();
    return record->SolidDeserializeFromReader(reader, scratch, RTTIObjectAddress(&config), kIndexMode);
}

void AddEntry(LanguageFontConfig& config, const char* name, const UsedCharacterTable* mask)
{
    const i32 at = config.m_fonts.Grow(1, true);
    if (at < 0)
        std::exit(1);
    config.m_fonts[at].m_fontName.Set(name);
    if (mask != nullptr)
    {
        config.m_fonts[at].m_bitMask.SetSize(static_cast<i32>(kFontMaskTextLength));
        EncodeFontMask(*mask, config.m_fonts[at].m_bitMask.Data);
    }
    else
    {
        for (char c : {'F', '0', '0', '\0'})
            config.m_fonts[at].m_bitMask.Add(c);
    }
}

void MountCacheFolder();

void WriteSeed(const std::string& path)
{
    MountCacheFolder();
    auto table = std::make_unique<UsedCharacterTable>();
    table->Reset();
    table->MarkText(u"Zażółć gęślą jaźń");
    LanguageFontConfig config;
    AddEntry(config, "SerifText", table.get());
    AddEntry(config, "Mono", nullptr);
    AddEntry(config, "SerifText", nullptr);
    if (!WriteIndex(config, "Seed"))
        std::exit(1);
    std::ifstream file(FuzzScratchFolder() + "/LocalizationBinFonts/Seed.ConfigBin", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::exit(WriteSeedFile(path, bytes) ? 0 : 1);
}

void MountCacheFolder()
{
    static const bool s_made = []
    {
        std::error_code error;
        const std::string folder = FuzzScratchFolder() + "/LocalizationBinFonts";
        std::filesystem::create_directories(folder, error);
        // The seed's first font has a cache file, so that its entry's mask
        // is compared with the characters asked for.
        return !error && WriteScratchFile(folder + "/SerifText.BinFont", "", 0);
    }();
    if (!s_made)
        std::abort();
    solidfuzz::MountScratchAs("locals");
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    GameConsole::SetMinimumSeverity(5);
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
        WriteSeed(seedPath);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    MountCacheFolder();
    if (!WriteScratchFile(FuzzScratchFolder() + "/LocalizationBinFonts/Font.ConfigBin", data, size))
        return 0;
    LanguageFontConfig config;
    if (!ReadIndex(config, kIndexName))
        return 0;
    auto used = std::make_unique<UsedCharacterTable>();
    used->Reset();
    used->MarkText(u"Ærø €");
    auto cached = std::make_unique<UsedCharacterTable>();
    const i32 listed = config.m_fonts.Size();
    for (i32 i = 0; i < listed; ++i)
    {
        const NameString name = config.m_fonts[i].m_fontName;
        (void)config.IsUpToDate(name, *used);
        cached->Reset();
        config.MergeMask(name, *cached);
        if (!config.UpdateEntry(name, *used))
            continue;
        const LanguageFontInfo* first = nullptr;
        for (const LanguageFontInfo& entry : config.m_fonts)
        {
            if (entry.m_fontName == name)
            {
                first = &entry;
                break;
            }
        }
        if (first == nullptr || !first->HasWholeMask())
            __builtin_trap();
    }
    LanguageFontConfig again;
    if (!WriteIndex(config, "Again") || !ReadIndex(again, "Again") ||
        again.m_fonts.Size() != config.m_fonts.Size())
        __builtin_trap();
    return 0;
}
