// The translation manager's main-thread side: start-up, requests, polls,
// listeners and the end.
#include "game/content/DravonTovelManager.h"

#include "core/log/GameConsole.h"
#include "filesystem/FileSystem.h"
#include "filesystem/FileSystemIterator.h"
#include "game/content/DravonTovelJob.h"
#include "game/flow/GameSystemCallLog.h"
#include "localization/StringManager.h"
#include "reflection/config/ProjectConfig.h"
#include "resources/ResourceManager.h"

#include <cstdio>
#include <cstring>

namespace DravonTovelManagerFile
{
constexpr const char* kUserMount = "locals";
constexpr const char* kEntryExtension = ".bin";
// Must equal the length of kEntryExtension, because it cuts the stem: "pack.bin" has 8 characters
// and leaves the 4 of "pack".
constexpr u32 kEntryExtensionLength = 4;
} // namespace DravonTovelManagerFile

DravonTovelManager::~DravonTovelManager()
{
    ScopedLock lock(&m_entriesLock);
    m_entries.Clear();
}

void DravonTovelManager::InitTovel()
{
    using namespace DravonTovelManagerFile;
    RecordGameSystemCall("DravonTovelManager::InitTovel");
    FileSystem& files = FileSystem::Get();
    if (!files.DirectoryExists(kTovelPacksFolder, kUserMount))
    {
        files.MakeDir(kTovelPacksFolder, kUserMount);
        // The folder is looked up again instead of relying on MakeDir's result. A failure is only
        // logged, and start-up goes on.
        if (!files.DirectoryExists(kTovelPacksFolder, kUserMount))
            GameConsole::PrintErrorMessage(kChannelGeneral,
                                           "CUSTOM CONTENT: Couldn't create mods directory %s/%s", kUserMount,
                                           kTovelPacksFolder);
    }
    m_currentEntry.Clear();
    ReadEntryFiles();
    SetService(g_projectConfig.m_translationServiceAddress.c_str(),
               g_projectConfig.m_translationServiceAuthority.c_str());
    m_initialised = true;
}

void DravonTovelManager::ReadEntryFiles()
{
    using namespace DravonTovelManagerFile;
    char folder[kMaxPathLength];
    std::snprintf(folder, sizeof(folder), "%s/%s", kUserMount, kTovelPacksFolder);
    FileSystemIterator listing;
    // A folder that cannot be listed simply means no known translations.
    if (!listing.Open(folder, "*"))
        return;
    for (const char* name = listing.Next(); name != nullptr; name = listing.Next())
    {
        const size_t length = std::strlen(name);
        // The length tests come before the comparison, which would otherwise step back past the
        // start of a short name. A file called just ".bin" is skipped as it has no stem, and the
        // upper bound keeps the stem within its buffer.
        if (listing.IsDirectory() || length <= kEntryExtensionLength || length >= kMaxPathLength ||
            std::strcmp(name + length - kEntryExtensionLength, kEntryExtension) != 0)
            continue;
        char stem[kMaxPathLength];
        std::memcpy(stem, name, length - kEntryExtensionLength);
        stem[length - kEntryExtensionLength] = '\0';
        auto* entry = new DravonTovelEntry();
        if (entry == nullptr)
            return;
        // A refused file leaves a fresh entry half read at most: it is dropped.
        if (!entry->SolidDeserializeFromFile(stem, "bin", folder, 0))
        {
            GameConsole::PrintWarningMessage(kChannelGeneral, "[DravonTovel] %s/%s cannot be read", folder,
                                             name);
            delete entry;
            continue;
        }
        // Locked per file and only after the read, so that no other thread waits for the disk.
        // Adopt then owns the entry; of two files with the same translation name, the first one
        // listed wins.
        ScopedLock lock(&m_entriesLock);
        m_entries.Adopt(entry);
    }
}

void DravonTovelManager::SetService(const char* address, const char* authorityFile)
{
    // "https://host/" and "https://host" name the same catalogue.
    size_t length = address != nullptr ? std::strlen(address) : 0;
    while (length > 0 && address[length - 1] == '/')
        --length;
    m_serviceAddress.Set(address, static_cast<u32>(length));
    m_authorityFile.Set(authorityFile);
}

void DravonTovelManager::SetProxy(const char* proxy)
{
    // Takes effect with the next request, since Post copies the setting into each job and a queued
    // job keeps its copy.
    m_proxy.Set(proxy);
}

bool DravonTovelManager::RequestCatalogue()
{
    // One request runs at a time. A refusal here leaves the status alone, so the running request's
    // outcome is still reported.
    if (IsBusy())
        return false;
    if (m_serviceAddress.IsEmpty())
    {
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "[DravonTovel] No translation service is set: there is no catalogue");
        // No job ran, yet the failure is stored so that the next PollTovel tells the listeners.
        m_status.store(kStatusCatalogueFailed, std::memory_order_release);
        return false;
    }
    auto* job = new Job();
    if (job == nullptr)
    {
        m_status.store(kStatusCatalogueFailed, std::memory_order_release);
        return false;
    }
    job->manager = this;
    job->command = kCommandFetchCatalogue;
    job->url = NameString::Concat(m_serviceAddress, NameString(kCataloguePath));
    return Post(job);
}

bool DravonTovelManager::RequestDownload(const DravonTovelEntry& entry)
{
    if (IsBusy())
        return false;
    auto* job = new Job();
    if (job == nullptr)
    {
        m_status.store(kStatusDownloadFailed, std::memory_order_release);
        return false;
    }
    job->manager = this;
    job->command = kCommandDownloadPack;
    job->translationName = entry.m_translationName;
    {
        // The lock covers the lookup and the copying of the URL, as the listed entry may only be
        // read under it. The URL comes from the listed entry because the caller's may be an older
        // copy, from before a catalogue changed it.
        ScopedLock lock(&m_entriesLock);
        const DravonTovelEntry* listed = m_entries.Find(entry.m_translationName);
        if (listed == nullptr || !MakeTovelFileName(listed->m_translationName, job->fileName))
        {
            GameConsole::PrintWarningMessage(kChannelGeneral,
                                             "[DravonTovel] No translation \"%s\" is listed to download",
                                             entry.m_translationName.c_str());
            // The job was never posted, so it is deleted here. No status is stored, and listeners
            // hear nothing of this refusal.
            delete job;
            return false;
        }
        job->url = listed->m_downloadUrl;
    }
    // Set before posting, because PollTovel uses it to find the finished pack. If Post fails, the
    // next poll clears it along with the failure status.
    m_currentEntry = entry.m_translationName;
    return Post(job);
}

bool DravonTovelManager::Post(Job* job)
{
    // Copied here for both kinds of request, so that later setting changes do not reach a job
    // already posted.
    job->authorityFile = m_authorityFile;
    job->proxy = m_proxy;
    const u32 failure =
        job->command == kCommandFetchCatalogue ? kStatusCatalogueFailed : kStatusDownloadFailed;
    ResourceManager& resources = ResourceManager::Get();
    // Busy before the command exists: a poll between posting and the
    // worker's start must not report the previous status.
    m_busy.store(true, std::memory_order_release);
    // The size announced is that of the single u64 written below; the two must match.
    if (!resources.IsRunning() ||
        !resources.BeginCall(&DravonTovelManager::RunCommand, job->command, sizeof(u64)))
    {
        GameConsole::PrintErrorMessage(kChannelGeneral, "[DravonTovel] The request for %s cannot be queued",
                                       job->url.c_str());
        // The log line above still needs the job's URL, so the job goes only now. The status is
        // stored before busy is lowered: a poll that sees the manager free must also see the
        // failure.
        delete job;
        m_status.store(failure, std::memory_order_release);
        m_busy.store(false, std::memory_order_release);
        return false;
    }
    // The pointer travels through the ring as a number. After EndCommand the worker owns the job
    // and may already have deleted it, so it must not be touched again.
    resources.Ring().WriteValue(reinterpret_cast<u64>(job));
    resources.EndCommand();
    return true;
}

void DravonTovelManager::PollTovel()
{
    if (IsBusy())
        return;
    const u32 status = m_status.load(std::memory_order_acquire);
    if (status == kStatusIdle)
        return;
    // The name is copied, and name and status are reset, before any listener runs. A callback may
    // start a new request, whose name and status would be wiped if the reset came later.
    const NameString current = m_currentEntry;
    m_status.store(kStatusIdle, std::memory_order_release);
    m_currentEntry.Clear();
    SendTovelEvent(status);
    // Only a finished download goes on. It sends two events in one poll: kStatusDownloaded first,
    // then kStatusPackLoaded after the pack step.
    if (status != kStatusDownloaded || current.IsEmpty())
        return;
    char fileName[kTovelFileNameLimit + 1];
    if (MakeTovelFileName(current, fileName))
    {
        char path[kMaxPathLength];
        std::snprintf(path, sizeof(path), "%s/%s/%s.lngp", DravonTovelManagerFile::kUserMount,
                      kTovelPacksFolder, fileName);
        if (g_stringManager != nullptr)
            g_stringManager->AddLanguagePack(path);
    }
    SendTovelEvent(kStatusPackLoaded);
}

void DravonTovelManager::AddTovelListener(SafePointerRoot* target, UIEventFunction callback)
{
    if (target == nullptr || callback == nullptr)
        return;
    for (Listener& listener : m_listeners)
    {
        // A target has at most one registration: adding it again replaces its callback and keeps
        // its place in the list.
        if (listener.Target.Get() == target)
        {
            listener.Callback = callback;
            return;
        }
    }
    Listener listener;
    listener.Target = target;
    listener.Callback = callback;
    m_listeners.Add(listener);
}

void DravonTovelManager::RemoveTovelListener(SafePointerRoot* target)
{
    // Walks backwards so that a removal does not shift entries still to be visited.
    for (i32 i = m_listeners.Size() - 1; i >= 0; --i)
    {
        if (m_listeners[i].Target.Get() == target)
            m_listeners.RemoveAt(i);
    }
}

void DravonTovelManager::SendTovelEvent(u32 status)
{
    // The dead go first; then each listener of this moment is called while
    // it is still registered and alive: a callback may change the list.
    for (i32 i = m_listeners.Size() - 1; i >= 0; --i)
    {
        if (m_listeners[i].Target.Get() == nullptr)
            m_listeners.RemoveAt(i);
    }
    // Only the targets are copied. Callbacks are looked up at call time, so a listener removed
    // during the round is skipped, a replaced callback is honoured, and one added meanwhile waits
    // for the next event.
    DynarraySafe<SafePointer<SafePointerRoot>> targets;
    for (const Listener& listener : m_listeners)
        targets.Add(listener.Target);
    for (const SafePointer<SafePointerRoot>& target : targets)
    {
        SafePointerRoot* alive = target.Get();
        if (alive == nullptr)
            continue;
        for (const Listener& listener : m_listeners)
        {
            if (listener.Target.Get() == alive)
            {
                // The event lives on the stack, so a callback must not keep its address after
                // returning.
                UIEventInfo event;
                event.element = nullptr;
                event.userData = status;
                event.tapId = kUINoTap;
                event.tapSource = kUINoTap;
                listener.Callback(alive, &event);
                // Leaving at once is required: the callback may have changed m_listeners, which
                // would invalidate this loop's iteration.
                break;
            }
        }
    }
}

void DravonTovelManager::ClearTovel()
{
    RecordGameSystemCall("DravonTovelManager::ClearTovel");
    m_abort.store(true, std::memory_order_release);
    // The running job was posted to a running worker; once the worker has
    // handled everything posted so far, it is done.
    if (IsBusy())
        ResourceManager::Get().Flush();
    // Lowered only after the wait, so the flag stays up while the job finishes and is down again
    // for later requests.
    m_abort.store(false, std::memory_order_release);
    {
        ScopedLock lock(&m_entriesLock);
        // Emptied after the wait, so that nothing the finishing job does to the entries outlives
        // the clearing.
        m_entries.Clear();
    }
    m_currentEntry.Clear();
    // Drops the outcome of the job just waited for, so the next poll reports nothing. Listeners
    // and service settings are kept.
    m_status.store(kStatusIdle, std::memory_order_release);
}

void DravonTovelManager::CopyEntries(DynarraySafe<DravonTovelEntry>& out) const
{
    out.Clear();
    ScopedLock lock(&m_entriesLock);
    // Whole entries are copied, so the caller holds no pointer into the list once the lock is
    // released.
    for (i32 i = 0; i < m_entries.GetCount(); ++i)
        out.Add(*m_entries.GetAt(i));
}

bool DravonTovelManager::CopyEntry(const NameString& translationName, DravonTovelEntry& out) const
{
    ScopedLock lock(&m_entriesLock);
    const DravonTovelEntry* listed = m_entries.Find(translationName);
    // When the name is not listed, `out` keeps what it held.
    if (listed == nullptr)
        return false;
    out = *listed;
    return true;
}

i32 DravonTovelManager::GetEntryCount() const
{
    ScopedLock lock(&m_entriesLock);
    // The count can be out of date as soon as the lock is released; CopyEntries gives a consistent
    // list.
    return m_entries.GetCount();
}

DravonTovelManager& GetDravonTovelManager()
{
    // Built on the first call, which C++ guarantees to happen once even with several threads, and
    // destroyed at program exit.
    static DravonTovelManager s_manager;
    return s_manager;
}
