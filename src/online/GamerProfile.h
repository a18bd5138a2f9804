#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

#include <atomic>

class BaseThread;
class CommandBuffer;

// What a read copy's modification date says about the old-save rule.
enum class ProfileFileDate : u8
{
    Unknown, // the date could not be read: the rule is left as it is
    Old,     // last changed on or before 13 November 2018
    Recent,
};

// A named player whose data blocks (saved games, history, achievement
// progress) live in files under a folder of the profile's name in the
// "project" mount.
//
// Every block is kept twice, in a main file and its ".alt" twin, each stamped
// with the block's save counter. Saves overwrite the older copy on the save
// worker; loads read the newer intact copy. So one intact copy survives a
// crash or a failed write.
//
// Threading: everything here is main-thread only except ExecuteSaveJob, which
// runs on the save worker, and the save counters, which any thread may read.
// Loads and the destructor wait for every queued save first, so a read never
// races a write and no job outlives its profile.
class GamerProfile : public RTTIReflected<GamerProfile, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "GamerProfile";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<GamerProfile>&) {}

    GamerProfile() = default;
    // Waits until every queued save (of any profile) has been written.
    ~GamerProfile() override;
    GamerProfile(const GamerProfile&) = delete;
    GamerProfile& operator=(const GamerProfile&) = delete;

    // Removes the object from the script side and deletes it. Owners release
    // profiles through this, never with delete.
    virtual void DestroyFromScript();
    virtual const char* GetLuaClassName() const { return "GamerProfile"; }

    // False when already logged in or when `name` is not a valid profile name
    // (see IsValidProfileName); a null name empties the name. Calls ResetData.
    virtual bool LogIn(const char* name, u32 flags);
    // True while any queued profile save, of any profile, is not yet written.
    virtual bool IsSavePending() const;
    // Save worker. Runs one queued save whose record follows in `ring`.
    virtual void ExecuteSaveJob(CommandBuffer& ring);
    virtual void ResetData() = 0;
    virtual void RetrieveSavedGames() = 0;
    // Values game code hands to the logged-in profile through the Game object.
    virtual void PassValue(u32 value) { (void)value; }
    virtual void PassValues(u32 first, u32 second)
    {
        (void)first;
        (void)second;
    }
    virtual void PassFloat(float value) { (void)value; }

    // Writes one copy of a block. `subFolder` may be null. True only when every
    // byte reached the file; a failed write leaves the copy's previous file
    // untouched. Save worker.
    virtual bool WriteFile(const char* folder, const char* fileName, u32 tag, u32 layoutSignature, u32 stamp,
                           const u8* payload, u32 payloadLength, const char* subFolder);
    // Reads one copy of a block. On true `outPayload` is a MemAlloc block owned
    // by the caller. `outDate` (may be null) receives what the copy's date says
    // about the old-save rule. Any thread, one at a time.
    virtual bool ReadFile(const char* folder, const char* fileName, u32 layoutSignature, u8** outPayload,
                          u32* outLength, u32* outTag, u32* outStamp, const char* subFolder,
                          ProfileFileDate* outDate);
    // As ReadFile, and false unless the copy's tag equals `expectedTag`.
    bool ReadFileChecked(const char* folder, const char* fileName, u32 expectedTag, u32 layoutSignature,
                         u8** outPayload, u32* outLength, u32* outStamp, const char* subFolder,
                         ProfileFileDate* outDate);
    virtual void OnBeforeWrite(const char* folder) { (void)folder; }
    virtual void OnAfterWrite() {}
    virtual void OnBeforeRead(const char* folder) { (void)folder; }
    virtual void OnAfterRead() {}

    const NameString& GetName() const { return m_name; }
    bool IsLoggedIn() const { return m_loggedIn; }
    // Saves of this profile that were queued and then failed (compression or
    // writing); any thread.
    u32 GetFailedSaveCount() const { return m_failedSaves.load(); }

    // Main thread. Queues a save of `size` bytes of `data` (a MemAlloc block;
    // it passes to the job, or is freed here when nothing is queued). Raises
    // `*stampCounter` and writes the new value into the file. With
    // `usePrevious` the newer copy is overwritten instead of the older one.
    // False (logged) when nothing was queued: size 0, an unsafe name, no
    // running save worker or no memory. Whether the write itself succeeded
    // shows in GetFailedSaveCount once IsSavePending is false.
    static bool _QueueSave(GamerProfile* profile, const char* fileName, u32 tag, u32 layoutSignature,
                           u8* data, u32 size, u32* stampCounter, const char* subFolder, bool usePrevious);
    // Main thread. Waits for pending saves, then reads the newer intact copy
    // (the older one with `loadPrevious`) and inflates it. On true `outData`
    // is a MemAlloc block owned by the caller and `outStamp` the copy's stamp;
    // on false they are null and 0. Sets the old-save rule from the date of
    // the copy it loads.
    static bool _LoadNewest(GamerProfile* profile, const char* fileName, u32 tag, u32 layoutSignature,
                            u8** outData, u32* outLength, u32* outStamp, const char* subFolder,
                            bool loadPrevious);

    // The worker saves run on; main thread, while no save is pending.
    static void SetSaveWorker(BaseThread* worker);
    static BaseThread* GetSaveWorker();
    // Process-wide save counters; any thread.
    static u32 GetQueuedSaveCount();
    static u32 GetCompletedSaveCount();
    static u32 GetFailedSaveCountAll();
    // Main thread. Returns once every queued save has run (written or failed).
    static void WaitForPendingSaves();

protected:
    NameString m_name;
    bool m_loggedIn = false;

private:
    std::atomic<u32> m_failedSaves{0};
};

// The profile kind stored in local files.
class LocalGamerProfile : public GamerProfile
{
};

// Profiles stored in the profile file layout (ProfileFile.h). The game's
// profile class derives from this and supplies the data blocks.
class VCDravonGamerProfile : public LocalGamerProfile
{
public:
    // Waits for queued saves while this class's WriteFile is still in place.
    ~VCDravonGamerProfile() override;

    bool WriteFile(const char* folder, const char* fileName, u32 tag, u32 layoutSignature, u32 stamp,
                   const u8* payload, u32 payloadLength, const char* subFolder) override;
    bool ReadFile(const char* folder, const char* fileName, u32 layoutSignature, u8** outPayload,
                  u32* outLength, u32* outTag, u32* outStamp, const char* subFolder,
                  ProfileFileDate* outDate) override;
};
