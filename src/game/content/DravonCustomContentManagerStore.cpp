// Storing and deleting the player's records: the list side on the main
// thread, the file side as a job on the resource manager's worker.
#include "game/content/DravonCustomContentManager.h"

#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "core/thread/BaseThread.h"
#include "core/thread/CommandBuffer.h"
#include "filesystem/FileSystem.h"
#include "filesystem/stream/FileWriter.h"
#include "game/config/WorkshopPayload.h"
#include "game/content/BaseWorkshopHelper.h"
#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonCustomContentFile.h"
#include "resources/ResourceManager.h"

#include <cstdio>
#include <cstring>

namespace CustomContentStore
{
// A record's file name: its Name made a file name, ".", its extension.
constexpr u32 kLongestFileName = kCustomContentFileNameLimit + 16;

// A record's file name: its Name made a file name (at most 251
// characters), ".", its extension. Paths are limited (kMaxPathLength, on
// the host as well), so a name that would not fit in `folder` is cut
// further rather than leave its record without a file; writing and deleting
// cut it alike.
void MakeRecordFileName(const DravonCustomContentBase& record, const char* folder,
                        char (&out)[kLongestFileName])
{
    const char* extension = record.GetFileExtension();
    u32 limit = kCustomContentFileNameLimit;
    char hostFolder[kMaxPathLength];
    const char* longestFolder = folder != nullptr ? folder : "";
    if (folder != nullptr &&
        FileSystem::Get().GetPhysicalPath(folder, nullptr, nullptr, hostFolder, sizeof(hostFolder)) &&
        std::strlen(hostFolder) > std::strlen(folder))
        longestFolder = hostFolder;
    // folder + "/" + stem + "." + extension, and the terminator.
    const size_t fixed = std::strlen(longestFolder) + 2 + std::strlen(extension) + 1;
    if (fixed >= kMaxPathLength)
        limit = 0;
    else if (kMaxPathLength - fixed < limit)
        limit = static_cast<u32>(kMaxPathLength - fixed);
    char stem[kCustomContentFileNameLimit + 1];
    MakeContentFileName(record.m_name.Data, limit, stem, sizeof(stem));
    std::snprintf(out, sizeof(out), "%s.%s", stem, extension);
}

// Writes one record file whole (tag, format word, payload, CRC) in place of
// any file of that name: the bytes go to a sibling first, so a crash leaves
// the old file or the new one, never a part. Any thread.
void WriteRecordFile(u32 tag, u32 formatWord, const u8* payload, u32 payloadSize, const char* directory,
                     const char* fileName)
{
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "CUSTOM CONTENT:: Storing data to %s", fileName);
    const CustomContentFileFrame frame = MakeCustomContentFileFrame(tag, formatWord, payload, payloadSize);

    FileWriter writer(fileName, nullptr, directory != nullptr && directory[0] != '\0' ? directory : nullptr,
                      kFileFlagNone);
    if (!writer.IsOpen())
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Unable to open %s for writing", fileName);
        return;
    }
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "Writing %s", fileName);
    if (!writer.Write(frame.header, sizeof(frame.header)) || !writer.Write(payload, payloadSize) ||
        !writer.Write(frame.crc, sizeof(frame.crc)))
    {
        // The old file stays; the writer logged the failed write.
        writer.Discard();
        return;
    }
    // A failed commit is logged by the writer, naming the file; the old file
    // is then untouched.
    writer.Commit();
}

// The job after the call command's function and value: the posting
// manager (carried, never followed), the tag, the format word, the payload
// (MemAlloc, the job's), its size, the folder (MemCopyText, the job's), the
// file name's length and its bytes.
constexpr u32 kStoreJobFixedSize = sizeof(u64) + 4 + 4 + sizeof(u64) + 4 + sizeof(u64) + 4;

// The listed record of `record`'s ContentGUID, or a copy of `record`
// appended; null when it cannot be listed. An editor changes the listed
// record and stores it, so a listed record is kept as it is, whatever the
// argument holds.
template <class Record> Record* ListedOrAppended(DynarraySafe<Record>& records, const Record& record)
{
    for (Record& listed : records)
    {
        if (listed.m_contentGUID == record.m_contentGUID)
            return &listed;
    }
    if (records.Add(record) < 0)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "CUSTOM CONTENT:: no memory to list a record");
        return nullptr;
    }
    return &records.Last();
}

template <class Record> void RemoveFirstWithGuid(DynarraySafe<Record>& records, const SimpleGUID& guid)
{
    for (i32 i = 0; i < records.Size(); ++i)
    {
        if (records[i].m_contentGUID == guid)
        {
            records.RemoveAt(i);
            return;
        }
    }
}
} // namespace CustomContentStore

void DravonCustomContentManager::StoreDweller(const DravonCustomContentDweller& dweller)
{
    if (DravonCustomContentDweller* listed = CustomContentStore::ListedOrAppended(m_dwellers, dweller))
    {
        KeepAllowedCustomPortraits(*listed, GetFolders(), GetDravonCustomContentConfig());
        WriteContentFile(*listed);
    }
}

void DravonCustomContentManager::StoreScenario(const DravonCustomContentScenario& scenario)
{
    if (const DravonCustomContentScenario* listed =
            CustomContentStore::ListedOrAppended(m_scenarios, scenario))
        WriteContentFile(*listed);
}

void DravonCustomContentManager::StoreLocationPack(const DravonCustomContentLocationPack& pack)
{
    if (const DravonCustomContentLocationPack* listed =
            CustomContentStore::ListedOrAppended(m_locationPacks, pack))
        WriteContentFile(*listed);
}

void DravonCustomContentManager::WriteContentFile(const DravonCustomContentBase& record)
{
    using namespace CustomContentStore;
    const CustomContentFolders& folders = GetFolders();
    char fileName[kLongestFileName];
    MakeRecordFileName(record, folders.content, fileName);
    Dynarray<u8> payload;
    // Writing runs the record's serialisation hooks, which are not const.
    if (!WriteWorkshopPayload(const_cast<DravonCustomContentBase&>(record), payload) || payload.IsEmpty())
        return;
    if (!folders.HasContent())
    {
        // The folder's name was refused (logged): there is nowhere to write.
        GameConsole::PrintErrorMessage(kChannelEngine, "Unable to open %s for writing", fileName);
        return;
    }

    const u32 payloadSize = static_cast<u32>(payload.Size());
    ResourceManager& resources = ResourceManager::Get();
    if (!resources.IsRunning())
    {
        // No worker to hand the job to (tools, early start-up): written here.
        WriteRecordFile(record.GetFileTag(), kCustomContentFormatWord, payload.Data, payloadSize,
                        folders.content, fileName);
        return;
    }
    u8* jobPayload = static_cast<u8*>(MemAlloc(payloadSize));
    char* jobDirectory = MemCopyText(folders.content);
    const u32 fileNameLength = static_cast<u32>(std::strlen(fileName));
    if (jobPayload == nullptr || jobDirectory == nullptr ||
        !resources.BeginCall(&DravonCustomContentManager::StoreData, 0, kStoreJobFixedSize + fileNameLength))
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "CUSTOM CONTENT:: store of %s not queued", fileName);
        MemFree(jobPayload);
        MemFree(jobDirectory);
        return;
    }
    std::memcpy(jobPayload, payload.Data, payloadSize);
    CommandBuffer& ring = resources.Ring();
    ring.WriteValue(reinterpret_cast<u64>(this));
    ring.WriteValue(record.GetFileTag());
    ring.WriteValue(kCustomContentFormatWord);
    ring.WriteValue(reinterpret_cast<u64>(jobPayload));
    ring.WriteValue(payloadSize);
    ring.WriteValue(reinterpret_cast<u64>(jobDirectory));
    ring.WriteValue(fileNameLength);
    ring.Write(fileName, fileNameLength);
    resources.EndCommand();
}

void DravonCustomContentManager::StoreData(BaseThread* thread, u32 value, CommandBuffer& ring)
{
    using namespace CustomContentStore;
    (void)thread;
    (void)value;
    u64 manager = 0;
    u64 payload = 0;
    u64 directory = 0;
    u32 tag = 0;
    u32 formatWord = 0;
    u32 payloadSize = 0;
    u32 fileNameLength = 0;
    char fileName[kLongestFileName] = {};
    const bool fixedPart = ring.ReadValue(manager) && ring.ReadValue(tag) && ring.ReadValue(formatWord) &&
                           ring.ReadValue(payload) && ring.ReadValue(payloadSize) &&
                           ring.ReadValue(directory) && ring.ReadValue(fileNameLength);
    // The buffers are the job's from here on, whatever else is wrong with it.
    u8* payloadBytes = reinterpret_cast<u8*>(payload);
    char* folder = reinterpret_cast<char*>(directory);
    const bool complete = fixedPart && fileNameLength > 0 && fileNameLength < sizeof(fileName) &&
                          ring.Read(fileName, fileNameLength);
    if (complete)
        WriteRecordFile(tag, formatWord, payloadBytes, payloadSize, folder, fileName);
    else
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "CUSTOM CONTENT:: a store job is incomplete; nothing written");
    MemFree(payloadBytes);
    MemFree(folder);
}

// ---- Deleting a file only ----
namespace CustomContentStore
{
// The job after the call command's function and value: the folder
// (MemCopyText, the job's), the tag, the two file names' lengths, the
// deleted name's bytes and the replacement's.
constexpr u32 kDeleteJobFixedSize = sizeof(u64) + 4 + 4 + 4;

// Deletes `fileName`; with a replacement (`replacementName` not empty)
// only once that file reads back as a whole record tagged `tag`. Any thread.
void DeleteReplacedFile(const char* fileName, const char* replacementName, u32 tag, const char* directory)
{
    u32 readTag = 0;
    Dynarray<u8> payload;
    if (replacementName[0] != '\0' &&
        (!DravonCustomContentManager::ReadContentFile(replacementName, directory, readTag, payload) ||
         readTag != tag))
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "CUSTOM CONTENT:: %s kept: %s was not written",
                                       fileName, replacementName);
        return;
    }
    FileSystem::Get().Delete(fileName, nullptr, directory, false);
}

// DeleteReplacedFile on the worker, behind every store already queued, so
// that a store posted earlier cannot write the file again after its
// deletion; at once without a worker.
void DeleteFileBehindStores(const char* fileName, const char* replacementName, u32 tag, const char* directory)
{
    ResourceManager& resources = ResourceManager::Get();
    if (!resources.IsRunning())
    {
        DeleteReplacedFile(fileName, replacementName, tag, directory);
        return;
    }
    char* jobDirectory = MemCopyText(directory);
    const u32 fileNameLength = static_cast<u32>(std::strlen(fileName));
    const u32 replacementLength = static_cast<u32>(std::strlen(replacementName));
    if (jobDirectory == nullptr ||
        !resources.BeginCall(&DravonCustomContentManager::DeleteData, 0,
                             kDeleteJobFixedSize + fileNameLength + replacementLength))
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "CUSTOM CONTENT:: deletion of %s not queued",
                                       fileName);
        MemFree(jobDirectory);
        return;
    }
    CommandBuffer& ring = resources.Ring();
    ring.WriteValue(reinterpret_cast<u64>(jobDirectory));
    ring.WriteValue(tag);
    ring.WriteValue(fileNameLength);
    ring.WriteValue(replacementLength);
    ring.Write(fileName, fileNameLength);
    ring.Write(replacementName, replacementLength);
    resources.EndCommand();
}
} // namespace CustomContentStore

void DravonCustomContentManager::DeleteContentFile(const DravonCustomContentBase& record,
                                                   const DravonCustomContentBase& replacement)
{
    using namespace CustomContentStore;
    const CustomContentFolders& folders = GetFolders();
    if (!folders.HasContent())
        return;
    char fileName[kLongestFileName];
    char replacementName[kLongestFileName];
    MakeRecordFileName(record, folders.content, fileName);
    MakeRecordFileName(replacement, folders.content, replacementName);
    // One file for both names: deleting it would delete the replacement.
    if (std::strcmp(fileName, replacementName) == 0)
        return;
    DeleteFileBehindStores(fileName, replacementName, replacement.GetFileTag(), folders.content);
}

void DravonCustomContentManager::DeleteData(BaseThread* thread, u32 value, CommandBuffer& ring)
{
    using namespace CustomContentStore;
    (void)thread;
    (void)value;
    u64 directory = 0;
    u32 tag = 0;
    u32 fileNameLength = 0;
    u32 replacementLength = 0;
    char fileName[kLongestFileName] = {};
    char replacementName[kLongestFileName] = {};
    const bool fixedPart = ring.ReadValue(directory) && ring.ReadValue(tag) &&
                           ring.ReadValue(fileNameLength) && ring.ReadValue(replacementLength);
    char* folder = reinterpret_cast<char*>(directory);
    if (fixedPart && fileNameLength > 0 && fileNameLength < sizeof(fileName) &&
        replacementLength < sizeof(replacementName) && ring.Read(fileName, fileNameLength) &&
        (replacementLength == 0 || ring.Read(replacementName, replacementLength)))
        DeleteReplacedFile(fileName, replacementName, tag, folder);
    else
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "CUSTOM CONTENT:: a deletion job is incomplete; nothing deleted");
    MemFree(folder);
}
// ---- End of deleting a file only ----

void DravonCustomContentManager::DeleteContent(const DravonCustomContentBase& record)
{
    using namespace CustomContentStore;
    // The record may be one of the listed ones, gone once removed: what is
    // needed of it is taken first.
    const u32 tag = record.GetFileTag();
    const SimpleGUID guid = record.m_contentGUID;
    const CustomContentFolders& folders = GetFolders();
    char fileName[kLongestFileName];
    MakeRecordFileName(record, folders.content, fileName);
    if (folders.HasContent())
        DeleteFileBehindStores(fileName, "", tag, folders.content);

    switch (tag)
    {
    case DravonCustomContentScenario::kFileTag:
        RemoveFirstWithGuid(m_scenarios, guid);
        break;
    case DravonCustomContentLocationPack::kFileTag:
        RemoveFirstWithGuid(m_locationPacks, guid);
        break;
    case DravonCustomContentDweller::kFileTag:
    {
        const i32 index = FindDwellerIndexByGuid(guid);
        if (index < 0)
            break;
        if (m_dwellers[index].m_fromWorkshop && m_workshopHelper)
            m_workshopHelper->Unsubscribe(m_dwellers[index].m_workshopItemIndex);
        m_dwellers.RemoveAt(index);
        break;
    }
    default:
        break;
    }
}
