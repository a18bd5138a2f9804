// Feeds arbitrary bytes to the read of a scavenging location's record
// ("<scene>.bin" beside its marker in a scratch "scenes" mount), as the
// scene report and every new location state read it; then picks versions
// and fills a state from the record as a new game does. A record that reads
// must write and read back, its versions must be the scene versions then the
// additional ones, and a random pick must fall among the scene versions.
//
// With VX_FUZZ_WRITE_SEED set, writes records there (".0" a record made
// here, ".1" an empty one and, when VX_FUZZ_LOCATION_XML names the
// project's sample Warehouse record source, that record as ".sample") and
// exits: scripts/fuzz uses them as the seed corpus.
#include "SolidFileFuzz.h"

#include "core/log/GameConsole.h"
#include "core/random/RandomLCG.h"
#include "core/random/RandomMWC.h"
#include "game/config/DravonLootGeneratorListConfig.h"
#include "game/items/DravonItemConfig.h"
#include "game/shelter/DravonLocationStateInfo.h"
#include "reflection/xml/XMLObjectText.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
constexpr const char* kScene = "Warehouse";

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

DravonLocationVersionDef Version(const char* name, const char* generator, const char* characterSet)
{
    DravonLocationVersionDef version;
    version.m_versionName.Set(name);
    version.m_lootGeneratorName.Set(generator);
    version.m_characterSetName.Set(characterSet);
    return version;
}

void WriteSeeds(const std::string& path)
{
    DravonLocationConfig made;
    made.m_description.Set("Location_Desc");
    made.m_sceneVersions.Add(Version("Quiet", "SmallHouse", ""));
    made.m_sceneVersions.Add(Version("Held", "SmallHouse", "Gang"));
    made.m_additionalSceneVersions.Add(Version("Burnt", "", ""));
    DravonLocationCharacterSetDef gang;
    gang.m_name.Set("Gang");
    DravonLocationCharacterSpawnDef slot;
    slot.m_characters.Add(NameString("Thug"));
    slot.m_occuranceProbability = 0.5f;
    gang.m_characterSpawnList.Add(slot);
    DravonLocationCharacterInfoDef thug;
    thug.m_entityName.Set("Thug");
    thug.m_threatLevel = 2;
    gang.m_characterAdditionalInfo.Add(thug);
    made.m_characterSets.Add(gang);
    DravonLocationConfig empty;
    bool written = WriteSeedFile(path + ".0", solidfuzz::Image(made, 0)) &&
                   WriteSeedFile(path + ".1", solidfuzz::Image(empty, 0));
    if (const char* sample = std::getenv("VX_FUZZ_LOCATION_XML"))
    {
        std::ifstream in(sample, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        DravonLocationConfig warehouse;
        written = written && XMLDeserializeFromText(warehouse, text.str().c_str(), sample) &&
                  WriteSeedFile(path + ".sample", solidfuzz::Image(warehouse, 0));
    }
    std::exit(written ? 0 : 1);
}

// Two items and the sample's generator name, so that filling a state runs
// the real loot generator.
void ShelveItems()
{
    for (const char* name : {"Beans", "Wrench"})
    {
        DravonItemElementConfig item;
        item.m_name.Set(name);
        item.m_value = 2.0f;
        item.m_tags.Add(NameString("Scavengable"));
        GetDravonItemConfig().GetEntries().Add(item);
    }
    auto& generators = GetDravonLootGeneratorListConfig().m_lootGenerators;
    DravonLootGeneratorConfig& generator = generators[generators.Grow(1, true)];
    generator.m_name.Set("SmallHouse");
    generator.m_minRandomItems = 1;
    generator.m_maxRandomItems = 5;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    GameConsole::SetMinimumSeverity(5);
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
        WriteSeeds(seedPath);
    ShelveItems();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    solidfuzz::MountScratchAs(DravonLocationConfig::kMount);
    if (!WriteScratchFile(FuzzScratchFolder() + "/" + kScene + "." + DravonLocationConfig::kRecordExtension, data,
                          size))
        return 0;
    DravonLocationStateInfo state;
    state.m_config.LoadFromScene(kScene);
    const DravonLocationConfig& config = state.m_config;
    Check(config.m_sceneName.Equals(kScene));
    if (!config.m_loaded)
    {
        Check(config.m_allVersions.IsEmpty() && config.PickRandomVersion() == -1);
        return 0;
    }
    Check(config.m_allVersions.Size() == config.m_sceneVersions.Size() + config.m_additionalSceneVersions.Size());
    for (i32 i = 0; i < config.m_allVersions.Size(); ++i)
    {
        const bool scene = i < config.m_sceneVersions.Size();
        const NameString& expected = scene ? config.m_sceneVersions[i].m_versionName
                                           : config.m_additionalSceneVersions[i - config.m_sceneVersions.Size()].m_versionName;
        Check(config.m_allVersions[i].m_versionName == expected);
    }
    solidfuzz::CheckRewrites(state.m_config, 0);

    SeedRandomMWC(static_cast<u32>(size) + 1, 77);
    SeedRandomLCG(static_cast<u32>(size));
    const i32 picked = state.SelectRandomVersion(false);
    Check(config.m_sceneVersions.IsEmpty() ? picked == -1 : picked >= 0 && picked < config.m_sceneVersions.Size());
    // Every version by its name, then the random one filled as a new game
    // fills it; the copies each own what they hold.
    for (i32 i = 0; i < config.m_allVersions.Size() && i < 16; ++i)
    {
        state.SelectVersion(config.m_allVersions[i].m_versionName, true);
        Check(state.m_alternateLocationVersionIndex >= i || config.m_allVersions[i].m_versionName.IsEmpty());
    }
    state.m_locationVersionIndex = picked;
    state.AddQuestModule("DravonQuestModuleThief");
    state.InitialiseContents();
    DravonLocationStateInfo copy(state);
    Check(copy.m_lootItemPool.Size() == state.m_lootItemPool.Size());
    Check(copy.GetQuestModuleByIndex(0) != state.GetQuestModuleByIndex(0));
    return 0;
}
