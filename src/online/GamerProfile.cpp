/*
 * Stores each data block of a profile as two stamped copies, a main file and a ".alt" twin, and by
 * default replaces the older copy and loads the newer. _QueueSave packs a save into a record on
 * the save worker's ring; there RunSaveJob takes out the profile and ExecuteSaveJob compresses the
 * data, picks the copy to replace and writes it. _LoadNewest waits until the queued and completed
 * counters agree, then reads both copies and inflates one. The file access goes through the
 * virtual WriteFile and ReadFile, which fail in this base class. A running worker must be set
 * before a save can be queued.
 */
#include "online/GamerProfile.h"

#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "core/thread/BaseThread.h"
#include "filesystem/path/LogicalPath.h"
#include "online/ProfileFile.h"
#include "online/ProfileName.h"
#include "platform/Thread.h"
#include "reflection/OldSaveRule.h"

#include <atomic>
#include <cstdio>
#include <cstring>

namespace
{
const RTTIRegistration<GamerProfile> s_gamerProfileRegistration;

// Process-wide save bookkeeping. Queued is raised on the main thread;
// completed (every finished job, written or not) and failed by the save
// worker. Sequentially consistent atomics give the full fence the waiters
// rely on: everything a job wrote is visible once its completion is.
std::atomic<u32> g_queuedSaves{0};
std::atomic<u32> g_completedSaves{0};
std::atomic<u32> g_failedSaves{0};
// Not owned: set through SetSaveWorker and only borrowed by _QueueSave.
BaseThread* g_saveWorker = nullptr;

constexpr u32 kSaveWaitSleepMilliseconds = 5;
// Large enough for an accepted file name plus ".alt", because both entry points refuse names of
// kMaxPathLength - 8 bytes or more.
constexpr u32 kTwinNameBytes = kMaxPathLength;

// Maps "history" to "history.alt". Saving and loading both build the twin's name here, so they
// agree on the file.
void FormatTwinName(char (&twin)[kTwinNameBytes], const char* fileName)
{
    std::snprintf(twin, sizeof(twin), "%s.alt", fileName);
}

// The fixed part of a save record, in posting order after the call header.
struct SaveJobFields
{
    GamerProfile* profile = nullptr;
    u32 tag = 0;
    u32 layoutSignature = 0;
    u32 stamp = 0;
    u8* data = nullptr;
    u32 size = 0;
    NameString* profileName = nullptr;
    NameString* subFolder = nullptr;
};

// Entry point of a record on the save worker. It consumes only the leading profile pointer;
// ExecuteSaveJob must read the rest in the order _QueueSave wrote it.
void RunSaveJob(BaseThread*, u32, CommandBuffer& ring)
{
    GamerProfile* profile = nullptr;
    if (ring.ReadValue(profile) && profile != nullptr)
    {
        profile->ExecuteSaveJob(ring);
        return;
    }
    // A record without its profile cannot be run; it still counts as finished
    // so that nobody waits for it forever.
    g_failedSaves.fetch_add(1);
    g_completedSaves.fetch_add(1);
}
} // namespace

// By the time this runs the derived parts are already destroyed, so a class that overrides the
// file methods has to wait in its own destructor as well.
GamerProfile::~GamerProfile()
{
    WaitForPendingSaves();
}

void GamerProfile::DestroyFromScript()
{
    // The script host drops its cached object through its own subclass of
    // the script object; on this side only the deletion is left. Jobs of this
    // profile finish while its overrides are still in place.
    WaitForPendingSaves();
    delete this;
}

bool GamerProfile::LogIn(const char* name, u32 flags)
{
    (void)flags;
    if (m_loggedIn)
    {
        return false;
    }
    // A null or empty name skips the rule and logs in a nameless profile; only a non-empty name
    // can be refused here.
    if (name != nullptr && name[0] != '\0' && !IsValidProfileName(name))
    {
        GameConsole::PrintWarningMessage(kChannelEngine, "GamerProfile - refusing profile name '%s'", name);
        return false;
    }
    // The state and name are set before ResetData, so an override already sees the logged-in
    // profile under its new name.
    m_loggedIn = true;
    m_name.Set(name);
    ResetData();
    return true;
}

bool GamerProfile::IsSavePending() const
{
    // Compares for inequality rather than order, so the result stays right when the u32 counters
    // wrap past their maximum.
    return g_completedSaves.load() != g_queuedSaves.load();
}

// The base class has no storage, so a job that reaches this version is counted as failed.
bool GamerProfile::WriteFile(const char*, const char*, u32, u32, u32, const u8*, u32, const char*)
{
    return false;
}

bool GamerProfile::ReadFile(const char*, const char*, u32, u8** outPayload, u32* outLength, u32*, u32*,
                            const char*, ProfileFileDate*)
{
    *outPayload = nullptr;
    *outLength = 0;
    return false;
}

// A copy with the wrong tag is treated like an unreadable one: its payload is freed and the
// outputs are cleared. The stamp may already have been filled in by then, so callers reset it to 0
// on failure.
bool GamerProfile::ReadFileChecked(const char* folder, const char* fileName, u32 expectedTag,
                                   u32 layoutSignature, u8** outPayload, u32* outLength, u32* outStamp,
                                   const char* subFolder, ProfileFileDate* outDate)
{
    u32 tag = 0;
    if (!ReadFile(folder, fileName, layoutSignature, outPayload, outLength, &tag, outStamp, subFolder,
                  outDate))
    {
        return false;
    }
    if (tag != expectedTag)
    {
        MemFree(*outPayload);
        *outPayload = nullptr;
        *outLength = 0;
        return false;
    }
    return true;
}

void GamerProfile::SetSaveWorker(BaseThread* worker)
{
    g_saveWorker = worker;
}

BaseThread* GamerProfile::GetSaveWorker()
{
    return g_saveWorker;
}

u32 GamerProfile::GetQueuedSaveCount()
{
    return g_queuedSaves.load();
}

u32 GamerProfile::GetCompletedSaveCount()
{
    return g_completedSaves.load();
}

u32 GamerProfile::GetFailedSaveCountAll()
{
    return g_failedSaves.load();
}

// Polls until the counters meet. It must not be called from a save job, whose own completion is
// counted only at its end, so the loop would never finish.
void GamerProfile::WaitForPendingSaves()
{
    // Pending render tasks would be handed to the render thread here first,
    // once there is one, so that none of them waits behind this loop.
    while (g_completedSaves.load() != g_queuedSaves.load())
    {
        platform::SleepMilliseconds(kSaveWaitSleepMilliseconds);
    }
}

// Checks everything that can refuse a save before touching the counter or the ring. Each refusal
// path frees the data, so the caller must not use the block after the call, whatever the result.
bool GamerProfile::_QueueSave(GamerProfile* profile, const char* fileName, u32 tag, u32 layoutSignature,
                              u8* data, u32 size, u32* stampCounter, const char* subFolder, bool usePrevious)
{
    if (size == 0)
    {
        MemFree(data);
        return false;
    }
    const u32 fileNameLength = fileName != nullptr ? static_cast<u32>(std::strlen(fileName)) : 0;
    BaseThread* worker = g_saveWorker;
    const char* refusal = nullptr;
    if (profile == nullptr || data == nullptr || stampCounter == nullptr)
    {
        refusal = "no profile or data";
    }
    else if (fileNameLength == 0 || fileNameLength >= kMaxPathLength - 8)
    {
        refusal = "bad file name";
    }
    else if (worker == nullptr || !worker->IsRunning())
    {
        refusal = "no save worker";
    }
    if (refusal != nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "GamerProfile - save of %s not queued: %s",
                                       fileName != nullptr ? fileName : "", refusal);
        MemFree(data);
        return false;
    }

    // The job gets its own heap copies of the names, so the worker does not read the profile's
    // name while the main thread may change it. ExecuteSaveJob deletes them.
    NameString* profileName = new NameString(profile->GetName());
    NameString* subFolderName = new NameString(subFolder);
    if (profileName == nullptr || subFolderName == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "GamerProfile - save of %s not queued: no memory",
                                       fileName);
        delete profileName;
        delete subFolderName;
        MemFree(data);
        return false;
    }

    SaveJobFields fields;
    fields.profile = profile;
    fields.tag = tag;
    fields.layoutSignature = layoutSignature;
    // Only computed here; the caller's counter is raised after BeginCall succeeds, so a refused
    // save uses up no stamp. A counter at 6 gives this save stamp 7.
    fields.stamp = *stampCounter + 1;
    fields.data = data;
    fields.size = size;
    fields.profileName = profileName;
    fields.subFolder = subFolderName;
    const u8 usePreviousByte = usePrevious ? 1 : 0;
    // Must equal the bytes written below. With 8-byte pointers that is 53 plus the name length, so
    // "history" needs 60. A field added to the record has to be added here and in ExecuteSaveJob
    // too.
    const u32 payloadSize = sizeof(fields.profile) + 4 * 3 + sizeof(fields.data) + 4 +
                            sizeof(fields.profileName) + sizeof(fields.subFolder) + 4 + fileNameLength + 1;
    if (!worker->BeginCall(&RunSaveJob, 0, payloadSize))
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "GamerProfile - save of %s not queued: record too large", fileName);
        delete profileName;
        delete subFolderName;
        MemFree(data);
        return false;
    }
    *stampCounter = fields.stamp;
    // Counted before EndCommand finishes the record, so the completed count cannot get ahead of
    // the queued one.
    g_queuedSaves.fetch_add(1);
    CommandBuffer& ring = worker->Ring();
    ring.WriteValue(fields.profile);
    ring.WriteValue(fields.tag);
    ring.WriteValue(fields.layoutSignature);
    ring.WriteValue(fields.stamp);
    ring.WriteValue(fields.data);
    ring.WriteValue(fields.size);
    ring.WriteValue(fields.profileName);
    ring.WriteValue(fields.subFolder);
    ring.WriteValue(fileNameLength);
    // The name goes without its terminator; the reader's zeroed buffer supplies it.
    ring.Write(fileName, fileNameLength);
    ring.WriteValue(usePreviousByte);
    worker->EndCommand();
    return true;
}

// Runs one job from record to file. Whatever fails on the way, control reaches the cleanup and
// counters at the end, so waiters are released and the record's memory is freed.
void GamerProfile::ExecuteSaveJob(CommandBuffer& ring)
{
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "GamerProfile - PROFILE_RPCTASK_SAVE");
    SaveJobFields fields;
    fields.profile = this;
    u32 fileNameLength = 0;
    char fileName[kMaxPathLength] = {};
    u8 usePrevious = 0;
    // The chain stops at the first failed read, leaving later fields at their null or zero
    // defaults for the cleanup. The length is tested before the name is read, which protects the
    // buffer and keeps its last byte as terminator.
    bool complete = ring.ReadValue(fields.tag) && ring.ReadValue(fields.layoutSignature) &&
                    ring.ReadValue(fields.stamp) && ring.ReadValue(fields.data) &&
                    ring.ReadValue(fields.size) && ring.ReadValue(fields.profileName) &&
                    ring.ReadValue(fields.subFolder) && ring.ReadValue(fileNameLength) &&
                    fileNameLength < sizeof(fileName) && ring.Read(fileName, fileNameLength) &&
                    ring.ReadValue(usePrevious);

    bool written = false;
    if (complete)
    {
        const char* folder = fields.profileName->GetText();
        const char* subFolder = fields.subFolder->GetText();
        u8* payload = nullptr;
        u32 payloadLength = 0;
        if (!CompressProfilePayload(fields.data, fields.size, &payload, &payloadLength))
        {
            GameConsole::PrintErrorMessage(kChannelEngine, "GamerProfile - compressing %s failed", fileName);
        }
        else
        {
            MemFree(fields.data);
            // Cleared so that the cleanup at the end does not free the block a second time.
            fields.data = nullptr;
            OnBeforeWrite(folder);

            char twinName[kTwinNameBytes];
            FormatTwinName(twinName, fileName);
            u32 mainStamp = 0;
            u32 twinStamp = 0;
            u8* copy = nullptr;
            u32 copyLength = 0;
            // Both copies are read just for their stamps. A missing, damaged or mismatched copy
            // counts as stamp 0, which makes it the first choice for replacement.
            if (ReadFileChecked(folder, fileName, fields.tag, fields.layoutSignature, &copy, &copyLength,
                                &mainStamp, subFolder, nullptr))
            {
                MemFree(copy);
            }
            else
            {
                mainStamp = 0;
            }
            if (ReadFileChecked(folder, twinName, fields.tag, fields.layoutSignature, &copy, &copyLength,
                                &twinStamp, subFolder, nullptr))
            {
                MemFree(copy);
            }
            else
            {
                twinStamp = 0;
            }
            // With main 6 and twin 5, stamp 7 goes to the twin, or to the main file with
            // usePrevious. Two missing copies tie at 0 and the normal save starts with the main
            // file. If main is damaged (0) and the twin is 5, main is rewritten and the good twin
            // stays.
            const bool toTwin = usePrevious != 0 ? twinStamp >= mainStamp : twinStamp < mainStamp;
            const char* target = toTwin ? twinName : fileName;
            GameConsole::PrintMessage(
                kLogDefault, kChannelEngine, "Storing data to %s (%d vs %d) - new stamp: %d", target,
                static_cast<int>(mainStamp), static_cast<int>(twinStamp), static_cast<int>(fields.stamp));
            written = WriteFile(folder, target, fields.tag, fields.layoutSignature, fields.stamp, payload,
                                payloadLength, subFolder);
            // Runs after a failed write too, so it pairs with each OnBeforeWrite.
            OnAfterWrite();
            MemFree(payload);
            if (!written)
            {
                GameConsole::PrintErrorMessage(kChannelEngine, "GamerProfile - writing %s failed", target);
            }
        }
    }
    else
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "GamerProfile - damaged save record");
    }

    MemFree(fields.data);
    delete fields.profileName;
    delete fields.subFolder;
    // Failures are raised before the completion, so whoever sees the job finished also sees that
    // it failed.
    if (!written)
    {
        m_failedSaves.fetch_add(1);
        g_failedSaves.fetch_add(1);
    }
    // Must stay the last step: once the counters match, a waiting destructor may go on and destroy
    // this profile.
    g_completedSaves.fetch_add(1);
}

// Reads both copies, keeps one by stamp and frees the other before inflating. The outputs are
// cleared first, so the early returns leave them null and 0.
bool GamerProfile::_LoadNewest(GamerProfile* profile, const char* fileName, u32 tag, u32 layoutSignature,
                               u8** outData, u32* outLength, u32* outStamp, const char* subFolder,
                               bool loadPrevious)
{
    *outData = nullptr;
    *outLength = 0;
    *outStamp = 0;
    if (profile == nullptr || fileName == nullptr || std::strlen(fileName) >= kMaxPathLength - 8)
    {
        return false;
    }
    // Without this wait the worker could be replacing a copy while it is read here, and a save
    // just queued would be missed.
    WaitForPendingSaves();

    const char* folder = profile->GetName().GetText();
    char twinName[kTwinNameBytes];
    FormatTwinName(twinName, fileName);

    profile->OnBeforeRead(folder);
    u8* mainPayload = nullptr;
    u32 mainLength = 0;
    u32 mainStamp = 0;
    ProfileFileDate mainDate = ProfileFileDate::Unknown;
    if (!profile->ReadFileChecked(folder, fileName, tag, layoutSignature, &mainPayload, &mainLength,
                                  &mainStamp, subFolder, &mainDate))
    {
        mainStamp = 0;
    }
    u8* twinPayload = nullptr;
    u32 twinLength = 0;
    u32 twinStamp = 0;
    ProfileFileDate twinDate = ProfileFileDate::Unknown;
    if (!profile->ReadFileChecked(folder, twinName, tag, layoutSignature, &twinPayload, &twinLength,
                                  &twinStamp, subFolder, &twinDate))
    {
        twinStamp = 0;
    }
    profile->OnAfterRead();

    // With main 6 and twin 7 the twin is taken, or main with loadPrevious. Equal stamps pick the
    // twin, or main with loadPrevious.
    const bool takeTwin = loadPrevious ? twinStamp < mainStamp : twinStamp >= mainStamp;
    u8* chosen = takeTwin ? twinPayload : mainPayload;
    const u32 chosenLength = takeTwin ? twinLength : mainLength;
    const u32 chosenStamp = takeTwin ? twinStamp : mainStamp;
    const ProfileFileDate chosenDate = takeTwin ? twinDate : mainDate;
    MemFree(takeTwin ? mainPayload : twinPayload);
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "Loaded from %s (%d vs %d)",
                              takeTwin ? twinName : fileName, static_cast<int>(mainStamp),
                              static_cast<int>(twinStamp));

    bool loaded = false;
    // A twin at stamp 0 is one that could not be read. With main 7 and no twin, loadPrevious
    // selects that twin and the load fails instead of falling back to main.
    if (chosen != nullptr && !(takeTwin && twinStamp == 0))
    {
        loaded = InflateProfilePayload(chosen, chosenLength, outData, outLength);
    }
    MemFree(chosen);
    if (!loaded)
    {
        return false;
    }
    *outStamp = chosenStamp;
    // Reached only after a successful inflate, so a failed load does not change the old-save rule.
    if (chosenDate != ProfileFileDate::Unknown)
    {
        SetOldSaveFileDated(chosenDate == ProfileFileDate::Old);
    }
    return true;
}
