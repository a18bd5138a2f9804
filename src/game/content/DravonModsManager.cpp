#include "game/content/DravonModsManager.h"

#include "core/log/GameConsole.h"
#include "filesystem/FileSystem.h"
#include "filesystem/stream/FileReader.h"
#include "game/flow/GameSystemCallLog.h"

#include <cstdio>
#include <cstring>

namespace
{
DravonModsManager g_modsManager;

constexpr const char* kItemListFileName = "common.dat_items.dat";
constexpr u32 kMaxModKeyLength = 64;

bool IsAcceptableModKey(const char* key)
{
    const size_t length = key ? std::strlen(key) : 0;
    if (length == 0 || length > kMaxModKeyLength)
        return false;
    for (size_t i = 0; i < length; ++i)
    {
        const char c = key[i];
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && c != '_' && c != '-')
            return false;
    }
    return true;
}

// Splits `text` at LF (a CR before it belongs to the ending) into `lines`.
// A text ending in a line ending gives no empty last line.
void SplitItemListLines(const DravonMountedMod& mod, const char* text, u32 size, DynarraySafe<NameString>& lines)
{
    u32 start = 0;
    while (start < size)
    {
        u32 end = start;
        while (end < size && text[end] != '\n')
            ++end;
        u32 length = end - start;
        if (length > 0 && text[start + length - 1] == '\r')
            --length;
        if (length > DravonModsManager::kMaxItemListLineLength)
        {
            GameConsole::PrintWarningMessage(kChannelGeneral,
                                             "CUSTOM CONTENT: mod \"%s\" lists an item file line of %u bytes "
                                             "(at most %u): dropped",
                                             mod.m_key.c_str(), length, DravonModsManager::kMaxItemListLineLength);
        }
        else
        {
            NameString line;
            line.Set(text + start, length);
            lines.Add(line);
        }
        start = end + 1;
    }
}

// Reads the mod's "common.dat_items.dat" into its item file list; a mod
// without one lists none.
void ReadItemList(DravonMountedMod& mod)
{
    FileReader reader;
    if (!reader.OpenData(kItemListFileName, nullptr, mod.m_mountName.GetText(), kFileFlagNone))
        return;
    const u32 size = reader.GetSize();
    if (size > DravonModsManager::kMaxItemListSize)
    {
        GameConsole::PrintWarningMessage(kChannelGeneral,
                                         "CUSTOM CONTENT: mod \"%s\": %s holds %u bytes (at most %u): not read",
                                         mod.m_key.c_str(), kItemListFileName, size,
                                         DravonModsManager::kMaxItemListSize);
        return;
    }
    Dynarray<char> text;
    if (!text.SetSize(static_cast<i32>(size)) || (size > 0 && !reader.Read(text.Data, size)))
    {
        GameConsole::PrintWarningMessage(kChannelGeneral, "CUSTOM CONTENT: mod \"%s\": %s cannot be read",
                                         mod.m_key.c_str(), kItemListFileName);
        return;
    }
    SplitItemListLines(mod, text.Data, size, mod.m_itemFiles);
}
} // namespace

DravonModsManager& GetDravonModsManager()
{
    return g_modsManager;
}

void DravonModsManager::Refresh()
{
    RecordGameSystemCall("DravonModsManager::Refresh");
}

void DravonModsManager::Clear()
{
    RecordGameSystemCall("DravonModsManager::Clear");
    m_mountedMods.Free();
}

bool DravonModsManager::MountModFolder(const char* key, const char* folder)
{
    if (!IsAcceptableModKey(key))
    {
        GameConsole::PrintWarningMessage(kChannelGeneral, "CUSTOM CONTENT: refusing mod key \"%s\"",
                                         key ? key : "(null)");
        return false;
    }
    char mountName[kMaxModKeyLength + 8];
    std::snprintf(mountName, sizeof(mountName), "mod_%s", key);
    for (const DravonMountedMod& mounted : m_mountedMods)
    {
        if (mounted.m_key.Equals(key))
        {
            GameConsole::PrintWarningMessage(kChannelGeneral, "CUSTOM CONTENT: mod \"%s\" is already mounted", key);
            return false;
        }
    }
    if (!FileSystem::Get().MountDirectory(mountName, folder))
        return false;
    const i32 index = m_mountedMods.Grow(1, true);
    if (index < 0)
        return false;
    DravonMountedMod& mod = m_mountedMods[index];
    mod.m_key.Set(key);
    mod.m_mountName.Set(mountName);
    ReadItemList(mod);
    return true;
}

void DravonModsManager::InitMods() {}
void DravonModsManager::LoadModsList() {}
void DravonModsManager::SaveModsList() {}
void DravonModsManager::MountMod(DravonModEntry&) {}
void DravonModsManager::AddOrUpdateWorkshopMod(const WorkshopItem&) {}
void DravonModsManager::RemoveWorkshopMod(const char*) {}
void DravonModsManager::SyncWorkshopMods(DravonCustomContentManager&) {}
void DravonModsManager::RemoveMod(DravonModEntry*& mod)
{
    mod = nullptr;
}
i32 DravonModsManager::MoveModUp(const NameString&)
{
    return 0;
}
i32 DravonModsManager::MoveModDown(const NameString&)
{
    return 0;
}
void DravonModsManager::DisableAllMods() {}
void DravonModsManager::GetOverridingMods(const DravonModEntry&, DynarraySafe<NameString>&) const {}
void DravonModsManager::ClearMods() {}
void DravonModsManager::CollectLocalizationModIds(DynarraySafe<NameString>&) const {}
