// Uploads to the workshop: a custom character (its record file with the
// portrait bytes inside) or a local mod (its container files) is staged in
// the staging folder, emptied first, and the helper is asked to publish
// that folder. The helper gets physical paths in the engine's form
// ("//host/path") for the staged folder and the preview picture.

#include "game/content/DravonCustomContentManager.h"

#include "core/log/GameConsole.h"
#include "core/text/CodePage.h"
#include "filesystem/FileSystem.h"
#include "filesystem/path/PhysicalPath.h"
#include "filesystem/stream/FileReader.h"
#include "filesystem/stream/FileWriter.h"
#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonCustomContentFile.h"
#include "game/content/DravonCustomContentMod.h"
#include "game/content/DravonCustomContentWorkshopDweller.h"
#include "game/content/WorkshopPortrait.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace CustomContentUploads
{
constexpr const char* kModsFolder = "Mods";
// The staged character's record file: "temp" and the package's extension.
constexpr const char* kStagedRecordName = "temp";
// A mod's art is its preview when it holds 1 to this many bytes.
constexpr u32 kLargestModArt = 1048575;
// A local mod's files, in the order they are staged; each lies in the Mods
// folder as the mod's key, "_" and the name, and is staged under the name.
constexpr const char* kModFiles[] = {
    "common.dat",        "common.idx",        "common.dat_items.dat", "textures.dat", "textures.idx",
    "localizations.dat", "localizations.idx", "sounds.dat",           "sounds.idx",
};

// A portrait's texture name split at its last "/" and the last "." after it.
struct PortraitName
{
    std::string folder;
    std::string file;
    std::string extension;
};

PortraitName SplitPortraitName(const char* name)
{
    PortraitName parts;
    const std::string whole = name != nullptr ? name : "";
    const size_t slash = whole.rfind('/');
    parts.folder = slash == std::string::npos ? std::string() : whole.substr(0, slash);
    std::string last = slash == std::string::npos ? whole : whole.substr(slash + 1);
    const size_t dot = last.rfind('.');
    if (dot != std::string::npos)
    {
        parts.extension = last.substr(dot + 1);
        last.resize(dot);
    }
    parts.file = last;
    return parts;
}

// The engine-form physical path of the logical `path` in `out` (capacity
// `size`); false, `out` empty, when it has none or it does not fit.
bool EnginePhysicalPath(const char* path, char* out, u32 size)
{
    out[0] = '\0';
    char host[kMaxPathLength];
    if (!FileSystem::Get().GetPhysicalPath(path, nullptr, nullptr, host, sizeof(host)))
        return false;
    const std::string physical = ToEnginePhysicalPath(host);
    if (physical.empty() || physical.size() >= size)
        return false;
    std::memcpy(out, physical.c_str(), physical.size() + 1);
    return true;
}

// The preview of a character without portrait bytes: the configuration's
// default picture in its folder inside "locals"; empty (warned) when the
// names would lead anywhere else.
void SetDefaultDwellerPreview(WorkshopItem& item, const DravonCustomContentConfig& config)
{
    const char* directory = config.m_workshopPreviewFilesDirectory.c_str();
    const char* fileName = config.m_workshopDwellerPreviewFileName.c_str();
    char folder[kMaxPathLength];
    const int length =
        std::snprintf(folder, sizeof(folder), "%s/%s", DravonCustomContentManager::kUserMount, directory);
    char path[kMaxPathLength];
    const bool named =
        length > 0 && static_cast<size_t>(length) < sizeof(folder) && IsUserContentPath(folder) &&
        IsSinglePathComponent(fileName) &&
        std::snprintf(path, sizeof(path), "%s/%s", folder, fileName) < static_cast<int>(sizeof(path));
    if (!named || !EnginePhysicalPath(path, item.PreviewPath, sizeof(item.PreviewPath)))
    {
        item.PreviewPath[0] = '\0';
        GameConsole::PrintWarningMessage(
            kChannelGeneral,
            "CUSTOM CONTENT:: no default workshop preview [%s/%s]: not a picture "
            "inside \"%s\"",
            directory, fileName, DravonCustomContentManager::kUserMount);
    }
}

// The staging folder's path as the workshop takes it; false, logged, when
// it has none.
bool StagingPathForWorkshop(const char* staging, char* path, u32 size)
{
    if (EnginePhysicalPath(staging, path, size))
        return true;
    GameConsole::PrintErrorMessage(kChannelGeneral,
                                   "CUSTOM CONTENT:: the workshop staging folder %s has no "
                                   "path the workshop can take; nothing is uploaded",
                                   staging);
    return false;
}
// Copies zero-terminated UTF-8 `text` (null: empty) into a field of
// `capacity` bytes with its terminator, cut before the first character that
// does not fit whole.
void CopyUtf8Cut(char* field, size_t capacity, const char* text)
{
    if (capacity == 0)
        return;
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    const u32 cut = Utf8CutLength(text, static_cast<u32>(length), static_cast<u32>(capacity - 1));
    if (cut > 0)
        std::memcpy(field, text, cut);
    field[cut] = '\0';
}
} // namespace CustomContentUploads

void DravonCustomContentManager::PrepareWorkshopDwellerForUpload(DravonCustomContentWorkshopDweller& package)
{
    using namespace CustomContentUploads;
    package.m_portraitTextureBuf.Clear();
    const DravonCustomContentConfig& config = GetDravonCustomContentConfig();
    const char* name = package.m_dweller.m_portraitTextureData.m_textureName.c_str();
    const PortraitName parts = SplitPortraitName(name);
    const char* portraitsDirectory = config.m_portraitsDirectory.c_str();
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                              "PrepareWorkshopDwellerForUpload 1 [%s] [%s] [%s]", parts.folder.c_str(), name,
                              portraitsDirectory);
    // Only a picture of the portraits folder goes with the character; the
    // name's folder only tells that it is one, the file is always taken from
    // the portraits folder itself.
    const CustomContentFolders& folders = GetFolders();
    if (name[0] == '\0' || portraitsDirectory[0] == '\0' ||
        parts.folder.find(portraitsDirectory) == std::string::npos || !folders.HasPortraits() ||
        !IsSinglePathComponent(parts.file.c_str()))
        return;
    char path[kMaxPathLength];
    const int length = std::snprintf(path, sizeof(path), "%s/%s.jpg", folders.portraits, parts.file.c_str());
    if (length <= 0 || static_cast<size_t>(length) >= sizeof(path))
        return;
    FileReader reader;
    const bool opened = reader.Open(path, nullptr, nullptr, kFileFlagNone);
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                              "PrepareWorkshopDwellerForUpload 2 [%s] [%s] [%s]", folders.portraits,
                              parts.file.c_str(), path);
    if (!opened)
        return;
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "PrepareWorkshopDwellerForUpload 3");
    const u32 size = reader.GetSize();
    if (size == 0)
        return;
    if (size > kLargestWorkshopPortrait)
    {
        // No player would receive it: the workshop's portraits are at most 1 MiB.
        GameConsole::PrintWarningMessage(
            kChannelGeneral,
            "PrepareWorkshopDwellerForUpload: %s is larger than 1 MiB; the character "
            "goes without its portrait",
            path);
        return;
    }
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "PrepareWorkshopDwellerForUpload 4");
    if (!package.m_portraitTextureBuf.SetSize(static_cast<i32>(size)) ||
        !reader.Read(package.m_portraitTextureBuf.Data, size))
        package.m_portraitTextureBuf.Clear();
}

bool DravonCustomContentManager::RecreateWorkshopStagingFolder()
{
    const char* staging = GetWorkshopStagingFolder();
    if (staging[0] == '\0')
    {
        GameConsole::PrintErrorMessage(
            kChannelGeneral, "CUSTOM CONTENT:: there is no workshop staging folder; nothing is uploaded");
        return false;
    }
    FileSystem& files = FileSystem::Get();
    if (files.DirectoryExists(staging, nullptr))
        files.Delete(staging, nullptr, nullptr, true);
    if (!files.MakeDir(staging, nullptr))
    {
        const DravonCustomContentConfig& config = GetDravonCustomContentConfig();
        GameConsole::PrintErrorMessage(
            kChannelGeneral, "CUSTOM CONTENT:: Couldn't create workshop directory %s/%s",
            config.m_workshopDirectoriesExtraPath.c_str(), config.m_workshopTemporaryDirectory.c_str());
    }
    return true;
}

void DravonCustomContentManager::WriteStagedWorkshopDweller(const char* staging, const Dynarray<u8>& payload)
{
    using namespace CustomContentUploads;
    char fileName[32];
    std::snprintf(fileName, sizeof(fileName), "%s.dat", kStagedRecordName);
    const u32 size = static_cast<u32>(payload.Size());
    const CustomContentFileFrame frame = MakeCustomContentFileFrame(
        DravonCustomContentWorkshopDweller::kFileTag, kCustomContentFormatWord, payload.Data, size);
    FileWriter writer(fileName, nullptr, staging, kFileFlagNone);
    if (!writer.IsOpen())
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Unable to open %s for writing", fileName);
        return;
    }
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "Writing %s", fileName);
    if (!writer.Write(frame.header, sizeof(frame.header)) || !writer.Write(payload.Data, size) ||
        !writer.Write(frame.crc, sizeof(frame.crc)))
    {
        writer.Discard();
        return;
    }
    writer.Commit();
}

WorkshopItem* DravonCustomContentManager::StageUploadItem(i32 itemIndex, const char* what)
{
    if (!RecreateWorkshopStagingFolder())
        return nullptr;
    char stagingPath[WorkshopItem::kPathCapacity];
    if (!CustomContentUploads::StagingPathForWorkshop(GetWorkshopStagingFolder(), stagingPath,
                                                      sizeof(stagingPath)))
        return nullptr;
    WorkshopItem* item =
        itemIndex < 0 ? m_workshopHelper->CreateItem() : m_workshopHelper->GetItem(itemIndex);
    if (item == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral, "CUSTOM CONTENT:: the workshop has no item %d for %s",
                                       itemIndex, what);
        return nullptr;
    }
    std::memcpy(item->DirectoryPath, stagingPath, sizeof(item->DirectoryPath));
    return item;
}

void DravonCustomContentManager::SubmitUpload(WorkshopItem& item, i32 itemIndex, const char* title,
                                              const char* description, const NameString& tag, i32 visibility)
{
    // The texts are UTF-8: cut to the item's fields where a character ends,
    // never inside one.
    CustomContentUploads::CopyUtf8Cut(item.Title, sizeof(item.Title), title);
    CustomContentUploads::CopyUtf8Cut(item.Description, sizeof(item.Description), description);
    item.Tags.Clear();
    if (!tag.IsEmpty())
        item.Tags.Add(tag);
    item.Visibility = visibility;
    item.SubmitFlag = 0;
    if (itemIndex < 0)
        m_workshopHelper->SubmitNewItem();
    else
        m_workshopHelper->SubmitItemUpdate(itemIndex);
}

bool DravonCustomContentManager::SubmitWorkshopDweller(const char* title, const char* description,
                                                       DravonCustomContentWorkshopDweller& package,
                                                       i32 visibility, i32 itemIndex)
{
    using namespace CustomContentUploads;
    if (!m_workshopHelper || !m_workshopHelper->CanUpload(title, description, &package))
        return false;
    PrepareWorkshopDwellerForUpload(package);
    Dynarray<u8> payload;
    if (!package.WritePayload(payload) || payload.IsEmpty())
        return false;
    WorkshopItem* item = StageUploadItem(itemIndex, "a character");
    if (item == nullptr)
        return false;
    const char* staging = GetWorkshopStagingFolder();
    if (itemIndex < 0)
    {
        const DravonCustomContentConfig& config = GetDravonCustomContentConfig();
        const PortraitName parts =
            SplitPortraitName(package.m_dweller.m_portraitTextureData.m_textureName.c_str());
        char portrait[kMaxPathLength];
        const int length = std::snprintf(portrait, sizeof(portrait), "%s/%s.%s", GetFolders().portraits,
                                         parts.file.c_str(), parts.extension.c_str());
        if (package.m_portraitTextureBuf.IsEmpty())
            SetDefaultDwellerPreview(*item, config);
        else if (length <= 0 || static_cast<size_t>(length) >= sizeof(portrait) ||
                 !EnginePhysicalPath(portrait, item->PreviewPath, sizeof(item->PreviewPath)))
            item->PreviewPath[0] = '\0';
    }
    WriteStagedWorkshopDweller(staging, payload);
    SubmitUpload(*item, itemIndex, title, description, GetDravonCustomContentConfig().m_workshopDwellerTag,
                 visibility);
    return true;
}

bool DravonCustomContentManager::SubmitWorkshopMod(const char* title, const char* description,
                                                   DravonCustomContentMod& mod, i32 visibility, i32 itemIndex)
{
    using namespace CustomContentUploads;
    if (!m_workshopHelper || !m_workshopHelper->CanUpload(title, description, &mod))
        return false;
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                              "DravonCustomContentManager::UploadWorkshopMod - 1");
    const char* key = mod.m_mod.m_key.c_str();
    // The key names the mod's files in the Mods folder; anything but one
    // file-name part would reach other files (a workshop mod's key is its
    // folder: it is not uploaded again from here).
    if (!IsSinglePathComponent(key))
    {
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "CUSTOM CONTENT:: the mod [%s] is not a local mod of the Mods folder; "
                                       "nothing is uploaded",
                                       key);
        return false;
    }
    char art[kMaxPathLength];
    std::snprintf(art, sizeof(art), "%s/%s/%s/art.jpg", kUserMount, kModsFolder, key);
    bool hasArt = false;
    {
        FileReader reader;
        if (reader.Open(art, nullptr, nullptr, kFileFlagNone))
        {
            const u32 size = reader.GetSize();
            hasArt = size >= 1 && size <= kLargestModArt;
        }
    }
    if (hasArt)
        GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                                  "DravonCustomContentManager::UploadWorkshopMod - 2");
    WorkshopItem* item = StageUploadItem(itemIndex, "a mod");
    if (item == nullptr)
        return false;
    const char* staging = GetWorkshopStagingFolder();
    if (itemIndex < 0 && (!hasArt || !EnginePhysicalPath(art, item->PreviewPath, sizeof(item->PreviewPath))))
        item->PreviewPath[0] = '\0';

    FileSystem& files = FileSystem::Get();
    for (const char* fileName : kModFiles)
    {
        char source[kMaxPathLength];
        char target[kMaxPathLength];
        const int sourceLength =
            std::snprintf(source, sizeof(source), "%s/%s/%s_%s", kUserMount, kModsFolder, key, fileName);
        const int targetLength = std::snprintf(target, sizeof(target), "%s/%s", staging, fileName);
        if (sourceLength <= 0 || static_cast<size_t>(sourceLength) >= sizeof(source) || targetLength <= 0 ||
            static_cast<size_t>(targetLength) >= sizeof(target))
            continue;
        if (files.FileExists(source, nullptr, nullptr))
            files.CopyFile(source, nullptr, nullptr, target, nullptr, nullptr, false);
    }
    SubmitUpload(*item, itemIndex, title, description, GetDravonCustomContentConfig().m_workshopModTag,
                 visibility);
    return true;
}

void DravonCustomContentManager::UploadWorkshopDweller(const char* title, const char* description,
                                                       DravonCustomContentWorkshopDweller& package,
                                                       i32 visibility, i32 itemIndex)
{
    BeginSubmission();
    if (!SubmitWorkshopDweller(title, description, package, visibility, itemIndex))
        OnWorkshopItemSubmitted(false, true);
}

void DravonCustomContentManager::UploadWorkshopMod(const char* title, const char* description,
                                                   DravonCustomContentMod& mod, i32 visibility, i32 itemIndex)
{
    BeginSubmission();
    if (!SubmitWorkshopMod(title, description, mod, visibility, itemIndex))
        OnWorkshopItemSubmitted(false, true);
}
