// Feeds arbitrary payloads to the reads of the records a saved game keeps.
// The first byte picks the record (0: the game set-up, read as the campaign
// state's saved set-up: the state-snapshot mode, then RestoreAfterLoad;
// 1: "DiaryBuffer", read into a fresh diary; 2: "VisitSystemBuffer", read
// into a fresh visits system; 3: "HeritageManagerBuffer", read into a fresh
// heritage manager); the rest is the record's solid payload. A small catalogue (a scenario, a
// timeline with rule lists, a location pack, a shelter set-up and a radio
// channel) is loaded first, so that the restore has names to rebuild from.
// A payload that reads whole must read back the same from its own
// rewritten form, and its restore must never double the radio programme; a
// diary buffer that reads must be written, read again into a fresh diary
// with the same entries, and written to the same bytes. A visits buffer that
// reads must leave every list entry owned once (by a pool record or as a
// loose entry), and its rewritten form must read again and write the same
// bytes. A heritage buffer that reads whole must be written, and its
// rewritten form must read again and write the same bytes.
//
// With VX_FUZZ_WRITE_SEED set, writes the seeds (a set-up of a played run,
// and the same at class version 5; a played run's diary in its own form and
// in the marked form of version 3; a run's visits in the middle of a day;
// a run's heritage items, processed containers and counters)
// to that path with "." and the seed's name
// appended, then exits: scripts/fuzz uses them as the seed
// corpus.
#include "DiaryBufferFuzzCheck.h"
#include "FuzzScratch.h"

#include "filesystem/checksum/LittleEndian.h"
#include "game/config/DravonRadioConfig.h"
#include "game/content/DravonGameSetup.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/shelter/DravonScavengeLocationsConfig.h"
#include "game/story/heritage/DravonHeritageManager.h"
#include "game/story/visits/DravonItemsVisitEntries.h"
#include "game/story/visits/DravonVisitEntry.h"
#include "game/story/visits/DravonVisitsSystem.h"
#include "game/story/visits/DravonVisitsSystemConfig.h"
#include "reflection/RTTIClass.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

namespace
{
constexpr u32 kRecordCount = 4;
constexpr u32 kSnapshotMode = kModeSkipFlagged;

std::string Payload(DravonGameSetup& setup)
{
    const RTTIClass& rtti = *setup.GetRTTIClass();
    const u32 size = rtti.MeasureSolidProperties(RTTIObjectAddress(&setup), kSnapshotMode);
    std::string bytes(size, '\0');
    SolidWriter writer(reinterpret_cast<u8*>(bytes.data()), size, kSnapshotMode);
    setup.SolidSerializeProperties(writer);
    return bytes;
}

// The set-up read as the campaign reads it: embedded (no hooks), then
// restored.
bool ReadAsCampaign(DravonGameSetup& setup, const u8* data, size_t size)
{
    SolidReader reader(data, static_cast<u32>(size), kSnapshotMode);
    const bool whole = setup.GetRTTIClass()->SolidDeserializeProperties(reader, RTTIObjectAddress(&setup)) &&
                       !reader.HasFailed();
    setup.RestoreAfterLoad();
    return whole;
}

void LoadCatalogue()
{
    DravonScenariosConfig& scenarios = GetDravonScenariosConfig();
    DravonScenarioDef& scenario = scenarios.m_scenarios[scenarios.m_scenarios.Grow(1, true)];
    scenario.m_name = NameString("Frostline");
    scenario.m_locationPackName = NameString("PackNorth");
    scenario.m_shelterSetupName = NameString("CellarSetup");
    scenario.m_timelineNames.Add(NameString("TlFuzz"));
    DravonTimelineDef& timeline = scenarios.m_timelines[scenarios.m_timelines.Grow(1, true)];
    timeline.m_name = NameString("TlFuzz");
    timeline.m_visitsGroupName = NameString("NorthVisits");
    timeline.m_eventsOnDayBegin.Grow(1, true);
    timeline.m_dwellerDisappears.Grow(1, true);
    timeline.m_variousOptions.Grow(1, true);
    timeline.m_customEndings.Grow(1, true);
    DravonInitialShelterSetup& shelter = scenarios.m_shelterSetups[scenarios.m_shelterSetups.Grow(1, true)];
    shelter.m_name = NameString("CellarSetup");
    DynarraySafe<DravonLocationPackConfig>& packs = GetDravonScavengeLocationsConfig().m_locationPacks;
    DravonLocationPackConfig& pack = packs[packs.Grow(1, true)];
    pack.m_name = NameString("PackNorth");
    pack.m_entries.Grow(2, true);
    DravonRadioChannel& channel =
        GetDravonRadioConfig().m_fmChannels[GetDravonRadioConfig().m_fmChannels.Grow(1, true)];
    channel.m_name = NameString("FM1");
    DravonRadioTimeline& programme = channel.m_timelines[channel.m_timelines.Grow(1, true)];
    programme.m_timeline = NameString("TlFuzz");
    programme.m_events.Grow(2, true);
    programme.m_events[0].m_startDay = 1;
    DravonVisitTypeInfo* trader = new DravonVisitTypeInfo();
    trader->m_type = kVisitTypeTrader;
    GetDravonVisitsSystemConfig().m_visitTypes.Add(trader);
}

// The heritage manager's saved form, as the saved game writes it.
std::string HeritageForm(const DravonHeritageManager& manager)
{
    const RTTIClass& record = *GetRTTIClassOf<DravonHeritageManager>();
    const void* object = RTTIObjectAddress(&manager);
    const u32 size = record.MeasureSolidProperties(object, kSnapshotMode);
    std::string bytes(size, '\0');
    SolidWriter writer(reinterpret_cast<u8*>(bytes.data()), size, kSnapshotMode);
    record.SolidSerializeProperties(writer, object);
    return writer.HasOverflowed() ? std::string() : bytes;
}

// Whether `size` bytes read whole into `manager`.
bool ReadHeritage(DravonHeritageManager& manager, const u8* payload, size_t size)
{
    const RTTIClass& record = *GetRTTIClassOf<DravonHeritageManager>();
    SolidReader reader(payload, static_cast<u32>(size), kSnapshotMode);
    return record.SolidDeserializeProperties(reader, RTTIObjectAddress(&manager)) && !reader.HasFailed() &&
           reader.GetRemaining() == 0;
}

// A run's heritage: items in several states, then, spliced in place of
// the empty tail, two processed containers and the burnt and reinforced
// counts. Empty when the splice does not read back whole.
std::string HeritageSeed()
{
    auto manager = std::make_unique<DravonHeritageManager>();
    manager->PutItemForTesting(NameString("WeddingPhoto"), 3);
    manager->PutItemForTesting(NameString("OldViolin"), 8);
    manager->PutItemForTesting(NameString("TownChronicle"), 11);
    std::string form = HeritageForm(*manager);
    if (form.size() < 12)
        return std::string();
    form.resize(form.size() - 12);
    u8 word[4];
    StoreLE32(word, 2);
    form.append(reinterpret_cast<const char*>(word), 4);
    for (u8 i = 1; i <= 2; ++i)
    {
        u8 guid[16] = {};
        guid[0] = i;
        guid[9] = static_cast<u8>(0x40 + i);
        form.append(reinterpret_cast<const char*>(guid), 16);
    }
    StoreLE32(word, 1);
    form.append(reinterpret_cast<const char*>(word), 4);
    StoreLE32(word, 4);
    form.append(reinterpret_cast<const char*>(word), 4);
    auto check = std::make_unique<DravonHeritageManager>();
    if (!ReadHeritage(*check, reinterpret_cast<const u8*>(form.data()), form.size()) ||
        check->GetProcessedContainers().Size() != 2)
        return std::string();
    return form;
}

void CheckHeritageBuffer(const u8* payload, size_t size)
{
    auto manager = std::make_unique<DravonHeritageManager>();
    if (!ReadHeritage(*manager, payload, size))
    {
        return;
    }
    // The queries that need no timeline on whatever was read.
    DynarraySafe<NameString> names;
    manager->GetManagementListHeritages(names);
    manager->GetHeritagesCarriedBy(nullptr, names);
    const std::string first = HeritageForm(*manager);
    auto again = std::make_unique<DravonHeritageManager>();
    if (!ReadHeritage(*again, reinterpret_cast<const u8*>(first.data()), first.size()) ||
        HeritageForm(*again) != first)
    {
        __builtin_trap(); // the manager's own form did not read back the same
    }
}

std::string VisitsForm(const DravonVisitsSystem& system)
{
    Dynarray<u8> buffer;
    system.SaveToGameBuffer(buffer);
    return std::string(reinterpret_cast<const char*>(buffer.Data), static_cast<size_t>(buffer.Size()));
}

// A run's visits in the middle of a day: a trader active, a story visit
// waiting, another fixed to a day, one postponed, an unused record and an
// active entry no record holds.
std::string VisitsSeed()
{
    DravonVisitsSystem system;
    const char* names[] = {"Tinker", "Hermit", "Hermit", "Courier", "Lamplighter"};
    for (const char* name : names)
    {
        DravonVisitEntry* entry = nullptr;
        if (std::string(name) == "Tinker")
            entry = new DravonGiveItemsVisitEntry();
        else
            entry = new DravonVisitEntry();
        entry->m_name = NameString(name);
        DravonVisit& visit = system.m_visits[system.m_visits.Grow(1, true)];
        visit.m_visit = entry;
        visit.m_isUsed = std::string(name) != "Lamplighter";
    }
    system.m_visits[2].m_exactDay = true;
    system.m_activeVisits.Add(system.m_visits[0].m_visit);
    system.m_pendingStoryVisits.Add(system.m_visits[1].m_visit);
    DravonFixedTimeVisit& fixed = system.m_fixedTimeVisits[system.m_fixedTimeVisits.Grow(1, true)];
    fixed.m_day = 6;
    fixed.m_visit = system.m_visits[2].m_visit;
    system.m_postponedVisit = system.m_visits[3].m_visit;
    auto* stray = new DravonVisitEntry();
    stray->m_name = NameString("Stray");
    system.m_looseEntries.Add(stray);
    system.m_activeVisits.Add(stray);
    const float buckets[] = {0.5f, 1.25f, 0.0f, 2.0f, 0.0f};
    system.m_visitTypesDailyPoints.Append(buckets, 5);
    return VisitsForm(system);
}

void WriteSeeds(const std::string& path)
{
    DravonGameSetup setup;
    setup.SetUpNewGame(NameString("Frostline"));
    setup.m_eventsOnDayBegin[0].m_isUsed = true;
    setup.GetRadioEvent(NameString("FM1"), 1, nullptr, true, nullptr);
    const std::string played = Payload(setup);

    // The same run as version 5 kept it: no copies, no timeline names.
    DravonGameSetup older(setup);
    older.m_eventsOnDayBegin.Free();
    older.m_dwellerDisappears.Free();
    older.m_variousOptions.Free();
    older.m_customEndings.Free();
    older.m_visitsGroupName = NameString();
    older.m_timelineDefinitionName = NameString();
    std::string version5 = Payload(older);
    StoreLE32(reinterpret_cast<u8*>(version5.data()) + 4, 5);
    DravonGameSetup probe;
    SolidReader reader(reinterpret_cast<const u8*>(version5.data()), static_cast<u32>(version5.size()),
                       kSnapshotMode);
    probe.GetRTTIClass()->SolidDeserializeProperties(reader, RTTIObjectAddress(&probe));
    version5.resize(reader.GetPosition());

    const bool written =
        WriteSeedFile(path + ".gamesetup", std::string(1, '\0') + played) &&
        WriteSeedFile(path + ".gamesetup5", std::string(1, '\0') + version5) &&
        WriteSeedFile(path + ".diary", std::string(1, '\1') + diaryfuzz::SeedPlainForm()) &&
        WriteSeedFile(path + ".diary3", std::string(1, '\1') + diaryfuzz::SeedVersion3Form()) &&
        WriteSeedFile(path + ".visits", std::string(1, '\2') + VisitsSeed()) && !HeritageSeed().empty() &&
        WriteSeedFile(path + ".heritage", std::string(1, '\3') + HeritageSeed());
    std::exit(written ? 0 : 1);
}

void CheckGameSetup(const u8* payload, size_t size)
{
    DravonGameSetup setup;
    if (!ReadAsCampaign(setup, payload, size))
    {
        return;
    }
    // The queries on whatever was read.
    for (const DravonRadioChannelEvents& channel : setup.GetRadioChannelEvents())
    {
        setup.GetRadioEvent(channel.m_channelName, 3, nullptr, false, nullptr);
    }
    setup.FindVariousOptions(2);
    setup.GetLocationEntry(-1);
    setup.GetLocationEntry(0);
    setup.ComputeVanishValues();

    const i32 channels = setup.GetRadioChannelEvents().Size();
    const std::string first = Payload(setup);
    DravonGameSetup again;
    if (!ReadAsCampaign(again, reinterpret_cast<const u8*>(first.data()), first.size()))
    {
        __builtin_trap(); // a set-up's own form did not read back
    }
    if (again.GetRadioChannelEvents().Size() != channels)
    {
        __builtin_trap(); // the restore appended the programme again
    }
    if (Payload(again) != first)
    {
        __builtin_trap(); // the restore changed what is stored
    }
    // Read as an object of its own, with its hooks, the same way.
    DravonGameSetup alone;
    SolidReader reader(reinterpret_cast<const u8*>(first.data()), static_cast<u32>(first.size()),
                       kSnapshotMode);
    if (!alone.SolidDeserializeProperties(reader) || Payload(alone) != first)
    {
        __builtin_trap();
    }
}
// Every list entry of `system` is a pool record's entry or a loose one, and
// no object is owned twice.
bool VisitsOwnedOnce(const DravonVisitsSystem& system)
{
    std::set<const DravonVisitEntry*> pool;
    for (const DravonVisit& visit : system.m_visits)
    {
        if (visit.m_visit != nullptr && !pool.insert(visit.m_visit).second)
            return false;
    }
    std::set<const DravonVisitEntry*> loose;
    for (const DravonVisitEntry* entry : system.m_looseEntries)
    {
        if (entry == nullptr || pool.count(entry) != 0 || !loose.insert(entry).second)
            return false;
    }
    const auto owned = [&](const DravonVisitEntry* entry)
    { return entry == nullptr || pool.count(entry) != 0 || loose.count(entry) != 0; };
    for (const DravonVisitEntry* entry : system.m_activeVisits)
    {
        if (!owned(entry))
            return false;
    }
    for (const DravonVisitEntry* entry : system.m_pendingStoryVisits)
    {
        if (!owned(entry))
            return false;
    }
    for (const DravonFixedTimeVisit& fixed : system.m_fixedTimeVisits)
    {
        if (!owned(fixed.m_visit))
            return false;
    }
    return owned(system.m_postponedVisit);
}

void CheckVisitsBuffer(const u8* payload, size_t size)
{
    auto system = std::make_unique<DravonVisitsSystem>();
    if (!system->LoadFromGameBuffer(payload, static_cast<u32>(size)))
    {
        return;
    }
    if (!VisitsOwnedOnce(*system))
    {
        __builtin_trap(); // the relinking left an entry unowned or owned twice
    }
    // The queries on whatever was read.
    system->GetDwellersAwayCount();
    system->HasVisitorsToCome();
    system->GetPendingFixedSpawnHour();
    const std::string first = VisitsForm(*system);
    auto again = std::make_unique<DravonVisitsSystem>();
    if (!again->LoadFromGameBuffer(reinterpret_cast<const u8*>(first.data()), static_cast<u32>(first.size())))
    {
        __builtin_trap(); // the system's own form did not read back
    }
    if (VisitsForm(*again) != first)
    {
        __builtin_trap(); // reading and relinking changed what is stored
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    LoadCatalogue();
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
    {
        WriteSeeds(seedPath);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size < 1 || size > (64u << 10))
    {
        return 0;
    }
    switch (data[0] % kRecordCount)
    {
    case 1:
        diaryfuzz::CheckBuffer(data + 1, size - 1);
        break;
    case 2:
        CheckVisitsBuffer(data + 1, size - 1);
        break;
    case 3:
        CheckHeritageBuffer(data + 1, size - 1);
        break;
    default:
        CheckGameSetup(data + 1, size - 1);
        break;
    }
    return 0;
}
