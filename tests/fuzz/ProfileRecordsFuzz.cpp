// Feeds arbitrary record payloads to the game profile's reads. The first
// byte picks one of the four profile records (0 saved games, 1 game
// history, 2 game log, 3 achievement progress) or a saved game applied to
// the game systems (4); the rest is the record's inflated payload, framed
// and placed as the blob's only file in a scratch "project" mount. The
// profile reads it through the real file service. A refused payload must
// leave the record as its failed-read reset does; an accepted one is
// stored through the save worker, read back and compared. A saved game
// that applies must fill back what it applied.
//
// With VX_FUZZ_WRITE_SEED set, writes one seed per record (each record
// filled) to that path with "." and the blob name appended, then exits:
// scripts/fuzz uses them as the seed corpus.
#include "FuzzScratch.h"

#include "core/memory/Memory.h"
#include "core/thread/BaseThread.h"
#include "core/thread/WorkerTable.h"
#include "filesystem/FileSystem.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/flow/profile/DravonProfileBlobs.h"
#include "game/flow/profile/DravonProfileRecordFiles.h"
#include "online/ProfileFile.h"
#include "reflection/RTTIClass.h"
#include "reflection/SolidStream.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace
{
constexpr const char* kProfileName = "Fuzz";
constexpr u32 kSavedGameApplied = 4;

template <class Record> std::string Payload(const Record& record)
{
    const RTTIClass& rtti = *GetRTTIClassOf<Record>();
    const u32 size = rtti.MeasureSolidProperties(RTTIObjectAddress(&record), 0);
    std::string bytes(size, '\0');
    SolidWriter writer(reinterpret_cast<u8*>(bytes.data()), size, 0);
    rtti.SolidSerializeProperties(writer, RTTIObjectAddress(&record));
    return bytes;
}

// Two records are the same when they serialise to the same bytes (so that
// a NaN read from a payload equals itself).
template <class Record> bool Same(const Record& a, const Record& b)
{
    return Payload(a) == Payload(b);
}

DravonSavedGamesProfileData FilledSavedGames()
{
    DravonSavedGamesProfileData data;
    DravonSavedGameData* save = new DravonSavedGameData();
    const u8 day[] = {7, 0, 0, 0};
    save->m_currentDateTimeBuffer.Append(day, 4);
    save->m_spawnInShelterSystemBuffer.Append(day, 4);
    save->m_victory = true;
    save->m_finishedGame = true;
    data.m_save.m_saves.Add(save);
    data.m_save.m_saves.Add(nullptr);
    data.m_save.m_lastTimelineName = NameString("Tl_Siege");
    return data;
}

DravonGameHistoryProfileData FilledHistory()
{
    DravonGameHistoryProfileData history;
    history.m_relevantGamesCount = 3;
    history.m_anniversaryInfo = true;
    history.m_seenSequelPanel = 2;
    DravonGameSetupInfo setup;
    setup.m_timelineName = NameString("Tl_Siege");
    setup.m_locationPackName = NameString("Pack_Harbour");
    setup.m_initialShelterSetupName = NameString("Shelter_Cellar");
    setup.m_initialDwellerSetName = NameString("Set_Family");
    history.m_gameInfoHistory.Add(setup);
    return history;
}

DravonGameLogProfileData FilledLog()
{
    DravonGameLogProfileData log;
    log.m_playthroughs.Grow(1, true);
    DravonPlaythroughInfo& run = log.m_playthroughs[0];
    run.m_scenarioName = NameString("Frostbound");
    run.m_locationPackName = NameString("Pack_Harbour");
    run.m_daysSurvived = 21;
    run.m_finished = true;
    DravonKeyValueNameString note;
    note.m_key = NameString("ZK3_Victory");
    note.m_value = NameString("V2");
    run.m_additionalData.Add(note);
    return log;
}

DravonAchievementProfileData FilledProgress()
{
    DravonAchievementProfileData progress;
    progress.m_winterStarted = true;
    progress.m_firstDayOfWinter = 12;
    progress.m_radioUsageCounter = 2;
    progress.m_storyItems.Add(NameString("Locket"));
    progress.m_visitedLocationNames.Add(NameString("Loc_Brewery"));
    progress.m_newArdenhallGraffiti = false;
    progress.m_unlockedArdenhallGraffiti.Add(NameString("Graffiti_Owl"));
    progress.m_broadcastCount = 5;
    return progress;
}

void WriteSeeds(const std::string& path)
{
    const std::string seeds[] = {Payload(FilledSavedGames()), Payload(FilledHistory()), Payload(FilledLog()),
                                 Payload(FilledProgress()), Payload(FilledSavedGames())};
    const char* names[] = {"savedgames", "gamehistory", "gamelog", "achievements", "appliedsave"};
    bool written = true;
    for (u32 i = 0; i < 5; ++i)
    {
        written =
            written && WriteSeedFile(path + "." + names[i], std::string(1, static_cast<char>(i)) + seeds[i]);
    }
    std::exit(written ? 0 : 1);
}

// The profile, logged in without reading, its folder in the scratch mount,
// its saves on a running worker.
DravonGamerProfile& Profile()
{
    static BaseThread s_worker{kResourceManagerWorker};
    static DravonGamerProfile s_profile;
    static const bool s_ready = []
    {
        const std::string folder = FuzzScratchFolder() + "/" + kProfileName;
        if (::mkdir(folder.c_str(), 0700) != 0 ||
            !FileSystem::Get().MountDirectory("project", FuzzScratchFolder().c_str()) || !s_worker.Start())
        {
            return false;
        }
        GamerProfile::SetSaveWorker(&s_worker);
        return s_profile.LogIn(kProfileName, 1);
    }();
    if (!s_ready)
    {
        std::abort();
    }
    return s_profile;
}

std::string BlobPath(DravonProfileBlob blob, const char* suffix = "")
{
    return FuzzScratchFolder() + "/" + kProfileName + "/" + GetDravonProfileBlobName(blob) + suffix;
}

// Makes `payload` the blob's only copy, stamped 1.
bool PlaceBlob(DravonProfileBlob blob, u32 layout, const u8* payload, size_t size)
{
    std::remove(BlobPath(blob, ".alt").c_str());
    u8* deflated = nullptr;
    u32 deflatedLength = 0;
    if (!CompressProfilePayload(payload, static_cast<u32>(size), &deflated, &deflatedLength))
    {
        return false;
    }
    std::string file(kProfileFileOverheadBytes + deflatedLength, '\0');
    u8* bytes = reinterpret_cast<u8*>(file.data());
    BuildProfileFileFrame(GetDravonProfileBlobTag(blob), layout, 1, deflated, deflatedLength, bytes,
                          bytes + kProfileFileHeaderBytes + deflatedLength);
    std::memcpy(bytes + kProfileFileHeaderBytes, deflated, deflatedLength);
    MemFree(deflated);
    return WriteScratchFile(BlobPath(blob), file.data(), file.size());
}

// Reads the blob back from disk into a fresh record.
template <class Record> bool ReadBack(DravonGamerProfile& profile, DravonProfileBlob blob, Record& fresh)
{
    return ReadDravonProfileRecord(&profile, blob, fresh, false) == DravonProfileReadResult::Read;
}

// A saved-games payload: the profile's retrieve, then the record compared
// with what a fresh read accepted.
void CheckSavedGames(DravonGamerProfile& profile, bool apply)
{
    DravonSavedGamesProfileData accepted;
    const bool read = ReadBack(profile, DravonProfileBlob::SavedGames, accepted);
    const bool retrieved = profile.RetrieveSavedGames(false);
    if (read != retrieved)
    {
        __builtin_trap(); // the profile and the record disagree on the payload
    }
    if (!retrieved)
    {
        if (profile.HasSavedGame())
        {
            __builtin_trap(); // a refused payload left saved games behind
        }
        return;
    }
    if (!Same(profile.GetSavedGames(), accepted))
    {
        __builtin_trap();
    }
    if (apply)
    {
        const bool applied = profile.LoadSavedGame();
        if (applied != (profile.GetSavedGame() != nullptr))
        {
            __builtin_trap();
        }
        if (applied)
        {
            // What applied must fill back as a save that applies the same.
            DravonSavedGameData first;
            first.FillFromGame();
            first.ApplyToGame();
            DravonSavedGameData second;
            second.FillFromGame();
            if (!Same(first, second))
            {
                __builtin_trap();
            }
        }
        return;
    }
    if (!profile.StoreSavedGames(false))
    {
        return; // nothing to write (a record of size 0)
    }
    GamerProfile::WaitForPendingSaves();
    DravonSavedGamesProfileData again;
    if (!ReadBack(profile, DravonProfileBlob::SavedGames, again) || !Same(again, profile.GetSavedGames()))
    {
        __builtin_trap(); // an accepted record did not survive its store
    }
}

// One of the other three: read through the profile's full retrieve (the
// other blobs are absent and reset), then compared as above.
template <class Record>
void CheckRecord(DravonGamerProfile& profile, DravonProfileBlob blob, const Record& inProfile,
                 bool (DravonGamerProfile::*store)(), const Record& afterReset)
{
    Record accepted;
    const bool read = ReadBack(profile, blob, accepted);
    profile.RetrieveProfileData();
    if (!Same(inProfile, read ? accepted : afterReset))
    {
        __builtin_trap(); // refused: not the reset record; accepted: not the payload
    }
    if (!read || !(profile.*store)())
    {
        return;
    }
    GamerProfile::WaitForPendingSaves();
    Record again;
    if (!ReadBack(profile, blob, again) || !Same(again, inProfile))
    {
        __builtin_trap();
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
    if (size < 1 || size > (64u << 10))
    {
        return 0;
    }
    DravonGamerProfile& profile = Profile();
    const u32 choice = data[0] % 5u;
    const u8* payload = data + 1;
    const size_t payloadSize = size - 1;
    for (u32 i = 0; i < kDravonProfileBlobCount; ++i)
    {
        std::remove(BlobPath(static_cast<DravonProfileBlob>(i)).c_str());
        std::remove(BlobPath(static_cast<DravonProfileBlob>(i), ".alt").c_str());
    }
    switch (choice)
    {
    case 0:
    case kSavedGameApplied:
        if (PlaceBlob(DravonProfileBlob::SavedGames,
                      GetRTTIClassOf<DravonSavedGamesProfileData>()->GetLayoutMagic(), payload, payloadSize))
        {
            CheckSavedGames(profile, choice == kSavedGameApplied);
        }
        break;
    case 1:
    {
        if (PlaceBlob(DravonProfileBlob::GameHistory,
                      GetRTTIClassOf<DravonGameHistoryProfileData>()->GetLayoutMagic(), payload, payloadSize))
        {
            // A failed read keeps the two values that are not reset.
            DravonGameHistoryProfileData reset;
            reset.m_anniversaryInfo = profile.GetGameHistory().m_anniversaryInfo;
            reset.m_seenSequelPanel = profile.GetGameHistory().m_seenSequelPanel;
            CheckRecord(profile, DravonProfileBlob::GameHistory, profile.GetGameHistory(),
                        &DravonGamerProfile::StoreGameHistory, reset);
        }
        break;
    }
    case 2:
        if (PlaceBlob(DravonProfileBlob::GameLog,
                      GetRTTIClassOf<DravonGameLogProfileData>()->GetLayoutMagic(), payload, payloadSize))
        {
            CheckRecord(profile, DravonProfileBlob::GameLog, profile.GetGameLog(),
                        &DravonGamerProfile::StoreGameLog, DravonGameLogProfileData());
        }
        break;
    default:
        if (PlaceBlob(DravonProfileBlob::Achievements,
                      GetRTTIClassOf<DravonAchievementProfileData>()->GetLayoutMagic(), payload, payloadSize))
        {
            CheckRecord(profile, DravonProfileBlob::Achievements, profile.GetAchievementProgress(),
                        &DravonGamerProfile::StoreAchievements, DravonAchievementProfileData());
        }
        break;
    }
    return 0;
}
