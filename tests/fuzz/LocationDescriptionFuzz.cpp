// Feeds arbitrary bytes to the read of a scavenging location's description
// ("<scene>.xml" in a scratch "scenes" mount), as the scene report reads it
// for every scene. A description that reads must name its location, and
// must write and read back both in the binary form the distribution build
// exports and in its XML form (which keeps a name's first 1,023 characters).
//
// With VX_FUZZ_WRITE_SEED set, writes descriptions there (with ".0", ".1"
// ... appended) and exits: scripts/fuzz uses them as the seed corpus.
#include "SolidFileFuzz.h"

#include "core/log/GameConsole.h"
#include "game/shelter/DravonLocationConfig.h"
#include "reflection/xml/XMLObjectText.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace
{
constexpr const char* kScene = "Warehouse";
// The distribution build's export form: no layout value, no checksum.
constexpr u32 kExportMode = 0;
constexpr size_t kXMLValueLimit = 1023;

std::string Described(const char* name)
{
    DravonLocationConfig description;
    if (name != nullptr)
        description.m_name.Set(name);
    Dynarray<char> text;
    if (!XMLSerializeToText(description, text))
        std::exit(1);
    return std::string(text.Data, static_cast<size_t>(text.CurrentSize));
}

void WriteSeeds(const std::string& path)
{
    const bool written = WriteSeedFile(path + ".0", Described("Abandoned warehouse")) &&
                         WriteSeedFile(path + ".1", Described(nullptr)) &&
                         WriteSeedFile(path + ".2", "<DravonLocationConfig Name=\"Cellar\"/>");
    std::exit(written ? 0 : 1);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    GameConsole::SetMinimumSeverity(5);
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
        WriteSeeds(seedPath);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    solidfuzz::MountScratchAs(DravonLocationConfig::kMount);
    if (!WriteScratchFile(FuzzScratchFolder() + "/" + kScene + "." + DravonLocationConfig::kExtension, data,
                          size))
        return 0;
    std::unique_ptr<DravonLocationConfig> description(DravonLocationConfig::ReadForScene(kScene));
    if (!description)
        return 0;
    if (description->m_name.IsEmpty())
        __builtin_trap();
    solidfuzz::CheckRewrites(*description, kExportMode);
    // The XML form keeps a value's first 1,023 characters.
    Dynarray<char> text;
    DravonLocationConfig again;
    const std::string name = description->m_name.c_str();
    if (!XMLSerializeToText(*description, text) || !XMLDeserializeFromText(again, text.Data, "rewritten") ||
        again.m_name.IsEmpty() || name.compare(0, kXMLValueLimit, again.m_name.c_str()) != 0)
        __builtin_trap();
    return 0;
}
