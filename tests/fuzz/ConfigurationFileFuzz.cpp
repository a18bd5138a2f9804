// Feeds arbitrary bytes to the game's configuration loading: the first byte
// picks one of the 29 configurations, the rest is written as its file in a
// scratch "common" mount. The configuration loads it, is reset and loads it
// again; a refused file must leave the configuration as it was, and the
// scenarios configuration must hold both its steal tables ordered by
// priority, highest first, after every read.
//
// With VX_FUZZ_WRITE_SEED set, writes each configuration's file with its
// defaults (after its selector byte) to that path with "." and the file's
// name appended, then exits: scripts/fuzz uses them as the seed corpus. When
// VX_FUZZ_CONFIGURATION_SAMPLES names a folder of XML sources (the
// project's data/common), each configuration that has a source there
// ("<file name>.bin.xml") also gets a seed of that source's file, with
// ".sample" appended. The scenarios configuration also gets a seed of a
// small catalogue whose steal tables are written in rising order, ".catalogue",
// and the visits configuration one holding a visit of every kind the class
// factory knows, ".kinds", and the sound configuration one of gameplay
// sounds, music and its four lists, some naming tracks it lacks, ".music".
// After every read each of the visits configuration's types must carry its
// place in the list as its priority, and the sound configuration's
// look-ups and its request for the sounds loaded before play must hold
// up: every listed name found or not, at most one file per music entry.
#include "FuzzScratch.h"

#include "core/containers/Dynarray.h"
#include "filesystem/FileSystem.h"
#include "game/config/DravonConfigBase.h"
#include "game/config/DravonConfigRegistry.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/story/ambience/DravonSoundParams.h"
#include "game/story/visits/DravonVisitEntry.h"
#include "game/story/visits/DravonVisitsSystemConfig.h"
#include "reflection/ClassFactory.h"
#include "reflection/xml/XMLObjectText.h"
#include "script/DistributionFileList.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
std::string SeedFileOf(DravonConfigBase& config, u8 index)
{
    Dynarray<u8> image;
    if (!config.SolidSerializeToImage(image, 0))
    {
        std::exit(1);
    }
    std::string file(1, static_cast<char>(index));
    file.append(reinterpret_cast<const char*>(image.Data), static_cast<size_t>(image.CurrentSize));
    return file;
}

std::string SeedFile(u8 index)
{
    return SeedFileOf(*GetConfigurationTable()[index], index);
}

u8 ConfigIndexOf(const DravonConfigBase& config)
{
    for (u32 index = 0; index < kConfigurationCount; ++index)
    {
        if (GetConfigurationTable()[index] == &config)
        {
            return static_cast<u8>(index);
        }
    }
    std::abort();
}

void AddSeedStolenItem(DravonGlobalStealTable& table, const char* name, i32 priority)
{
    DravonStolenItemDefinition& item =
        table.m_stolenItemsDefinitions[table.m_stolenItemsDefinitions.Grow(1, true)];
    item.m_name = NameString(name);
    item.m_priority = priority;
}

// A scenario naming its set-ups and timeline, the records it names, an
// attack rule set and steal tables in the order a read must reverse.
std::string CatalogueSeed()
{
    DravonScenariosConfig config;
    config.m_classicScenariosCount = 1;
    DravonScenarioDef& scenario = config.m_scenarios[config.m_scenarios.Grow(1, true)];
    scenario.m_name = NameString("SeedScenario");
    scenario.m_dwellerSetName = NameString("SeedDwellers");
    scenario.m_shelterSetupName = NameString("SeedShelter");
    scenario.m_timelineNames.Add(NameString("SeedTimeline"));
    scenario.m_textureName = NameString("SeedCover");
    config.m_shelterSpawnPoints.Add(NameString("SeedSpawn"));
    config.m_shelterSetups[config.m_shelterSetups.Grow(1, true)].m_name = NameString("SeedShelter");
    DravonInitialDwellerSet& dwellers = config.m_dwellerSets[config.m_dwellerSets.Grow(1, true)];
    dwellers.m_name = NameString("SeedDwellers");
    dwellers.m_dwellerTemplates.Add(NameString("SeedTemplate"));
    config.m_timelines[config.m_timelines.Grow(1, true)].m_name = NameString("SeedTimeline");
    config.m_majorEventsDefinitions.Grow(1, true);
    DravonShelterAttackRuleSet& rules =
        config.m_shelterAttackConfig.m_attackRules[config.m_shelterAttackConfig.m_attackRules.Grow(1, true)];
    rules.m_name = NameString("SeedRaids");
    rules.m_rules.Grow(1, true);
    for (i32 priority = 0; priority < 12; ++priority)
    {
        AddSeedStolenItem(config.m_summer, "SeedSummerItem", priority);
        AddSeedStolenItem(config.m_winter, "SeedWinterItem", priority % 3);
    }
    return SeedFileOf(config, ConfigIndexOf(GetDravonScenariosConfig()));
}

// The kinds of visit, by class name; each kind's unit registers it.
const char* const kSeedVisitKinds[] = {
    "DravonVisitEntry",
    "DravonGiveItemsVisitEntry",
    "DravonDemandItemsVisitEntry",
    "DravonDemandCharacterVisitEntry",
    "DravonWoundsVisitEntry",
    "DravonSniperVisitEntry",
    "DravonJoiningDwellerVisitEntry",
    "DravonForceJoinDwellerVisitEntry",
    "DravonEndWarVisitEntry",
};

// Both visit types, a group naming every visit, a joining state, and one
// visit of each kind the factory creates (a kind it lacks is left out).
std::string VisitKindsSeed()
{
    DravonVisitsSystemConfig config;
    auto* trader = new DravonVisitTypeInfo();
    trader->m_type = kVisitTypeTrader;
    trader->m_dailyPointsRandMax = 0.5f;
    config.m_visitTypes.Add(trader);
    auto* joining = new DravonVisitTypeDwellerJoinInfo();
    joining->m_type = kVisitTypeDweller;
    joining->m_dailyPointGainsWithDwellers.Add(0.4f);
    joining->m_dailyPointGainsWithDwellers.Add(0.2f);
    config.m_visitTypes.Add(joining);
    DravonVisitEntryGroup& group = config.m_visitGroups[config.m_visitGroups.Grow(1, true)];
    group.m_name = NameString("SeedVisits");
    for (const char* kind : kSeedVisitKinds)
    {
        auto* visit = dynamic_cast<DravonVisitEntry*>(ClassFactory::Create(kind));
        if (visit == nullptr)
        {
            continue;
        }
        visit->m_name = NameString(kind);
        visit->m_templatesToSpawn.Add(NameString("SeedVisitor"));
        visit->m_tagsForSawnedEntities.Add(NameString("SeedTag"));
        config.m_visits.Add(visit);
        group.m_visits[group.m_visits.Grow(1, true)].m_name = NameString(kind);
    }
    DravonJoiningDwellerInitialStateEntry& state =
        config.m_joiningDwellersInitialStates[config.m_joiningDwellersInitialStates.Grow(1, true)];
    state.m_dayFrom = -1;
    DravonJoiningDwellerInitialStateVariantEntry& variant = state.m_variants[state.m_variants.Grow(1, true)];
    DravonJoiningDwellerInitialStateVariantParamEntry& param =
        variant.m_params[variant.m_params.Grow(1, true)];
    param.m_param = NameString("Hungry");
    param.m_paramValue = 2.0f;
    return SeedFileOf(config, ConfigIndexOf(GetDravonVisitsSystemConfig()));
}

// Two gameplay sounds, three tracks (one without a file, one with its
// defaults), and lists that name them, a missing track and one twice.
std::string SoundMusicSeed()
{
    DravonSoundParams config;
    for (const char* name : {"SeedStep", "SeedShot"})
    {
        DravonSoundParamsEntry& entry = config.m_entries[config.m_entries.Grow(1, true)];
        entry.m_name = NameString(name);
        entry.m_soundTableEntryName = NameString("SeedTableEntry");
        entry.m_range = 6.0f;
        entry.m_visibleFromEverybody = true;
    }
    const char* const tracks[][2] = {
        {"SeedEvening", "SeedEvening.ogg"}, {"SeedFrost", ""}, {"SeedDusk", "SeedDusk.ogg"}};
    for (const auto& track : tracks)
    {
        DravonMusicParamsEntry& music = config.m_music[config.m_music.Grow(1, true)];
        music.m_name = NameString(track[0]);
        music.m_fileName = NameString(track[1]);
    }
    config.m_music[0].m_volume = 0.5f;
    config.m_music[0].m_loop = false;
    config.m_music[0].m_occurrenceLimitInLastPlayed = 1;
    config.m_music[0].m_lastPlayed = 23;
    config.m_scavengeDefaultMusicEntries.Add(NameString("SeedDusk"));
    config.m_shelterDefaultMusicEntries.Add(NameString("SeedEvening"));
    config.m_shelterDefaultMusicEntries.Add(NameString("SeedMissing"));
    config.m_shelterWinterMusicEntries.Add(NameString("SeedFrost"));
    config.m_shelterCheerfulMusicEntries.Add(NameString("SeedEvening"));
    config.m_shelterCheerfulMusicEntries.Add(NameString("SeedEvening"));
    return SeedFileOf(config, ConfigIndexOf(GetDravonSoundParams()));
}

// What every read of the sound configuration leaves true.
void CheckSoundParams(const DravonConfigBase* config)
{
    if (config != &GetDravonSoundParams())
    {
        return;
    }
    DravonSoundParams& params = GetDravonSoundParams();
    for (const DynarraySafe<NameString>* list :
         {&params.m_scavengeDefaultMusicEntries, &params.m_shelterDefaultMusicEntries,
          &params.m_shelterWinterMusicEntries, &params.m_shelterCheerfulMusicEntries})
    {
        for (const NameString& name : *list)
        {
            const DravonMusicParamsEntry* music = params.FindMusic(name);
            if (music != nullptr && !(music->m_name == name))
            {
                __builtin_trap(); // a look-up answered another track
            }
        }
    }
    DistributionFileList sounds;
    params.ReleaseResources("", &sounds);
    if (sounds.Size() > params.m_music.Size())
    {
        __builtin_trap(); // the request listed more files than there are tracks
    }
}

// What every read of the visits configuration leaves true.
void CheckVisitsConfig(const DravonConfigBase* config)
{
    if (config != &GetDravonVisitsSystemConfig())
    {
        return;
    }
    const Dynarray<DravonVisitTypeInfo*>& types = GetDravonVisitsSystemConfig().m_visitTypes;
    for (i32 i = 0; i < types.Size(); ++i)
    {
        if (types[i] != nullptr && types[i]->m_priority != static_cast<u32>(i))
        {
            __builtin_trap(); // a read left a type's priority apart from its place
        }
    }
}

bool IsSortedHighestFirst(const DravonGlobalStealTable& table)
{
    const DynarraySafe<DravonStolenItemDefinition>& items = table.m_stolenItemsDefinitions;
    for (i32 i = 1; i < items.Size(); ++i)
    {
        if (items[i - 1].m_priority < items[i].m_priority)
        {
            return false;
        }
    }
    return true;
}

// What every read of the scenarios configuration leaves true.
void CheckScenariosConfig(const DravonConfigBase* config)
{
    if (config != &GetDravonScenariosConfig())
    {
        return;
    }
    const DravonScenariosConfig& scenarios = GetDravonScenariosConfig();
    if (!IsSortedHighestFirst(scenarios.m_summer) || !IsSortedHighestFirst(scenarios.m_winter))
    {
        __builtin_trap(); // a read left a steal table out of order
    }
}

void WriteSeeds(const std::string& path)
{
    bool written = true;
    for (u32 index = 0; index < kConfigurationCount; ++index)
    {
        const std::string suffix = std::string(".") + GetConfigurationTable()[index]->GetFileName();
        written = written && WriteSeedFile(path + suffix, SeedFile(static_cast<u8>(index)));
    }
    written = written && WriteSeedFile(path + ".ScenariosConfig.catalogue", CatalogueSeed());
    written = written && WriteSeedFile(path + ".VisitsConfig.kinds", VisitKindsSeed());
    written = written && WriteSeedFile(path + ".SoundConfig.music", SoundMusicSeed());
    if (const char* samples = std::getenv("VX_FUZZ_CONFIGURATION_SAMPLES"))
    {
        // In table order, as the game reads them: a sample may lean on the
        // ones before it (the items take in the heritage items).
        for (u32 index = 0; index < kConfigurationCount; ++index)
        {
            DravonConfigBase& config = *GetConfigurationTable()[index];
            const std::string source = std::string(samples) + "/" + config.GetFileName() + ".bin.xml";
            std::ifstream in(source, std::ios::binary);
            if (!in)
            {
                continue;
            }
            std::ostringstream text;
            text << in.rdbuf();
            const std::string suffix = std::string(".") + config.GetFileName() + ".sample";
            written = written && XMLDeserializeFromText(config, text.str().c_str(), source.c_str()) &&
                      WriteSeedFile(path + suffix, SeedFile(static_cast<u8>(index)));
        }
    }
    std::exit(written ? 0 : 1);
}

void MountScratch()
{
    static const bool s_mounted =
        FileSystem::Get().MountDirectory(DravonConfigBase::kMount, FuzzScratchFolder().c_str());
    if (!s_mounted)
    {
        std::abort();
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
    MountScratch();
    DravonConfigBase* config = GetConfigurationTable()[data[0] % kConfigurationCount];
    const std::string path =
        FuzzScratchFolder() + "/" + config->GetFileName() + "." + DravonConfigBase::kExtension;
    if (!WriteScratchFile(path, data + 1, size - 1))
    {
        return 0;
    }
    Dynarray<u8> before;
    Dynarray<u8> after;
    if (!config->SolidSerializeToImage(before, 0))
    {
        return 0;
    }
    if (!config->Load())
    {
        if (!config->SolidSerializeToImage(after, 0) || after.CurrentSize != before.CurrentSize ||
            std::memcmp(after.Data, before.Data, static_cast<size_t>(before.CurrentSize)) != 0)
        {
            __builtin_trap(); // a refused file changed the configuration
        }
    }
    CheckScenariosConfig(config);
    CheckVisitsConfig(config);
    CheckSoundParams(config);
    config->Reset();
    config->Load();
    CheckScenariosConfig(config);
    CheckVisitsConfig(config);
    CheckSoundParams(config);
    config->Reset();
    return 0;
}
