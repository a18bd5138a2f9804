// Feeds arbitrary bytes to the custom content readers. The first byte picks
// the mode: odd, a custom scenario expanded into a war (see
// CustomContentFuzzModes.h); even, the rest is a record file as found in the
// player's content folder. Bit 1 of that byte then decides whether the
// file's last four bytes are replaced by the correct checksum of the bytes
// before them, so that half the files get past the checksum into the solid
// readers.
//
// A record file is read as the manager reads it, from a real file, and the
// answer must agree with the in-memory decoder's. Its payload then goes into
// each kind: a refused payload must leave the record as it was; an accepted
// record must encode to a file that decodes and reads back equal.
//
// With VX_FUZZ_WRITE_SEED set, writes one record file of each kind (after a
// selector byte) to that path with ".scenario", ".character" and ".pack"
// appended, then exits: scripts/fuzz uses them as the seed corpus.
#include "CustomContentFuzzModes.h"
#include "FuzzScratch.h"

#include "core/containers/Dynarray.h"
#include "game/content/DravonCustomContentDweller.h"
#include "game/content/DravonCustomContentFile.h"
#include "game/content/DravonCustomContentLocationPack.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/content/DravonCustomContentMod.h"
#include "game/content/DravonCustomContentScenario.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/properties/ObjectProperties.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
constexpr u8 kKeepChecksum = 0;
constexpr size_t kLargestInput = 1u << 20;

void SetFuzzName(DravonCustomContentBase& record, const char* name)
{
    for (const char* at = name; *at != '\0'; ++at)
        record.m_name.Add(static_cast<u16>(static_cast<u8>(*at)));
    record.m_name.Add(0);
}

std::string SeedOf(const DravonCustomContentBase& record)
{
    Dynarray<u8> file;
    if (!EncodeCustomContentFile(record, file))
        std::exit(1);
    std::string seed(1, static_cast<char>(kKeepChecksum));
    seed.append(reinterpret_cast<const char*>(file.Data), static_cast<size_t>(file.Size()));
    return seed;
}

void WriteSeeds(const std::string& path)
{
    DravonCustomContentScenario scenario;
    SetFuzzName(scenario, "Short War");
    scenario.m_warDurationInDays = 24;
    scenario.m_winterStartEnum = 1;
    scenario.m_dwellerIndexes.Add(0);
    scenario.m_dwellerIndexes.Add(2);
    SimpleGUID character;
    character.Generate();
    scenario.m_customDwellerGuids.Add(character);
    DravonKeyValueNameString location;
    location.m_key.Set("Sawmill");
    location.m_value.Set("Evening");
    scenario.m_locationList.Add(location);

    DravonCustomContentDweller dweller;
    SetFuzzName(dweller, "Mira");
    dweller.m_gender = 1;
    dweller.m_patternName.Set("Medic");
    dweller.m_portraitTextureData.m_textureName.Set("locals/Portraits/mira.jpg");

    DravonCustomContentLocationPack pack;
    SetFuzzName(pack, "Riverside");
    pack.m_locationList.Add(location);

    const bool written = WriteSeedFile(path + ".scenario", SeedOf(scenario)) &&
                         WriteSeedFile(path + ".character", SeedOf(dweller)) &&
                         WriteSeedFile(path + ".pack", SeedOf(pack));
    std::exit(written ? 0 : 1);
}

template <class Record> void CheckPayload(const u8* payload, u32 size)
{
    Record record;
    const Record before(record);
    if (!ReadCustomContentPayload(record, payload, size))
    {
        if (!ObjectsEqual(&record, &before))
            std::abort(); // a refused payload changed the record
        return;
    }
    Dynarray<u8> file;
    if (!EncodeCustomContentFile(record, file))
        std::abort();
    u32 tag = 0;
    const u8* again = nullptr;
    u32 againSize = 0;
    Record reread;
    Dynarray<u8> fileAgain;
    // Compared as files, not as records: a float read from the bytes may be
    // a NaN, which equals nothing, itself included.
    if (!DecodeCustomContentFile(file.Data, static_cast<u32>(file.Size()), tag, again, againSize) ||
        tag != record.GetFileTag() || !ReadCustomContentPayload(reread, again, againSize) ||
        !EncodeCustomContentFile(reread, fileAgain) || fileAgain.Size() != file.Size() ||
        std::memcmp(fileAgain.Data, file.Data, static_cast<size_t>(file.Size())) != 0)
        std::abort(); // what was accepted does not survive its own file
}

void FuzzRecordFile(const u8* data, size_t size, bool fixChecksum)
{
    std::string file(reinterpret_cast<const char*>(data), size);
    if (fixChecksum && file.size() >= kCustomContentFileOverhead)
    {
        const u32 crc = ComputeCustomContentCrc(reinterpret_cast<const u8*>(file.data()) + 8,
                                                static_cast<u32>(file.size() - kCustomContentFileOverhead));
        for (size_t i = 0; i < 4; ++i)
            file[file.size() - 4 + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
    }
    const u8* bytes = reinterpret_cast<const u8*>(file.data());
    const u32 fileSize = static_cast<u32>(file.size());

    u32 tag = 0;
    const u8* payload = nullptr;
    u32 payloadSize = 0;
    const bool decoded = DecodeCustomContentFile(bytes, fileSize, tag, payload, payloadSize);

    // The same bytes through the file system, as the manager reads them.
    const std::string path = FuzzScratchFolder() + "/record.scn";
    if (!WriteScratchFile(path, bytes, fileSize))
        std::abort();
    DravonCustomContentManager manager;
    u32 fileTag = 0;
    Dynarray<u8> filePayload;
    const bool read = manager.ReadContentFile(("/" + path).c_str(), nullptr, fileTag, filePayload);
    if (read != decoded ||
        (read && (fileTag != tag || static_cast<u32>(filePayload.Size()) != payloadSize ||
                  (payloadSize > 0 && std::memcmp(filePayload.Data, payload, payloadSize) != 0))))
        std::abort(); // the file reader and the decoder disagree
    if (!decoded)
        return;

    CheckPayload<DravonCustomContentScenario>(payload, payloadSize);
    CheckPayload<DravonCustomContentDweller>(payload, payloadSize);
    CheckPayload<DravonCustomContentLocationPack>(payload, payloadSize);
    CheckPayload<DravonCustomContentMod>(payload, payloadSize);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
        WriteSeeds(seedPath);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > kLargestInput)
        return 0;
    if ((data[0] & 1) != 0)
        FuzzCustomScenarioGeneration(data + 1, size - 1);
    else
        FuzzRecordFile(data + 1, size - 1, (data[0] & 2) != 0);
    return 0;
}
