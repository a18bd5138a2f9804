// Feeds arbitrary bytes to the solid reader as the payload of a character's
// personal-information record (mode 0), as the structures that embed it read
// it. A payload that reads must write back, read again into a fresh record
// and write the same bytes a second time; the name it shows must be
// terminated.
//
// With VX_FUZZ_WRITE_SEED set, writes payloads there (with ".0", ".1" ...
// appended) and exits: scripts/fuzz uses them as the seed corpus.
#include "FuzzScratch.h"

#include "core/log/GameConsole.h"
#include "game/characters/DravonPersonalInfo.h"
#include "reflection/RTTIClass.h"
#include "reflection/SolidStream.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
const RTTIClass& Record()
{
    return *DravonPersonalInfo::GetStaticRTTIClass();
}

// The payload of `info`; empty when it cannot be written.
std::vector<u8> Payload(const DravonPersonalInfo& info)
{
    const void* address = RTTIObjectAddress(&info);
    const u32 size = Record().MeasureSolidProperties(address, 0);
    std::vector<u8> bytes(size);
    SolidWriter writer(bytes.data(), size, 0);
    Record().SolidSerializeProperties(writer, address);
    return writer.HasOverflowed() ? std::vector<u8>() : bytes;
}

bool Read(const u8* data, size_t size, DravonPersonalInfo& info)
{
    SolidReader reader(data, static_cast<u32>(size), 0);
    return Record().SolidDeserializeProperties(reader, RTTIObjectAddress(&info));
}

std::string Seed(const DravonPersonalInfo& info)
{
    const std::vector<u8> bytes = Payload(info);
    return std::string(bytes.begin(), bytes.end());
}

void WriteSeeds(const std::string& path)
{
    DravonPersonalInfo filled;
    filled.m_name.Set("Dwellers/Orla/Name");
    filled.m_bio.Set("Dwellers/Orla/Bio");
    filled.m_isKid = true;
    filled.m_groupTags.Add(NameString("Cook"));
    filled.m_protectorsGUIDs.Add(SimpleGUID());
    for (unichar unit : std::u16string(u"Orla"))
        filled.m_customName.Add(unit);
    filled.m_portraitTextureName.Set("Portraits/Orla");
    filled.m_portraitTextureTileData = Vector(0.0f, 0.0f, 0.5f, 0.5f);
    const bool written =
        WriteSeedFile(path + ".0", Seed(filled)) && WriteSeedFile(path + ".1", Seed(DravonPersonalInfo()));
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
    DravonPersonalInfo info;
    if (!Read(data, size, info))
        return 0;
    const std::vector<u8> first = Payload(info);
    DravonPersonalInfo copy;
    if (first.empty() || !Read(first.data(), first.size(), copy) || Payload(copy) != first)
        __builtin_trap(); // what was accepted must write and read back unchanged
    Dynarray<unichar> name;
    info.AppendDisplayName(name);
    if (name.IsEmpty() || name.Last() != 0)
        __builtin_trap();
    return 0;
}
