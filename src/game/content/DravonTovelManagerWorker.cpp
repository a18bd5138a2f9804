// The translation manager's requests, run on the "ResourceManager" worker.
#include "game/content/DravonTovelJob.h"
#include "game/content/DravonTovelManager.h"

#include "core/log/GameConsole.h"
#include "core/thread/BaseThread.h"
#include "core/thread/CommandBuffer.h"
#include "filesystem/path/LogicalPath.h"
#include "filesystem/stream/FileWriter.h"
#include "game/content/DravonTovelTransfer.h"
#include "localization/fonts/LanguagePack.h"

#include <json/json.h>

#include <cstdio>

namespace DravonTovelManagerWorkerFile
{
constexpr const char* kPacksDirectory = "locals/LocalizationPacks";

// Whether `bytes` read as a whole language pack. The pack is read without its
// debug-parameter file and dropped at once: nothing of it is kept.
bool IsLanguagePack(const Dynarray<u8>& bytes)
{
    LanguagePack* pack =
        LanguagePack::LoadFromMemory(bytes.Data, static_cast<u64>(bytes.Size()), false, nullptr);
    delete pack;
    return pack != nullptr;
}
} // namespace DravonTovelManagerWorkerFile

// The ring carries one 64-bit value, the address of a job posted from the main thread. This
// function takes ownership of that job: the handlers merely borrow it, and it is deleted here.
void DravonTovelManager::RunCommand(BaseThread* thread, u32 command, CommandBuffer& ring)
{
    (void)thread;
    u64 address = 0;
    if (!ring.ReadValue(address) || address == 0)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "[DravonTovel] A request is incomplete; nothing done");
        return;
    }
    Job* job = reinterpret_cast<Job*>(address);
    // Bound before the job goes, because the busy flag is cleared after the delete.
    DravonTovelManager& manager = *job->manager;
    // A dropped request sets no status, yet still reaches the delete and the clearing of the busy
    // flag below.
    if (manager.m_abort.load(std::memory_order_acquire))
        GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "[DravonTovel] Request for %s dropped",
                                  job->url.c_str());
    else if (command == kCommandDownloadPack)
        manager.DownloadPack(*job);
    else
        manager.FetchCatalogue(*job);
    // Deleted while the flag still says busy. The release store that follows pairs with the
    // acquire load in IsBusy, so a thread that sees the manager idle again also sees the entries
    // and status left by this request.
    delete job;
    // Last: the manager may be gone once it is no longer busy.
    manager.m_busy.store(false, std::memory_order_release);
}

void DravonTovelManager::FetchCatalogue(const Job& job)
{
    DravonTovelTransfer transfer;
    // The transfer holds bare pointers into the job's strings, so the job has to outlive it.
    transfer.url = job.url.c_str();
    transfer.authorityFile = job.authorityFile.c_str();
    transfer.proxy = job.proxy.c_str();
    transfer.maxBytes = kMaxCatalogueBytes;
    transfer.catalogue = true;
    transfer.abort = &m_abort;
    Dynarray<u8> body;
    if (!PerformTovelTransfer(transfer, body))
    {
        m_status.store(kStatusCatalogueFailed, std::memory_order_release);
        return;
    }
    // Parsed before the lock is taken: the main thread's copies of the
    // entries wait only for the merge.
    Json::Value catalogue;
    // An empty body, or one that ReadCatalogue rejects, leaves the entries as they were. The
    // status still becomes 3, which therefore reports a completed transfer and not a changed list.
    if (!body.IsEmpty() && DravonTovelEntries::ReadCatalogue(reinterpret_cast<const char*>(body.Data),
                                                             static_cast<u32>(body.Size()), catalogue))
    {
        ScopedLock lock(&m_entriesLock);
        m_entries.MergeCatalogue(catalogue);
    }
    m_status.store(kStatusCatalogueFetched, std::memory_order_release);
}

void DravonTovelManager::DownloadPack(const Job& job)
{
    using namespace DravonTovelManagerWorkerFile;
    DravonTovelTransfer transfer;
    transfer.url = job.url.c_str();
    transfer.authorityFile = job.authorityFile.c_str();
    transfer.proxy = job.proxy.c_str();
    transfer.maxBytes = kMaxPackBytes;
    transfer.abort = &m_abort;
    Dynarray<u8> body;
    bool downloaded = PerformTovelTransfer(transfer, body);
    // Checked before anything is written, so an answer with code 200 that holds something else
    // cannot replace a pack already on disk.
    if (downloaded && !IsLanguagePack(body))
    {
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "[DravonTovel] The download of %s is not a language pack",
                                       job.translationName.c_str());
        downloaded = false;
    }
    // A request ended meanwhile writes nothing.
    downloaded = downloaded && !m_abort.load(std::memory_order_acquire) && StorePack(job, body);
    // A failed transfer, a wrong body, an abort and a failed store all end as status 2. Loading
    // the pack is left to PollTovel on the main thread.
    m_status.store(downloaded ? kStatusDownloaded : kStatusDownloadFailed, std::memory_order_release);
}

// The pack goes to disk before its entry, so an entry file marked as downloaded is not written
// until its pack is in place.
bool DravonTovelManager::StorePack(const Job& job, const Dynarray<u8>& pack)
{
    using namespace DravonTovelManagerWorkerFile;
    {
        // The writer fills a sibling and puts it in place of the old pack
        // only once it is whole.
        FileWriter writer(job.fileName, "lngp", kPacksDirectory, kFileFlagNone);
        // The narrowing to u32 loses nothing: the transfer accepted at most kMaxPackBytes, 32 x
        // 1,048,576 = 33,554,432 bytes.
        if (!writer.IsOpen() || !writer.Write(pack.Data, static_cast<u32>(pack.Size())) || !writer.Commit())
        {
            writer.Discard();
            GameConsole::PrintErrorMessage(kChannelGeneral, "[DravonTovel] Unable to write %s/%s.lngp",
                                           kPacksDirectory, job.fileName);
            return false;
        }
    }
    char filePath[kMaxPathLength];
    std::snprintf(filePath, sizeof(filePath), "%s/%s", kTovelPacksFolder, job.fileName);
    DravonTovelEntry stored;
    {
        // Held just for the copy. The file is written without the lock, so main-thread readers do
        // not wait for the disk.
        ScopedLock lock(&m_entriesLock);
        const DravonTovelEntry* listed = m_entries.Find(job.translationName);
        if (listed == nullptr)
            return false;
        stored = *listed;
    }
    // Set on the copy first; the listed entry does not show the download until its file has been
    // written.
    stored.m_downloaded = true;
    stored.m_filePath.Set(filePath);
    if (!stored.SolidSerializeToFile(job.fileName, "bin", kPacksDirectory, 0))
    {
        GameConsole::PrintErrorMessage(kChannelGeneral, "[DravonTovel] Unable to write %s/%s.bin",
                                       kPacksDirectory, job.fileName);
        return false;
    }
    ScopedLock lock(&m_entriesLock);
    // Looked up again because the lock was released in between and the earlier pointer may no
    // longer hold. If the entry has gone, the files are still stored and the result stays true.
    if (DravonTovelEntry* listed = m_entries.Find(job.translationName))
    {
        listed->m_downloaded = true;
        listed->m_filePath = stored.m_filePath;
    }
    return true;
}
