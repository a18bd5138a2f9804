// The mods list: reading and writing "Mods.list", the workshop's mods and
// the panels' edits. Mounting is in DravonModsManagerMount.cpp.

#include "game/content/DravonModsManager.h"

#include "core/log/GameConsole.h"
#include "filesystem/FileSystem.h"
#include "filesystem/stream/FileReader.h"
#include "filesystem/stream/FileWriter.h"
#include "game/content/BaseWorkshopHelper.h"
#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/content/ModsListFile.h"
#include "game/flow/GameSystemCallLog.h"
#include "script/sandbox/ScriptFileAccess.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace DravonModsManagerList
{
constexpr const char* kLocalsMount = "locals";
constexpr u8 kSaveSeverity = 1;

DravonModsManager g_modsManager;

// A fixed-size text field of a workshop item, which need not be terminated.
std::string FieldText(const char* field, size_t capacity)
{
    // A text that fills its field has no terminator, and then the whole capacity is taken: four
    // bytes "abcd" give "abcd", while "ab", a zero and "x" give "ab".
    const void* end = std::memchr(field, '\0', capacity);
    return std::string(field, end ? static_cast<const char*>(end) - field : capacity);
}

// Reads the whole list file into `text`; false when there is none or it
// cannot be read whole (a damaged list is logged and `unreadable` set).
bool ReadListText(std::string& text, bool& unreadable)
{
    unreadable = false;
    FileReader reader;
    if (!reader.Open(ModsList::kFileName, nullptr, "locals/Mods", kFileFlagNone))
        return false;
    // Raised as soon as the file is open and lowered only after a full read, so both failures
    // below leave it set. A missing file leaves it false, which lets SaveModsList create the first
    // list.
    unreadable = true;
    const u32 size = reader.GetSize();
    // Checked before the resize, so the file's size cannot ask for more memory than the limit.
    if (size > ModsList::kMaxFileSize)
    {
        GameConsole::PrintWarningMessage(kChannelGeneral,
                                         "[DravonModsManager] %s holds %u bytes (at most %u): not read",
                                         ModsList::kFileName, size, ModsList::kMaxFileSize);
        return false;
    }
    text.resize(size);
    // An empty file skips the read and counts as a list without mods.
    if (size > 0 && !reader.Read(text.data(), size))
    {
        GameConsole::PrintWarningMessage(kChannelGeneral, "[DravonModsManager] %s cannot be read",
                                         ModsList::kFileName);
        return false;
    }
    unreadable = false;
    return true;
}
} // namespace DravonModsManagerList

DravonModsManager& GetDravonModsManager()
{
    return DravonModsManagerList::g_modsManager;
}

// Takes itself out as localization provider first, so that no pointer to a destroyed manager
// remains there. Another provider set in the meantime is left alone.
DravonModsManager::~DravonModsManager()
{
    if (GetLocalizationModsProvider() == this)
        SetLocalizationModsProvider(nullptr);
    ClearMods();
}

// Prepares the folder, registers the manager as localization provider, loads the list and then
// mounts. Mounting waits until the whole list is read and follows its order, the order
// GetOverridingMods goes by too.
void DravonModsManager::InitMods()
{
    RecordGameSystemCall("DravonModsManager::InitMods");
    using namespace DravonModsManagerList;
    FileSystem& files = FileSystem::Get();
    // A folder that cannot be created is logged and the set-up goes on; the list then simply loads
    // as empty.
    if (!files.DirectoryExists(ModsList::kFolder, kLocalsMount) &&
        !files.MakeDir(ModsList::kFolder, kLocalsMount))
    {
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "CUSTOM CONTENT: Couldn't create mods directory %s/%s", kLocalsMount,
                                       ModsList::kFolder);
    }
    // The list and the mods' own files are the player's: no script edits
    // them.
    ProtectFromScripts("locals/Mods");
    SetLocalizationModsProvider(this);
    m_localizationMods.Clear();
    LoadModsList();
    for (i32 i = 0; i < m_mods.Size(); ++i)
        MountMod(*m_mods[i]);
}

// m_mods owns the entries; the workshop and localization lists hold the same pointers. All three
// are therefore emptied together before reading, and a failed read leaves them empty.
void DravonModsManager::LoadModsList()
{
    for (DravonModEntry* mod : m_mods)
        delete mod;
    m_mods.Clear();
    m_workshopMods.Clear();
    m_localizationMods.Clear();

    std::string text;
    if (!DravonModsManagerList::ReadListText(text, m_listUnreadable))
        return;
    size_t start = 0;
    u32 lineNumber = 0;
    while (start < text.size())
    {
        // Accepts both line endings and a last line without one. "ab\r\ncd" gives "ab" from offset
        // 0 and "cd" from offset 4, after which start is 7 and the loop ends.
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        size_t length = end - start;
        if (length > 0 && text[start + length - 1] == '\r')
            --length;
        // Counted before a line can be dropped, so the warnings name the line as it stands in the
        // file.
        ++lineNumber;
        const char* line = text.data() + start;
        start = end + 1;
        if (length > ModsList::kMaxLineLength)
        {
            GameConsole::PrintWarningMessage(
                kChannelGeneral,
                "[DravonModsManager] %s line %u holds %zu characters (at most %u): "
                "dropped",
                ModsList::kFileName, lineNumber, length, ModsList::kMaxLineLength);
            continue;
        }
        DravonModEntry* mod = new DravonModEntry();
        const ModsList::LineResult result = ModsList::ParseLine(line, static_cast<u32>(length), *mod);
        if (result == ModsList::LineResult::RefusedKey)
        {
            // The line is not terminated at its end, so the precision limits the output to the
            // text before the first "|".
            GameConsole::PrintWarningMessage(
                kChannelGeneral,
                "[DravonModsManager] %s line %u: the mod key \"%.*s\" is not one "
                "plain file name: dropped",
                ModsList::kFileName, lineNumber, static_cast<int>(std::strcspn(line, "|")), line);
        }
        // For a workshop folder listed twice the first line wins. Local mods with equal keys are
        // both kept.
        if (result != ModsList::LineResult::Mod ||
            (mod->m_fromWorkshop && FindWorkshopMod(mod->m_key.c_str()) != nullptr))
        {
            delete mod;
            continue;
        }
        m_mods.Add(mod);
        if (mod->m_fromWorkshop)
            m_workshopMods.Add(mod);
    }
}

// Replaces the whole file with the entries in their present order, so the order of m_mods is what
// the next load gets back.
void DravonModsManager::SaveModsList()
{
    char path[kMaxPathLength];
    if (!FileSystem::BuildLogicalPath(path, sizeof(path), ModsList::kFileName, nullptr, "locals/Mods"))
        return;
    // The player's list was there but could not be read: the empty or
    // partial list in memory must not take its place.
    if (m_listUnreadable)
    {
        GameConsole::PrintWarningMessage(
            kChannelGeneral, "[DravonModsManager] %s could not be read: it is not replaced", path);
        return;
    }
    GameConsole::PrintMessage(DravonModsManagerList::kSaveSeverity, kChannelEngine,
                              "Saving mods list to '%s'", path);
    FileWriter writer(path, nullptr, nullptr, kFileFlagNone);
    if (writer.IsOpen())
    {
        GameConsole::PrintMessage(DravonModsManagerList::kSaveSeverity, kChannelEngine,
                                  "File writer created. Writing...");
        for (const DravonModEntry* mod : m_mods)
        {
            // FormatLine's text is written as it is; nothing is added between the entries.
            const std::string line = ModsList::FormatLine(*mod);
            writer.Write(line.data(), static_cast<u32>(line.size()));
            GameConsole::PrintMessage(DravonModsManagerList::kSaveSeverity, kChannelEngine, "----- %s",
                                      line.c_str());
        }
        writer.Commit();
    }
    GameConsole::PrintMessage(DravonModsManagerList::kSaveSeverity, kChannelEngine,
                              "Done saving mods list (%u)", static_cast<u32>(m_mods.Size()));
}

// Searches the workshop's entries only, so a local mod whose key has the same text is never
// returned.
DravonModEntry* DravonModsManager::FindWorkshopMod(const char* folder) const
{
    for (DravonModEntry* mod : m_workshopMods)
    {
        if (mod->m_key.Equals(folder))
            return mod;
    }
    return nullptr;
}

// Finds the entry by its folder, or appends a new one behind all present mods, then fills in its
// texts, mounts it and saves the list. An item that is refused changes nothing.
void DravonModsManager::AddOrUpdateWorkshopMod(const WorkshopItem& item)
{
    const std::string folder =
        DravonModsManagerList::FieldText(item.DirectoryPath, sizeof(item.DirectoryPath));
    if (folder.empty())
    {
        GameConsole::PrintMessage(0, kChannelGeneral, "[DravonModsManager]: item->DirectoryPath == \"\"");
        return;
    }
    // The folder is the mod's key in the list: a folder the list cannot
    // hold, or one outside the workshop's items, is not taken.
    if (folder.find_first_of("|\r\n") != std::string::npos || !IsInsideWorkshopItemRoot(folder.c_str()))
    {
        GameConsole::PrintWarningMessage(
            kChannelGeneral,
            "[DravonModsManager] the workshop mod folder \"%s\" is not inside the "
            "workshop's items: refused",
            folder.c_str());
        return;
    }
    DravonModEntry* mod = FindWorkshopMod(folder.c_str());
    if (mod == nullptr)
    {
        mod = new DravonModEntry();
        m_mods.Add(mod);
        m_workshopMods.Add(mod);
    }
    mod->m_key.Set(folder.c_str());
    mod->m_fromWorkshop = true;
    mod->m_title.Set(DravonModsManagerList::FieldText(item.Title, sizeof(item.Title)).c_str());
    mod->m_description.Set(
        DravonModsManagerList::FieldText(item.Description, sizeof(item.Description)).c_str());
    mod->m_workshopFolder = mod->m_key;
    MountMod(*mod);
    SaveModsList();
}

// A null or unknown folder is ignored and the list file is not written.
void DravonModsManager::RemoveWorkshopMod(const char* folder)
{
    DravonModEntry* mod = folder != nullptr ? FindWorkshopMod(folder) : nullptr;
    if (mod == nullptr)
        return;
    // Must come before the delete, as the lists still hold this pointer.
    Unlist(mod);
    delete mod;
    SaveModsList();
}

// Only adds: an item whose folder is already listed keeps its entry, place and enabled state, and
// entries without an installed item stay. Each added item saves the list on its own.
void DravonModsManager::SyncWorkshopMods(DravonCustomContentManager& contentManager)
{
    DynarraySafe<NameString> filter;
    filter.Add(GetDravonCustomContentConfig().m_workshopModTag);
    Dynarray<WorkshopItem*> items;
    contentManager.ListInstalledWorkshopItems(filter, items);
    for (WorkshopItem* item : items)
    {
        const std::string folder =
            DravonModsManagerList::FieldText(item->DirectoryPath, sizeof(item->DirectoryPath));
        if (FindWorkshopMod(folder.c_str()) == nullptr)
            AddOrUpdateWorkshopMod(*item);
    }
}

void DravonModsManager::Unlist(DravonModEntry* mod)
{
    m_localizationMods.RemoveAll(mod);
    m_workshopMods.RemoveAll(mod);
    m_mods.RemoveAll(mod);
}

// Takes the pointer by reference so that the caller's copy becomes null with the deletion. Unlike
// RemoveWorkshopMod it does not save the list.
void DravonModsManager::RemoveMod(DravonModEntry*& mod)
{
    if (mod == nullptr)
        return;
    // The entry itself leaves every list, the workshop's too: another mod
    // of the same key stays, and no list keeps a deleted entry.
    Unlist(mod);
    delete mod;
    mod = nullptr;
}

// Swaps the first mod of that key with the one before it and returns its new index. Moving C in A,
// B, C gives A, C, B and returns 1. A result of 0 can also mean that the mod was already first or
// that the key is unknown. The list is not saved here.
i32 DravonModsManager::MoveModUp(const NameString& key)
{
    for (i32 i = 0; i < m_mods.Size(); ++i)
    {
        if (!(m_mods[i]->m_key == key))
            continue;
        if (i == 0)
            return 0;
        DravonModEntry* moved = m_mods[i];
        m_mods[i] = m_mods[i - 1];
        m_mods[i - 1] = moved;
        return i - 1;
    }
    return 0;
}

// The counterpart of MoveModUp: moving A in A, B, C gives B, A, C and returns 1. The last mod
// stays and returns its own index; an unknown key returns 0.
i32 DravonModsManager::MoveModDown(const NameString& key)
{
    for (i32 i = 0; i < m_mods.Size(); ++i)
    {
        if (!(m_mods[i]->m_key == key))
            continue;
        if (i + 1 >= m_mods.Size())
            return i;
        DravonModEntry* moved = m_mods[i];
        m_mods[i] = m_mods[i + 1];
        m_mods[i + 1] = moved;
        return i + 1;
    }
    return 0;
}

// Changes the flags and saves them; containers that are already mounted are not touched here.
void DravonModsManager::DisableAllMods()
{
    for (DravonModEntry* mod : m_mods)
        mod->m_enabled = false;
    SaveModsList();
}

// Later mods override earlier ones, so only entries behind this one are compared. For A in A, B, C
// with B disabled, only C can be added. Titles are appended to what the caller passed in.
void DravonModsManager::GetOverridingMods(const DravonModEntry& mod, DynarraySafe<NameString>& titles) const
{
    i32 index = 0;
    // The search goes by address, not by key. An entry that is not in the list leaves index at the
    // size, and the loop below then adds nothing.
    while (index < m_mods.Size() && m_mods[index] != &mod)
        ++index;
    for (i32 i = index + 1; i < m_mods.Size(); ++i)
    {
        const DravonModEntry& later = *m_mods[i];
        if (later.m_enabled && later.m_fileIndex.SharesFileWith(mod.m_fileIndex))
            titles.Add(later.m_title);
    }
}

void DravonModsManager::ClearMods()
{
    RecordGameSystemCall("DravonModsManager::ClearMods");
    // Deleted through m_mods alone, because the other two lists share these pointers and would
    // delete them twice.
    for (DravonModEntry* mod : m_mods)
        delete mod;
    m_mods.Free();
    m_localizationMods.Free();
    m_workshopMods.Free();
    m_mountedContainers.Free();
    m_extraItemFiles.Free();
    // The flag belongs to the list just dropped; left set, it would keep SaveModsList from
    // writing.
    m_listUnreadable = false;
}

void DravonModsManager::CollectLocalizationModIds(DynarraySafe<NameString>& ids) const
{
    for (const DravonModEntry* mod : m_localizationMods)
        ids.Add(mod->m_key);
}

void DravonModsManager::SetWorkshopItemRoot(const char* folder)
{
    m_workshopItemRoot.Set(folder);
}

// Compares real paths, so links and ".." are resolved before the test. realpath fails for a path
// that does not exist, and such a folder counts as outside. Until a root is set every folder is
// outside, and AddOrUpdateWorkshopMod then refuses each item.
bool DravonModsManager::IsInsideWorkshopItemRoot(const char* folder) const
{
    if (m_workshopItemRoot.IsEmpty() || folder == nullptr || folder[0] == '\0')
        return false;
    char root[PATH_MAX];
    char resolved[PATH_MAX];
    if (realpath(m_workshopItemRoot.c_str(), root) == nullptr || realpath(folder, resolved) == nullptr)
        return false;
    const size_t rootLength = std::strlen(root);
    // "/" as the root would hold every folder: a root is a folder of its own.
    if (rootLength <= 1)
        return false;
    // The "/" after the prefix is what separates siblings: with the root "/w/items", "/w/items/42"
    // is inside, "/w/items2" is not, and neither is the root itself. The prefix test comes first,
    // so the later indexes stay within the resolved text and its terminator.
    return std::strncmp(resolved, root, rootLength) == 0 && resolved[rootLength] == '/' &&
           resolved[rootLength + 1] != '\0';
}
