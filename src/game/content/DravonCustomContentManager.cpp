/*
 * Keeps the player's dwellers, scenarios, location packs and portrait paths in lists filled from
 * the custom content folders. Init empties the lists, resolves and creates the folders, copies in
 * the built-in packs and starts the workshop helper; LoadAll then reads the folders. LoadAll adds
 * to the lists without emptying them, so a reload needs Clear or Init first. For each file,
 * ReadContentFile checks and strips the frame, and the tag picks the list. The lookups return
 * pointers into these lists, so do not keep them across a change to the list.
 */
#include "game/content/DravonCustomContentManager.h"

#include "core/log/GameConsole.h"
#include "filesystem/FileSystem.h"
#include "filesystem/FileSystemIterator.h"
#include "filesystem/stream/FileReader.h"
#include "game/content/BaseWorkshopHelper.h"
#include "game/content/CustomPortraitTextures.h"
#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonCustomContentFile.h"
#include "game/flow/GameSystemCallLog.h"
#include "resources/Resource.h"
#include "resources/ResourceManager.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

namespace CustomContentManagerLoad
{
// Record files are a few kilobytes; anything this large is not one, and is
// not read into memory.
constexpr u32 kLargestRecordFile = 64u * 1024u * 1024u;
// How a portrait picture is asked for: the name is the JPEG file's own path.
constexpr u32 kPortraitTextureFlags = kResourceFlagRawJpeg | kResourceFlagJpegOption;

// `name` compared the way lookups compare: by the file names they make.
bool SameContentName(const Dynarray<u16>& recordName, const char* wanted)
{
    // One more than the limit, so 256 characters and the terminator both fit. Names that differ
    // only after their first 256 units count as the same.
    char made[kCustomContentNameCompareLimit + 1];
    MakeContentFileName(recordName.Data, kCustomContentNameCompareLimit, made, sizeof(made));
    return std::strcmp(made, wanted) == 0;
}

// The wanted name is converted once, before the loop. Case matters, characters that turn into "_"
// match each other, and the first match in list order wins. A null or empty name finds a record
// whose name is empty.
template <class Record> Record* FindByContentName(DynarraySafe<Record>& records, const u16* name)
{
    char wanted[kCustomContentNameCompareLimit + 1];
    MakeContentFileName(name, kCustomContentNameCompareLimit, wanted, sizeof(wanted));
    for (Record& record : records)
    {
        if (SameContentName(record.m_name, wanted))
            return &record;
    }
    return nullptr;
}

// Appends a fresh record read from `payload`; false (nothing listed) when
// the payload does not read.
template <class Record> bool ListRecordFromPayload(DynarraySafe<Record>& records, const Dynarray<u8>& payload)
{
    // Filled as a local first, so a refused payload never leaves a half-read entry in the list. A
    // negative index from Add counts as failure too.
    Record record;
    if (!ReadCustomContentPayload(record, payload.Data, static_cast<u32>(payload.Size())))
        return false;
    return records.Add(record) >= 0;
}
} // namespace CustomContentManagerLoad

DravonCustomContentManager::DravonCustomContentManager() : DravonCustomContentManager(nullptr) {}

DravonCustomContentManager::DravonCustomContentManager(std::unique_ptr<BaseWorkshopHelper> workshopHelper)
    : m_workshopHelper(std::move(workshopHelper))
{
    // Without a helper from the caller a null one stands in. If even that allocation fails the
    // pointer stays null, which is why the other uses here test it.
    if (!m_workshopHelper)
        m_workshopHelper.reset(new (std::nothrow) NullWorkshopHelper());
}

DravonCustomContentManager::~DravonCustomContentManager()
{
    // The helper must not call a manager that is going.
    if (m_workshopHelper)
        m_workshopHelper->SetListener(nullptr);
}

// Empties the lists only: the resolved folders stay, and letting go of the portrait textures is
// left to ReleaseCustomPortraits.
void DravonCustomContentManager::Clear()
{
    RecordGameSystemCall("DravonCustomContentManager::Clear");
    m_dwellers.Clear();
    m_scenarios.Clear();
    m_locationPacks.Clear();
    m_portraits.Clear();
}

// Resolves on the first call and again after Init has lowered the flag. The reference is to the
// member itself, so what it shows changes with the next resolution.
const CustomContentFolders& DravonCustomContentManager::GetFolders()
{
    if (!m_foldersResolved)
    {
        m_folders = ResolveCustomContentFolders(GetDravonCustomContentConfig());
        m_foldersResolved = true;
    }
    return m_folders;
}

void DravonCustomContentManager::Init()
{
    RecordGameSystemCall("DravonCustomContentManager::Init");
    m_dwellers.Clear();
    m_scenarios.Clear();
    m_locationPacks.Clear();
    m_portraits.Clear();
    // The configuration may have been read again since the last resolution.
    m_foldersResolved = false;
    const CustomContentFolders& folders = GetFolders();
    const DravonCustomContentConfig& config = GetDravonCustomContentConfig();
    FileSystem& files = FileSystem::Get();
    // The conditions run in order: a folder is made only when it is configured and missing, and
    // the message appears only when making it fails. Init carries on after a failure.
    if (folders.HasPortraits() && !files.DirectoryExists(folders.portraits, nullptr) &&
        !files.MakeDir(folders.portraits, nullptr))
        GameConsole::PrintErrorMessage(
            kChannelGeneral, "CUSTOM CONTENT:: Couldn't create portraits directory %s/%s",
            config.m_contentExtraPath.c_str(), config.m_portraitsDirectory.c_str());
    if (folders.HasContent() && !files.DirectoryExists(folders.content, nullptr) &&
        !files.MakeDir(folders.content, nullptr))
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "CUSTOM CONTENT:: Couldn't create custom content directory %s/%s",
                                       config.m_contentExtraPath.c_str(), config.m_contentDirectory.c_str());

    // The content folder is tested again because creating it above may have failed.
    if (folders.HasContent() && folders.HasBuiltInPacks() && files.DirectoryExists(folders.content, nullptr))
    {
        // Runs from 1 up to and including kMapPackCount, because the number goes into the pack's
        // file name.
        for (u32 number = 1; number <= kMapPackCount; ++number)
        {
            char packName[32];
            std::snprintf(packName, sizeof(packName), kMapPackNameFormat, number);
            // A pack the player already has, changed or not, stays as it is.
            if (files.FileExists(packName, "lpk", folders.builtInPacks) &&
                !files.FileExists(packName, "lpk", folders.content))
                files.CopyFile(packName, "lpk", folders.builtInPacks, packName, "lpk", folders.content,
                               false);
        }
    }

    PrepareWorkshopFolders();
    if (m_workshopHelper)
    {
        // The listener is set before Start, so that anything the helper reports while starting
        // already reaches this manager.
        m_workshopHelper->SetListener(this);
        m_workshopHelper->Start();
    }
}

void DravonCustomContentManager::LoadAll()
{
    RecordGameSystemCall("DravonCustomContentManager::LoadAll");
    // Needed even when Init has run: the loading methods below read m_folders directly and rely on
    // it being resolved by now.
    const CustomContentFolders& folders = GetFolders();
    if (folders.HasContent())
    {
        FileSystemIterator listing;
        if (listing.Open(folders.content, "*"))
        {
            for (const char* entry = listing.Next(); entry != nullptr; entry = listing.Next())
            {
                // Folders are skipped and not entered; only files directly in the content folder
                // are read.
                if (listing.IsDirectory())
                    continue;
                // The entry's text lives only until the next listing call.
                char fileName[kMaxPathLength];
                std::snprintf(fileName, sizeof(fileName), "%s", entry);
                LoadContentFile(fileName);
            }
        }
    }
    // Runs whether or not the content folder could be listed, since portraits have a folder of
    // their own.
    LoadPortraits();
}

// A file that cannot be read or checked is left out and the listing goes on with the next one.
void DravonCustomContentManager::LoadContentFile(const char* fileName)
{
    using namespace CustomContentManagerLoad;
    u32 tag = 0;
    Dynarray<u8> payload;
    if (!ReadContentFile(fileName, m_folders.content, tag, payload))
        return;
    // The tag inside the file decides, not its extension: a file ending in "lpk" that carries the
    // dweller tag is listed as a dweller.
    switch (tag)
    {
    case DravonCustomContentScenario::kFileTag:
        ListRecordFromPayload(m_scenarios, payload);
        break;
    case DravonCustomContentLocationPack::kFileTag:
        ListRecordFromPayload(m_locationPacks, payload);
        break;
    case DravonCustomContentDweller::kFileTag:
    {
        // Last() below must be the dweller just added; after a failed read it would be an older
        // one, or there would be none.
        if (!ListRecordFromPayload(m_dwellers, payload))
            break;
        // A rename writes the new file before it deletes the old one; one
        // stopped between the two leaves two files of one dweller, and the
        // dweller is listed once.
        const SimpleGUID& guid = m_dwellers.Last().m_contentGUID;
        // Stops short of the last entry, which is the new dweller and would match itself. With
        // three listed, entries 0 and 1 are compared with entry 2.
        for (i32 i = 0; i + 1 < m_dwellers.Size(); ++i)
        {
            // Dwellers from the workshop are not counted, so a file in the player's own folder is
            // still listed when a workshop dweller has the same GUID.
            if (!m_dwellers[i].m_fromWorkshop && m_dwellers[i].m_contentGUID == guid)
            {
                GameConsole::PrintWarningMessage(
                    kChannelEngine, "CUSTOM CONTENT:: %s holds a dweller already listed; not listed",
                    fileName);
                // `guid` refers into the entry removed here, so it must not be used after this;
                // the return follows at once.
                m_dwellers.RemoveAt(m_dwellers.Size() - 1);
                return;
            }
        }
        // Works on the listed entry, and only after the duplicate check, so a dweller that was
        // dropped never gets this far.
        KeepAllowedCustomPortraits(m_dwellers.Last(), m_folders, GetDravonCustomContentConfig());
        break;
    }
    default:
        // Workshop packages, mods and anything else are not listed here.
        break;
    }
}

// m_portraits receives a path only when its texture was obtained; a picture that fails is logged
// and the rest still load. The folder must have been resolved before the call.
void DravonCustomContentManager::LoadPortraits()
{
    using namespace CustomContentManagerLoad;
    if (!m_folders.HasPortraits())
        return;
    GameConsole::PrintErrorMessage(kChannelGeneral, "CUSTOM CONTENT:: reading jpg data from [%s]",
                                   m_folders.portraits);
    FileSystemIterator listing;
    if (!listing.Open(m_folders.portraits, "*.jpg"))
        return;
    for (const char* entry = listing.Next(); entry != nullptr; entry = listing.Next())
    {
        if (listing.IsDirectory())
            continue;
        char path[kMaxPathLength];
        // snprintf returns the length it needed, so a result equal to the buffer size or larger
        // means the path was cut. Such a picture is never requested and ends in the failure branch
        // below with a null texture.
        const int written = std::snprintf(path, sizeof(path), "%s/%s", m_folders.portraits, entry);
        Resource* texture = nullptr;
        if (written > 0 && static_cast<size_t>(written) < sizeof(path))
            texture =
                ResourceManager::Get().GetResource(kResourceTexture, path, 0, true, kPortraitTextureFlags);
        if (texture == nullptr)
        {
            GameConsole::PrintErrorMessage(kChannelGeneral,
                                           "CUSTOM CONTENT:: Failed to load custom portrait [%s]", path);
            continue;
        }
        HoldCustomPortraitTexture(texture);
        GameConsole::PrintErrorMessage(kChannelGeneral, "CUSTOM CONTENT:: Portraits.Add(%s)", path);
        // The entry is the full path, folder included, which is also the name the texture was
        // requested under.
        m_portraits.Add(NameString(path));
    }
}

bool DravonCustomContentManager::ReadContentFile(const char* fileName, const char* directory, u32& fileTag,
                                                 Dynarray<u8>& payload)
{
    using namespace CustomContentManagerLoad;
    // Both outputs are cleared before the first check, and the tag is set only at the very end, so
    // any false return leaves tag 0 and an empty payload.
    fileTag = 0;
    payload.Clear();
    if (fileName == nullptr || fileName[0] == '\0')
        return false;
    FileReader reader;
    if (!reader.Open(fileName, nullptr, directory, kFileFlagNone))
        return false;
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "CUSTOM CONTENT:: Reading data from %s ",
                              fileName);
    const u32 size = reader.GetSize();
    // Decoding would refuse such a file as well; testing here saves the allocation and the read.
    if (size <= kCustomContentFileOverhead)
        return false;
    // A file of exactly 67108864 bytes is still read. The bound also keeps the size within the
    // signed range for the cast below.
    if (size > kLargestRecordFile)
    {
        GameConsole::PrintWarningMessage(
            kChannelEngine, "CUSTOM CONTENT:: %s is too large (%u bytes) to be read", fileName, size);
        return false;
    }
    Dynarray<u8> file;
    if (!file.SetSize(static_cast<i32>(size)) || !reader.Read(file.Data, size))
        return false;
    const u8* body = nullptr;
    u32 bodySize = 0;
    u32 tag = 0;
    // `body` points into the local `file`, which is gone after the return, so the bytes are copied
    // into the caller's payload.
    if (!DecodeCustomContentFile(file.Data, size, tag, body, bodySize) ||
        !payload.Append(body, static_cast<i32>(bodySize)))
    {
        payload.Clear();
        return false;
    }
    fileTag = tag;
    return true;
}

// A tag outside the three listed kinds gives null, as does an index out of range: with three
// dwellers, index 2 gives the last one and index 3 gives null.
DravonCustomContentBase* DravonCustomContentManager::GetContent(u32 fileTag, i32 index)
{
    if (index < 0)
        return nullptr;
    switch (fileTag)
    {
    case DravonCustomContentScenario::kFileTag:
        return index < m_scenarios.Size() ? &m_scenarios[index] : nullptr;
    case DravonCustomContentDweller::kFileTag:
        return index < m_dwellers.Size() ? &m_dwellers[index] : nullptr;
    case DravonCustomContentLocationPack::kFileTag:
        return index < m_locationPacks.Size() ? &m_locationPacks[index] : nullptr;
    default:
        return nullptr;
    }
}

DravonCustomContentDweller* DravonCustomContentManager::FindDwellerByGuid(const SimpleGUID& guid)
{
    const i32 index = FindDwellerIndexByGuid(guid);
    return index >= 0 ? &m_dwellers[index] : nullptr;
}

const DravonCustomContentDweller* DravonCustomContentManager::FindDwellerByGuid(const SimpleGUID& guid) const
{
    const i32 index = FindDwellerIndexByGuid(guid);
    return index >= 0 ? &m_dwellers[index] : nullptr;
}

// Unlike the duplicate check during loading, this includes workshop dwellers, and the first match
// wins. The index holds only until the list is emptied or an earlier entry is removed.
i32 DravonCustomContentManager::FindDwellerIndexByGuid(const SimpleGUID& guid) const
{
    for (i32 i = 0; i < m_dwellers.Size(); ++i)
    {
        if (m_dwellers[i].m_contentGUID == guid)
            return i;
    }
    return -1;
}

DravonCustomContentDweller* DravonCustomContentManager::FindDwellerByName(const u16* name)
{
    return CustomContentManagerLoad::FindByContentName(m_dwellers, name);
}

DravonCustomContentScenario* DravonCustomContentManager::FindScenarioByName(const u16* name)
{
    return CustomContentManagerLoad::FindByContentName(m_scenarios, name);
}

DravonCustomContentLocationPack* DravonCustomContentManager::FindLocationPackByName(const u16* name)
{
    return CustomContentManagerLoad::FindByContentName(m_locationPacks, name);
}

// The paths in m_portraits stay listed after this; Clear or Init removes them.
void DravonCustomContentManager::ReleaseCustomPortraits()
{
    RecordGameSystemCall("DravonCustomContentManager::ReleaseCustomPortraits");
    ReleaseCustomPortraitTextures();
}

// ---- File-name characters ----

bool DravonCustomContentManager::IsCharacterAllowedInFileName(u32 code)
{
    // The same set the file names keep as themselves.
    return code <= 0xFFFFu && IsValidFileNameChar(static_cast<u16>(code));
}

// ---- End of file-name characters ----
