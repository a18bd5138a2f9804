// Fetched workshop items: the record files in an item's folder read as a
// character or a scenario package, and a character package listed as a
// custom character with its portrait written into the content folder.
// Everything in an item's folder is another player's: packages are read
// only through their checked readers, and a portrait is written only when
// it is a JPEG picture of at most 1 MiB, under the character's GUID.

#include "game/content/DravonCustomContentManager.h"

#include "core/log/GameConsole.h"
#include "filesystem/FileSystemIterator.h"
#include "filesystem/stream/FileWriter.h"
#include "game/content/CustomPortraitTextures.h"
#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonCustomContentWorkshopDweller.h"
#include "game/content/DravonCustomContentWorkshopScenario.h"
#include "game/content/WorkshopPortrait.h"
#include "resources/Resource.h"
#include "resources/ResourceManager.h"

#include <cstdio>

namespace CustomContentWorkshopItems
{
// How a received portrait is asked for: the name is the JPEG file's own path.
constexpr u32 kPortraitTextureFlags = kResourceFlagRawJpeg | kResourceFlagJpegOption;

// Calls `read` with the name of every file (not folder) of `folder`, in the
// listing's order, once `opened` was called; false when the folder cannot be
// listed.
template <class Opened, class Read> bool ForEachItemFile(const char* folder, Opened opened, Read read)
{
    FileSystemIterator listing;
    if (folder[0] == '\0' || !listing.Open(folder, "*"))
        return false;
    opened();
    for (const char* entry = listing.Next(); entry != nullptr; entry = listing.Next())
    {
        if (listing.IsDirectory())
            continue;
        // The entry's text lives only until the next listing call.
        char fileName[kMaxPathLength];
        std::snprintf(fileName, sizeof(fileName), "%s", entry);
        read(static_cast<const char*>(fileName));
    }
    return true;
}

// Writes the portrait bytes whole as `fileName` in `folder`; the bytes
// written, 0 when the file did not open. `opened` tells the two apart from
// an open file that failed.
u32 WritePortraitFile(const char* folder, const char* fileName, const Dynarray<u8>& bytes, bool& opened)
{
    FileWriter writer(fileName, nullptr, folder, kFileFlagNone);
    opened = writer.IsOpen();
    if (!opened)
        return 0;
    const u32 size = static_cast<u32>(bytes.Size());
    if (!writer.Write(bytes.Data, size))
    {
        writer.Discard();
        return 0;
    }
    return writer.Commit() ? size : 0;
}

void ClearPortraits(DravonCustomContentDweller& dweller)
{
    dweller.m_portraitTextureData.m_textureName.Clear();
    dweller.m_portraitEyesClosedTextureData.m_textureName.Clear();
}
} // namespace CustomContentWorkshopItems

void DravonCustomContentManager::LoadWorkshopDwellers()
{
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "LoadWorkshopDwellers start [%u]",
                              static_cast<u32>(m_workshopHelper ? m_workshopHelper->GetItemCount() : 0));
    // The count is asked again after every item: the helper's list may
    // change while an item is read.
    for (i32 index = 0; m_workshopHelper && index < m_workshopHelper->GetItemCount(); ++index)
    {
        DravonCustomContentWorkshopDweller package;
        if (GetCustomWorkshopDweller(index, package))
            LoadWorkshopDweller(package);
    }
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "LoadWorkshopDwellers end");
}

bool DravonCustomContentManager::GetCustomWorkshopDweller(i32 itemIndex, DravonCustomContentWorkshopDweller& target)
{
    using namespace CustomContentWorkshopItems;
    const WorkshopItem* item = GetItemContent(itemIndex);
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "GetCustomWorkshopDweller [%d] [%s]", itemIndex,
                              item != nullptr ? "NOT NULL" : "NULL");
    if (item == nullptr)
        return false;
    // The item's record may change while its files are read (a helper
    // answering from its own list): the folder is taken first.
    char folder[WorkshopItem::kPathCapacity];
    std::snprintf(folder, sizeof(folder), "%s", item->DirectoryPath);
    bool found = false;
    ForEachItemFile(folder,
                    [&]()
                    {
                        GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                                                  "GetCustomWorkshopDweller iterator inited [%s]", folder);
                    },
                    [&](const char* fileName)
                    {
                        u32 tag = 0;
                        Dynarray<u8> payload;
                        const bool read = ReadContentFile(fileName, folder, tag, payload);
                        GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "GetCustomWorkshopDweller read %s",
                                                  fileName);
                        if (!read)
                        {
                            GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                                                      "GetCustomWorkshopDweller read FAILED");
                            return;
                        }
                        GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "GetCustomWorkshopDweller read OK");
                        if (tag != DravonCustomContentWorkshopDweller::kFileTag)
                            return;
                        GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                                                  "GetCustomWorkshopDweller magic OK");
                        // A later package of the item replaces an earlier one; a
                        // malformed one (logged) leaves the target as it was.
                        if (target.ReadPayload(payload.Data, static_cast<u32>(payload.Size())))
                        {
                            target.m_workshopItemIndex = itemIndex;
                            found = true;
                        }
                    });
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "GetCustomWorkshopDweller ret %u", found ? 1u : 0u);
    return found;
}

void DravonCustomContentManager::LoadWorkshopDweller(DravonCustomContentWorkshopDweller& package)
{
    using namespace CustomContentWorkshopItems;
    DravonCustomContentDweller& dweller = package.m_dweller;
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "LoadWorkshopDweller start");
    char guid[SimpleGUID::kTextLength + 1];
    dweller.m_contentGUID.ToString(guid, sizeof(guid));
    ResourceManager& resources = ResourceManager::Get();
    const CustomContentFolders& folders = GetFolders();

    if (Resource* existing =
            resources.GetResource(kResourceTexture, dweller.m_portraitTextureData.m_textureName.c_str(), 0, false, 0))
    {
        // A picture the game already shows (a built-in portrait): the name stays.
        HoldCustomPortraitTexture(existing);
    }
    else if (!package.m_portraitTextureBuf.IsEmpty())
    {
        GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "LoadWorkshopDweller 1");
        const char* refusal = WorkshopPortraitRefusal(package.m_portraitTextureBuf);
        if (refusal == nullptr && !folders.HasContent())
            refusal = "there is no content folder";
        char fullName[kMaxPathLength];
        const int length = std::snprintf(fullName, sizeof(fullName), "%s/%s", folders.content, guid);
        if (refusal == nullptr && (length <= 0 || static_cast<size_t>(length) >= sizeof(fullName)))
            refusal = "its path is too long";
        u32 written = 0;
        if (refusal == nullptr)
        {
            GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "LoadWorkshopDweller 2 [%s/%s]",
                                      GetDravonCustomContentConfig().m_contentDirectory.c_str(), guid);
            bool opened = false;
            written = WritePortraitFile(folders.content, guid, package.m_portraitTextureBuf, opened);
            if (opened)
                GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "LoadWorkshopDweller 3 [%u]", written);
            if (written != static_cast<u32>(package.m_portraitTextureBuf.Size()))
                refusal = "it could not be written";
        }
        if (refusal != nullptr)
        {
            GameConsole::PrintWarningMessage(kChannelGeneral,
                                             "LoadWorkshopDweller: the portrait of [%s] is not used: %s", guid,
                                             refusal);
            ClearPortraits(dweller);
        }
        else
        {
            GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "LoadWorkshopDweller 4 [%s]", fullName);
            if (Resource* texture =
                    resources.GetResource(kResourceTexture, fullName, 0, true, kPortraitTextureFlags))
            {
                HoldCustomPortraitTexture(texture);
                texture->Load(true);
            }
            dweller.m_portraitTextureData.m_textureName.Set(fullName);
        }
    }

    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "LoadWorkshopDweller 5 [%u] [%s]",
                              static_cast<u32>(m_dwellers.Size()), guid);
    if (FindDwellerIndexByGuid(dweller.m_contentGUID) < 0)
    {
        dweller.m_fromWorkshop = true;
        dweller.m_workshopItemIndex = package.m_workshopItemIndex;
        // The package's portrait names are another player's: only those that
        // point where the game's portraits may lie are kept.
        KeepAllowedCustomPortraits(dweller, folders, GetDravonCustomContentConfig());
        if (m_dwellers.Add(dweller) >= 0)
            GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "LoadWorkshopDweller 6");
    }
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "LoadWorkshopDweller end");
}

bool DravonCustomContentManager::GetCustomWorkshopScenario(i32 itemIndex, DravonCustomContentWorkshopScenario& target)
{
    using namespace CustomContentWorkshopItems;
    const WorkshopItem* item = GetItemContent(itemIndex);
    if (item == nullptr || item->State != WorkshopItem::kStateInstalled)
        return false;
    char folder[WorkshopItem::kPathCapacity];
    std::snprintf(folder, sizeof(folder), "%s", item->DirectoryPath);
    bool found = false;
    ForEachItemFile(folder, []() {},
                    [&](const char* fileName)
                    {
                        u32 tag = 0;
                        Dynarray<u8> payload;
                        if (ReadContentFile(fileName, folder, tag, payload) &&
                            tag == DravonCustomContentWorkshopScenario::kFileTag &&
                            target.ReadPayload(payload.Data, static_cast<u32>(payload.Size())))
                            found = true;
                    });
    return found;
}
