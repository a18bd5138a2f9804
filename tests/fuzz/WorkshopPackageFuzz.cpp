// Feeds arbitrary bytes to the two workshop package readers, the character
// and the scenario (packages come from other players). The first byte picks
// the input, by its value modulo 4: 0 a character's payload, 1 a scenario's,
// 2 and 3 a whole item file (tag, format word, payload, checksum) of a
// character or a scenario, read from an item's folder by the custom content
// manager as it reads fetched items; bit 2 of that byte then replaces the
// file's last four bytes by the correct checksum of the bytes before them,
// so that half the files get past the checksum into the package readers.
//
// A refused payload must leave the record as it was; an accepted one is
// written again, and that payload must read back into an equal record and
// write as the same bytes. An item file must be accepted by the manager
// exactly when its bytes decode, carry the kind's tag and the payload reads,
// and then give the same record.
//
// With VX_FUZZ_WRITE_SEED set, writes a character package and a scenario
// package of two characters (each after its selector byte) to that path with
// ".character" and ".scenario" appended, and both as item files with
// ".character-item" and ".scenario-item"; then a scenario as the editor
// publishes it (named, with its settings, built-in characters and
// locations, and two characters with both portraits on tiles and picture
// bytes) as ".scenario-portraits" and ".scenario-portraits-item"; then
// exits: scripts/fuzz uses them as the seed corpus.
#include "FuzzScratch.h"

#include "core/containers/Dynarray.h"
#include "game/content/BaseWorkshopHelper.h"
#include "game/content/DravonCustomContentFile.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/content/DravonCustomContentWorkshopDweller.h"
#include "game/content/DravonCustomContentWorkshopScenario.h"
#include "reflection/RTTIRegistration.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
constexpr u8 kCharacterKind = 0;
constexpr u8 kScenarioKind = 1;
constexpr u8 kCharacterItemKind = 2;
constexpr u8 kScenarioItemKind = 3;
constexpr u8 kFixChecksum = 4;

// One installed item whose folder is the scratch folder's "item".
class OneItemHelper : public NullWorkshopHelper
{
public:
    explicit OneItemHelper(const std::string& folder)
    {
        std::snprintf(m_item.DirectoryPath, sizeof(m_item.DirectoryPath), "/%s", folder.c_str());
        m_item.State = WorkshopItem::kStateInstalled;
    }
    WorkshopItem* GetItem(i32 index) override { return index == 0 ? &m_item : nullptr; }
    WorkshopItem* GetItemContent(i32 index) override { return GetItem(index); }
    i32 GetItemCount() override { return 1; }

private:
    WorkshopItem m_item;
};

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

void SetSeedName(DravonCustomContentBase& content, const char16_t* name)
{
    content.m_name.Clear();
    for (const char16_t* unit = name; *unit != 0; ++unit)
    {
        content.m_name.Add(static_cast<u16>(*unit));
    }
    content.m_name.Add(0);
}

// A character with both portraits: picture names, tiles of a 2 x 4 sheet
// and the bytes of a small picture file (start and end markers around a
// made-up body).
void FillPortraitCharacter(DravonCustomContentWorkshopDweller& package, const char16_t* name, u8 seed)
{
    FillCharacter(package, seed);
    SetSeedName(package.m_dweller, name);
    const std::string portrait = "Custom/Portraits/seed" + std::to_string(seed);
    package.m_dweller.m_portraitTextureData.m_textureName.Set(portrait.c_str());
    package.m_dweller.m_portraitTextureData.m_textureTileData =
        Vector(1.0f, static_cast<float>(seed % 4u), 2.0f, 4.0f);
    package.m_dweller.m_portraitEyesClosedTextureData.m_textureName.Set((portrait + "_closed").c_str());
    package.m_dweller.m_portraitEyesClosedTextureData.m_textureTileData =
        Vector(0.0f, static_cast<float>(seed % 4u), 2.0f, 4.0f);
    package.m_portraitTextureBuf.Clear();
    for (const u8 byte : {u8{0xFF}, u8{0xD8}, u8{0xFF}, u8{0xE0}, u8{0x00}, u8{0x10}})
    {
        package.m_portraitTextureBuf.Add(byte);
    }
    for (u32 i = 0; i < 200; ++i)
    {
        package.m_portraitTextureBuf.Add(static_cast<u8>(seed * 31u + i * 7u));
    }
    package.m_portraitTextureBuf.Add(0xFF);
    package.m_portraitTextureBuf.Add(0xD9);
}

void FillPortraitScenario(DravonCustomContentWorkshopScenario& scenario)
{
    SetSeedName(scenario.m_scenario, u"The river in winter");
    scenario.m_scenario.m_warDurationInDays = 35;
    scenario.m_scenario.m_winterStartEnum = 2;
    scenario.m_scenario.m_winterLengthEnum = 1;
    scenario.m_scenario.m_winterPowerEnum = 1;
    scenario.m_scenario.m_difficulty = 2;
    scenario.m_scenario.m_dwellerIndexes.Add(0);
    scenario.m_scenario.m_dwellerIndexes.Add(1);
    for (const char* location : {"Warehouse", "Ruins"})
    {
        DravonKeyValueNameString pair;
        pair.m_key.Set(location);
        pair.m_value.Set("Version2");
        scenario.m_scenario.m_locationList.Add(pair);
    }
    const char16_t* names[] = {u"Wren", u"Odile"};
    for (u8 i = 0; i < 2; ++i)
    {
        DravonCustomContentWorkshopDweller member;
        FillPortraitCharacter(member, names[i], static_cast<u8>(5 + i));
        scenario.m_scenario.m_customDwellerGuids.Add(member.m_dweller.m_contentGUID);
        scenario.m_customDwellers.Add(member);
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

// The package as an item holds it: a whole record file.
template <class Package> std::string SeedItemFile(u8 kind, Package& package)
{
    Dynarray<u8> payload;
    if (!package.WritePayload(payload))
    {
        std::exit(1);
    }
    const u32 size = static_cast<u32>(payload.Size());
    const CustomContentFileFrame frame =
        MakeCustomContentFileFrame(package.GetFileTag(), kCustomContentFormatWord, payload.Data, size);
    std::string file(1, static_cast<char>(kind));
    file.append(reinterpret_cast<const char*>(frame.header), sizeof(frame.header));
    file.append(reinterpret_cast<const char*>(payload.Data), size);
    file.append(reinterpret_cast<const char*>(frame.crc), sizeof(frame.crc));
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
    DravonCustomContentWorkshopScenario published;
    FillPortraitScenario(published);
    const bool written =
        WriteSeedFile(path + ".character", SeedFile(kCharacterKind, character)) &&
        WriteSeedFile(path + ".scenario", SeedFile(kScenarioKind, scenario)) &&
        WriteSeedFile(path + ".character-item", SeedItemFile(kCharacterItemKind, character)) &&
        WriteSeedFile(path + ".scenario-item", SeedItemFile(kScenarioItemKind, scenario)) &&
        WriteSeedFile(path + ".scenario-portraits", SeedFile(kScenarioKind, published)) &&
        WriteSeedFile(path + ".scenario-portraits-item", SeedItemFile(kScenarioItemKind, published));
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
bool ReadFromItem(DravonCustomContentManager& manager, DravonCustomContentWorkshopDweller& record)
{
    return manager.GetCustomWorkshopDweller(0, record);
}

bool ReadFromItem(DravonCustomContentManager& manager, DravonCustomContentWorkshopScenario& record)
{
    return manager.GetCustomWorkshopScenario(0, record);
}

// The item's folder in the scratch folder, made on first use.
const std::string& ItemFolder()
{
    static const std::string s_folder = []()
    {
        const std::string folder = FuzzScratchFolder() + "/item";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error)
        {
            std::abort();
        }
        return folder;
    }();
    return s_folder;
}

// One item file of `size` bytes in an item's folder, read by the manager.
template <class Package> void CheckItemFile(const u8* data, u32 size, bool fixChecksum)
{
    std::string file(reinterpret_cast<const char*>(data), size);
    if (fixChecksum && file.size() >= kCustomContentFileOverhead)
    {
        const u32 crc = ComputeCustomContentCrc(reinterpret_cast<const u8*>(file.data()) + 8,
                                                static_cast<u32>(file.size() - kCustomContentFileOverhead));
        for (size_t i = 0; i < 4; ++i)
        {
            file[file.size() - 4 + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
        }
    }
    // What the manager should answer, from the bytes in memory.
    u32 tag = 0;
    const u8* payload = nullptr;
    u32 payloadSize = 0;
    Package expected;
    const bool accepted = DecodeCustomContentFile(reinterpret_cast<const u8*>(file.data()),
                                                  static_cast<u32>(file.size()), tag, payload, payloadSize) &&
                          tag == expected.GetFileTag() && expected.ReadPayload(payload, payloadSize);

    const std::string& folder = ItemFolder();
    if (!WriteScratchFile(folder + "/package.dat", file.data(), file.size()))
    {
        std::abort();
    }
    DravonCustomContentManager manager(std::make_unique<OneItemHelper>(folder));
    Package read;
    if (ReadFromItem(manager, read) != accepted)
    {
        std::abort(); // the manager's reading of an item and the readers disagree
    }
    if (!accepted)
    {
        return;
    }
    // Compared as payloads: a float of the bytes may be a NaN, equal to nothing.
    Dynarray<u8> readPayload;
    Dynarray<u8> expectedPayload;
    if (!read.WritePayload(readPayload) || !expected.WritePayload(expectedPayload) ||
        !SameBytes(readPayload, expectedPayload))
    {
        std::abort(); // the manager read another record than the bytes hold
    }
    Check<Package>(payload, payloadSize);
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
    const bool fixChecksum = (data[0] & kFixChecksum) != 0;
    switch (data[0] % 4)
    {
    case kCharacterKind:
        Check<DravonCustomContentWorkshopDweller>(data + 1, payloadSize);
        break;
    case kScenarioKind:
        Check<DravonCustomContentWorkshopScenario>(data + 1, payloadSize);
        break;
    case kCharacterItemKind:
        CheckItemFile<DravonCustomContentWorkshopDweller>(data + 1, payloadSize, fixChecksum);
        break;
    default:
        CheckItemFile<DravonCustomContentWorkshopScenario>(data + 1, payloadSize, fixChecksum);
        break;
    }
    return 0;
}
