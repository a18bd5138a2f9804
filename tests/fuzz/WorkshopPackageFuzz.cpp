// Feeds arbitrary bytes to the two workshop package readers, the character
// and the scenario (packages come from other players): the first byte picks
// the kind, the rest is its payload. A refused payload must leave the record
// as it was; an accepted one is written again, and that payload must read
// back into an equal record and write as the same bytes.
//
// With VX_FUZZ_WRITE_SEED set, writes a character package and a scenario
// package of two characters (each after its selector byte) to that path with
// ".character" and ".scenario" appended, then exits: scripts/fuzz uses them
// as the seed corpus.
#include "FuzzScratch.h"

#include "core/containers/Dynarray.h"
#include "game/content/DravonCustomContentWorkshopDweller.h"
#include "game/content/DravonCustomContentWorkshopScenario.h"
#include "reflection/RTTIRegistration.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
constexpr u8 kCharacterKind = 0;
constexpr u8 kScenarioKind = 1;

void FillCharacter(DravonCustomContentWorkshopDweller& package, u8 seed)
{
    for (const char16_t unit : {u'E', u'v', u'a', char16_t(0x17C), char16_t(0)})
    {
        package.m_dweller.m_name.Add(static_cast<u16>(unit));
    }
    package.m_dweller.m_gender = seed & 1u;
    package.m_dweller.m_patternName.Set("Pattern");
    package.m_dweller.m_templateName.Set("Template");
    for (u32 i = 0; i < 24; ++i)
    {
        package.m_portraitTextureBuf.Add(static_cast<u8>(seed + i * 13u));
    }
}

template <class Package> std::string SeedFile(u8 kind, Package& package)
{
    Dynarray<u8> payload;
    if (!package.WritePayload(payload))
    {
        std::exit(1);
    }
    std::string file(1, static_cast<char>(kind));
    file.append(reinterpret_cast<const char*>(payload.Data), static_cast<size_t>(payload.Size()));
    return file;
}

void WriteSeeds(const std::string& path)
{
    DravonCustomContentWorkshopDweller character;
    FillCharacter(character, 1);
    DravonCustomContentWorkshopScenario scenario;
    scenario.m_scenario.m_warDurationInDays = 30;
    for (u8 seed : {u8{2}, u8{3}})
    {
        DravonCustomContentWorkshopDweller member;
        FillCharacter(member, seed);
        scenario.m_scenario.m_customDwellerGuids.Add(member.m_dweller.m_contentGUID);
        scenario.m_customDwellers.Add(member);
    }
    const bool written = WriteSeedFile(path + ".character", SeedFile(kCharacterKind, character)) &&
                         WriteSeedFile(path + ".scenario", SeedFile(kScenarioKind, scenario));
    std::exit(written ? 0 : 1);
}

bool SameBytes(const Dynarray<u8>& a, const Dynarray<u8>& b)
{
    return a.Size() == b.Size() &&
           (a.Size() == 0 || std::memcmp(a.Data, b.Data, static_cast<size_t>(a.Size())) == 0);
}

template <class Package> void Check(const u8* data, u32 size)
{
    Package record;
    const Package before(record);
    if (!record.ReadPayload(data, size))
    {
        if (!ObjectsEqual(&record, &before))
        {
            std::abort(); // a refused package changed the record
        }
        return;
    }
    Dynarray<u8> written;
    if (!record.WritePayload(written))
    {
        std::abort();
    }
    Package reread;
    Dynarray<u8> again;
    if (!reread.ReadPayload(written.Data, static_cast<u32>(written.Size())) ||
        !ObjectsEqual(&reread, &record) || !reread.WritePayload(again) || !SameBytes(again, written))
    {
        std::abort(); // what was accepted does not survive its own round trip
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
    {
        WriteSeeds(seedPath);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size < 1 || size > (1u << 20))
    {
        return 0;
    }
    const u32 payloadSize = static_cast<u32>(size - 1);
    if (data[0] % 2 == kCharacterKind)
    {
        Check<DravonCustomContentWorkshopDweller>(data + 1, payloadSize);
    }
    else
    {
        Check<DravonCustomContentWorkshopScenario>(data + 1, payloadSize);
    }
    return 0;
}
