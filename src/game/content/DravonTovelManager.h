#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/sync/CriticalSection.h"
#include "core/weak/SafePointer.h"
#include "core/weak/SafePointerRoot.h"
#include "game/content/DravonTovelEntries.h"
#include "game/content/DravonTovelEntry.h"
#include "platform/Types.h"
#include "ui/UIEvent.h"

#include <atomic>

class BaseThread;
class CommandBuffer;

// The community translations: the translation service's catalogue, one
// entry per translation, and the download of a chosen translation's
// language pack into "locals/LocalizationPacks", where its entry is kept
// beside it and read back at start-up; a downloaded pack is loaded into the
// string manager.
//
// Requests run as call commands on the "ResourceManager" worker, one at a
// time: while one runs (IsBusy) new requests and polls are ignored. The
// listeners hear of each finished request when the game polls: a
// UIEventInfo {null, status, 0xFFFF, 0xFFFF} with the status in `userData`.
//
// Threads: every member is for the main thread; the worker changes only the
// entries (under the manager's lock), the status and the busy flag. Readers
// take copies of the entries (CopyEntries), never the entries themselves.
class DravonTovelManager
{
public:
    enum Status : u32
    {
        kStatusIdle = 0,
        kStatusDownloaded = 1,
        kStatusDownloadFailed = 2,
        kStatusCatalogueFetched = 3,
        kStatusCatalogueFailed = 4,
        kStatusPackLoaded = 5,
    };
    // The call commands' values.
    static constexpr u32 kCommandFetchCatalogue = 0;
    static constexpr u32 kCommandDownloadPack = 1;
    // The catalogue's path on the service.
    static constexpr const char* kCataloguePath = "/translation/kelderwick/translationdetails";
    static constexpr u32 kMaxCatalogueBytes = 1u << 20;
    static constexpr u32 kMaxPackBytes = 32u << 20;

    DravonTovelManager() = default;
    // Deletes the entries. A request still running must have been ended by
    // ClearTovel first.
    ~DravonTovelManager();
    DravonTovelManager(const DravonTovelManager&) = delete;
    DravonTovelManager& operator=(const DravonTovelManager&) = delete;

    // Makes sure "LocalizationPacks" exists in "locals", reads every
    // "<name>.bin" entry file there into the entries, and takes the service's
    // address and certificate authority from the project configuration
    // ("Translation service address", "Translation service authority").
    void InitTovel();
    // The service: `address` is "https://host[:port]" (the catalogue's path
    // is appended); empty: no service, every catalogue request fails.
    // `authorityFile`: a PEM file of the authorities trusted for the
    // service and its downloads, on the host; empty: the system's store.
    void SetService(const char* address, const char* authorityFile);
    // Every request goes through this proxy when it is not empty.
    void SetProxy(const char* proxy);

    // Posts the catalogue request. False, nothing done, while busy; false,
    // status 4 (logged), without a service address or a worker.
    bool RequestCatalogue();
    // Posts the download of the listed translation named as `entry` (an
    // entry or a copy of one). False, nothing done, while busy or when no
    // such translation is listed; false, status 2 (logged), when it cannot
    // be posted.
    bool RequestDownload(const DravonTovelEntry& entry);
    // Once a request has finished: tells the listeners its status; after a
    // download, loads the pack into the string manager and tells them 5.
    // The status is back to idle before the listeners hear of it, so a
    // listener may post the next request at once. Nothing while busy or
    // idle.
    void PollTovel();

    // Registers `target` once: a second registration of the same target
    // only replaces its callback. Nothing for a null target or callback.
    void AddTovelListener(SafePointerRoot* target, UIEventFunction callback);
    // Forgets `target`; nothing when it is not registered.
    void RemoveTovelListener(SafePointerRoot* target);
    // Tells every living listener `status`, in registration order; a
    // listener gone since its registration is dropped. A listener may add or
    // remove listeners from its callback.
    void SendTovelEvent(u32 status);
    i32 GetListenerCount() const { return m_listeners.Size(); }

    // Ends a running request (it stops at its next progress report, writing
    // nothing), waits for the worker, then deletes every entry and returns
    // to idle.
    void ClearTovel();

    bool IsInitialised() const { return m_initialised; }
    bool IsBusy() const { return m_busy.load(std::memory_order_acquire); }
    u32 GetStatus() const { return m_status.load(std::memory_order_acquire); }
    // Copies of the entries, in the order they became known.
    void CopyEntries(DynarraySafe<DravonTovelEntry>& out) const;
    // A copy of the entry of that name; false when none is listed.
    bool CopyEntry(const NameString& translationName, DravonTovelEntry& out) const;
    i32 GetEntryCount() const;

    // Worker thread: the call command's function (value: the command).
    static void RunCommand(BaseThread* thread, u32 command, CommandBuffer& ring);

private:
    struct Listener
    {
        SafePointer<SafePointerRoot> Target;
        UIEventFunction Callback = nullptr;
    };
    struct Job;

    void ReadEntryFiles();
    // Posts `job` (taken over) with the busy flag set; false, the job
    // deleted and the flag cleared, when it cannot be posted.
    bool Post(Job* job);
    void FetchCatalogue(const Job& job);
    void DownloadPack(const Job& job);
    // Writes the pack and then its entry (the listed entry, marked
    // downloaded); false, logged, when a file cannot be written whole.
    bool StorePack(const Job& job, const Dynarray<u8>& pack);

    bool m_initialised = false;
    DravonTovelEntries m_entries;
    // Guards m_entries and the entries.
    mutable CriticalSection m_entriesLock;
    DynarraySafe<Listener> m_listeners;
    std::atomic<bool> m_busy{false};
    std::atomic<u32> m_status{kStatusIdle};
    // Set by ClearTovel: a running transfer stops, a job not yet begun does
    // nothing.
    std::atomic<bool> m_abort{false};
    // The translation being downloaded: its name, as the entries may go.
    NameString m_currentEntry;
    NameString m_serviceAddress;
    NameString m_authorityFile;
    NameString m_proxy;
};

// The game's one translation manager, made on first use and destroyed at exit.
DravonTovelManager& GetDravonTovelManager();
