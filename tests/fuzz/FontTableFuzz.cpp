// Feeds arbitrary bytes to the engine's start-up read of the font table
// ("Localizations/Fonts.Config" in the solid form, on a scratch mount),
// then copies every definition the way the drawing code does and empties
// the table as the engine's close does. A table that read must write and
// read back.
//
// With VX_FUZZ_WRITE_SEED set, writes a table of two definitions there and
// exits: scripts/fuzz uses it as the seed corpus.
#include "SolidFileFuzz.h"

#include "core/log/GameConsole.h"
#include "localization/fonts/FontTable.h"
#include "reflection/SerializationMode.h"

#include <cstdlib>

namespace
{
constexpr u32 kTableMode = kModeNoReferenceBatch;

void WriteSeed(const std::string& path)
{
    FontTable table;
    const u8 sizes[] = {12, 16, 24, 48};
    for (u32 outline : {0u, 2u})
    {
        FontDefinition definition;
        definition.m_font.Set(outline == 0 ? "SerifText" : "SerifTitle");
        definition.m_outlineWidth = outline;
        for (u8 size : sizes)
            definition.m_supportedSizes.Add(size);
        table.m_fontDefinitions.Add(definition);
    }
    std::exit(WriteSeedFile(path, solidfuzz::Image(table, kTableMode)) ? 0 : 1);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every definition logs its destruction; the fuzzer needs none of it.
    GameConsole::SetMinimumSeverity(5);
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
        WriteSeed(seedPath);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    solidfuzz::MountScratchAs("Localizations");
    if (!WriteScratchFile(FuzzScratchFolder() + "/Fonts.Config", data, size))
        return 0;
    LoadFontTable();
    FontTable& table = GetFontTable();
    u32 sizes = 0;
    for (const FontDefinition& definition : table.m_fontDefinitions)
    {
        const FontDefinition copy(definition);
        for (u8 pixels : copy.m_supportedSizes)
            sizes += pixels;
    }
    (void)sizes;
    solidfuzz::CheckRewrites(table, kTableMode);
    UnloadFontTable();
    return 0;
}
