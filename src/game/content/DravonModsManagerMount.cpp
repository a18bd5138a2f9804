// Mounting the mods: each enabled mod's containers added to the game's own
// mounts of their kind, the index of the files they hold, and the item
// files they list.

#include "game/content/DravonModsManager.h"

#include "core/log/GameConsole.h"
#include "filesystem/FileSystem.h"
#include "filesystem/container/ContainerIndex.h"
#include "filesystem/path/LogicalPath.h"
#include "filesystem/path/PhysicalPath.h"
#include "filesystem/stream/FileReader.h"
#include "game/content/ModsListFile.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace DravonModsManagerMount
{
// The file system's container kinds and the game's mounts that hold them.
constexpr u32 kKindCommon = 1;
constexpr u32 kKindSounds = 3;
constexpr u32 kKindTextures = 7;
constexpr u32 kKindLocalizations = 11;
// The same value goes to MountContainer and to the ContainerIndex in ReadModIndex, so the mount
// and the index of one container are set up alike. Change it only here, for both at once.
constexpr u32 kContainerHashMultiplier = 0x5BD1E995;
constexpr u32 kContainerExtraParts = 64;
constexpr const char* kItemListFileName = "common.dat_items.dat";

// The default case takes every kind that is not named above it, not just kKindLocalizations. A new
// kind therefore needs a case of its own, or its containers land on the "localizations" mount.
const char* MountNameOf(u32 kind)
{
    switch (kind)
    {
    case kKindCommon:
        return "common";
    case kKindSounds:
        return "sounds";
    case kKindTextures:
        return "textures";
    default:
        return "localizations";
    }
}

// Answers false for a missing path and for anything that is not a regular file, such as a
// directory, and then leaves `size` as it was. An empty file counts as present, with size 0.
bool RegularFileSize(const char* path, u64& size)
{
    struct stat info;
    if (stat(path, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    size = static_cast<u64>(info.st_size);
    return true;
}

// Where a mod's file lies: `logical` opens it through the file system,
// `physical` is the host file the containers are read from.
struct ModFile
{
    std::string logical;
    std::string physical;
};

// Only works out the names; whether the file exists is for the caller to find out. For a local mod
// with the key "abc" and the file "common.dat" the last part of the path is "abc_common.dat". A
// workshop mod has no logical name of its own, so both fields hold the physical path. `out` is
// meaningful only when the answer is true.
bool LocateModFile(const DravonModEntry& mod, const char* fileName, ModFile& out)
{
    if (mod.m_fromWorkshop)
    {
        out.physical = ToEnginePhysicalPath(std::string(mod.m_workshopFolder.c_str()) + "/" + fileName);
        out.logical = out.physical;
        return !out.physical.empty() && out.physical.size() < kMaxPathLength;
    }
    // The key becomes part of a file name, so one that is not plain is turned down before any path
    // is built from it.
    if (!ModsList::IsPlainModKey(mod.m_key.GetText()))
        return false;
    char logical[kMaxPathLength];
    const int length = std::snprintf(logical, sizeof(logical), "%s/%s/%s_%s", "locals", ModsList::kFolder,
                                     mod.m_key.c_str(), fileName);
    // snprintf returns the length the whole text needs, so a value that reaches the buffer size
    // means the path was cut short. A shortened path could name a different file, so it is
    // refused.
    if (length <= 0 || static_cast<u32>(length) >= sizeof(logical))
        return false;
    char physical[kMaxPathLength];
    if (!FileSystem::Get().GetPhysicalPath(logical, nullptr, nullptr, physical, sizeof(physical)))
        return false;
    out.logical = logical;
    out.physical = physical;
    return true;
}
} // namespace DravonModsManagerMount

// A disabled mod passes through here too: its index is still read, so that its files are known,
// but no container is mounted, its item list is skipped and m_modsInUse stays as it is.
void DravonModsManager::MountMod(DravonModEntry& mod)
{
    using namespace DravonModsManagerMount;
    if (mod.m_enabled)
        GameConsole::PrintMessage(0, kChannelGeneral,
                                  "CUSTOM CONTENT: Monting mod \"%s\":", mod.m_title.c_str());
    else
        GameConsole::PrintMessage(0, kChannelGeneral, "CUSTOM CONTENT: mod \"%s\" is disabled.\n",
                                  mod.m_title.c_str());
    if (mod.m_fromWorkshop && !IsInsideWorkshopItemRoot(mod.m_workshopFolder.c_str()))
    {
        // Kept in the list, so the player's list is not lost, but nothing
        // outside the workshop's own items is read.
        GameConsole::PrintWarningMessage(
            kChannelGeneral,
            "[DravonModsManager] the workshop mod folder \"%s\" is not inside the "
            "workshop's items: not mounted",
            mod.m_workshopFolder.c_str());
        return;
    }
    MountModContainer(mod, kKindCommon, "common.dat");
    MountModContainer(mod, kKindTextures, "textures.dat");
    mod.m_hasLocalizations = MountModContainer(mod, kKindLocalizations, "localizations.dat");
    MountModContainer(mod, kKindSounds, "sounds.dat");
    // MountMod may run again for the same mod, and the search keeps its pointer from entering the
    // list twice. The list does not own the mod.
    if (mod.m_hasLocalizations && m_localizationMods.Find(&mod) < 0)
        m_localizationMods.Add(&mod);
    ReadModItemList(mod);
    // Set for an enabled mod even when none of its containers could be mounted.
    if (mod.m_enabled)
        m_modsInUse = true;
}

// Answers true both for a fresh mount and for a container mounted by an earlier call, so that
// m_hasLocalizations stays right when the mods are read again. A disabled mod or a missing file
// gives false, yet ReadModIndex still gets its turn.
bool DravonModsManager::MountModContainer(DravonModEntry& mod, u32 kind, const char* fileName)
{
    using namespace DravonModsManagerMount;
    ModFile file;
    if (!LocateModFile(mod, fileName, file))
        return false;
    u64 size = 0;
    bool mounted = false;
    if (mod.m_enabled && RegularFileSize(file.physical.c_str(), size))
    {
        const NameString path(file.physical.c_str());
        if (m_mountedContainers.Find(path) >= 0)
        {
            mounted = true;
        }
        else if (FileSystem::Get().MountContainer(MountNameOf(kind), file.physical.c_str(), kind,
                                                  kContainerHashMultiplier, kContainerExtraParts))
        {
            // Recorded only after the mount succeeded, so a container that failed is tried again
            // on the next pass.
            m_mountedContainers.Add(path);
            mounted = true;
        }
        // Joined with the earlier value because one mod runs through here once per kind: a mod
        // with sounds but no textures still counts as mounted.
        mod.m_mounted = mod.m_mounted || mounted;
    }
    ReadModIndex(mod, kind, file.physical.c_str());
    return mounted;
}

void DravonModsManager::ReadModIndex(DravonModEntry& mod, u32 kind, const char* containerPath)
{
    using namespace DravonModsManagerMount;
    if (mod.m_indexRead)
        return;
    const size_t length = std::strlen(containerPath);
    u64 containerSize = 0;
    u64 indexSize = 0;
    // The length test comes first because three characters are cut off below; with a shorter path
    // the unsigned subtraction would wrap round to a huge number.
    if (length < 3 || !RegularFileSize(containerPath, containerSize))
        return;
    // The index lies beside its container and differs in the last three letters: "abc_common.dat"
    // gives "abc_common.idx".
    const std::string indexPath = std::string(containerPath, length - 3) + "idx";
    if (!RegularFileSize(indexPath.c_str(), indexSize))
        return;
    ContainerIndex index;
    index.SetHashMultiplier(kContainerHashMultiplier);
    if (!index.Load(indexPath.c_str(), containerSize))
        return;
    if (index.GetEntryCount() > 0)
    {
        // A set is made only when there are entries to put in it. Should GetOrAdd answer null, the
        // loop condition stops before the first insert.
        ModFileKeySet* keys = mod.m_fileIndex.GetOrAdd(kind);
        for (u32 i = 0; keys != nullptr && i < index.GetEntryCount(); ++i)
            keys->Insert(index.GetEntry(i).hash);
    }
    mod.m_indexRead = true;
}

// Reads the whole file into memory, cuts it into lines and hands each accepted line to
// AddExtraItemFile. A missing list is normal and passes without a message; a bad line costs only
// itself, not the lines after it.
void DravonModsManager::ReadModItemList(DravonModEntry& mod)
{
    using namespace DravonModsManagerMount;
    ModFile file;
    if (!mod.m_enabled || !LocateModFile(mod, kItemListFileName, file))
        return;
    FileReader reader;
    if (!reader.Open(file.logical.c_str(), nullptr, nullptr, kFileFlagNone))
        return;
    const u32 size = reader.GetSize();
    // Tested before the buffer is allocated, so the size of the file cannot force a huge
    // allocation.
    if (size > kMaxItemListSize)
    {
        GameConsole::PrintWarningMessage(
            kChannelGeneral, "CUSTOM CONTENT: mod \"%s\": %s holds %u bytes (at most %u): not read",
            mod.m_title.c_str(), kItemListFileName, size, kMaxItemListSize);
        return;
    }
    std::string text(size, '\0');
    if (size > 0 && !reader.Read(text.data(), size))
    {
        GameConsole::PrintWarningMessage(kChannelGeneral, "CUSTOM CONTENT: mod \"%s\": %s cannot be read",
                                         mod.m_title.c_str(), kItemListFileName);
        return;
    }
    size_t start = 0;
    while (start < text.size())
    {
        // The last line needs no line break: it ends with the text. For "a\r\nb" the first pass
        // finds the break at 2, drops the '\r' and keeps "a"; the second starts at 3, ends at 4
        // and keeps "b"; then start is 5 and the loop ends.
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        size_t lineLength = end - start;
        if (lineLength > 0 && text[start + lineLength - 1] == '\r')
            --lineLength;
        const std::string line = text.substr(start, lineLength);
        start = end + 1;
        if (line.empty())
            continue;
        if (line.size() > kMaxItemListLineLength)
        {
            GameConsole::PrintWarningMessage(
                kChannelGeneral,
                "CUSTOM CONTENT: mod \"%s\" lists an item file line of %zu bytes "
                "(at most %u): dropped",
                mod.m_title.c_str(), line.size(), kMaxItemListLineLength);
            continue;
        }
        // The zero byte is looked for first because c_str() readers stop at it: the path test
        // would see only the part before it.
        if (line.find('\0') != std::string::npos || !StaysInsideWhenJoined(line.c_str()))
        {
            GameConsole::PrintWarningMessage(
                kChannelGeneral,
                "CUSTOM CONTENT: mod \"%s\" lists the item file \"%s\", which is not "
                "inside \"common\": refused",
                mod.m_title.c_str(), line.c_str());
            continue;
        }
        AddExtraItemFile(line.c_str());
    }
}

// Mods are read in list order, so a file named by two mods keeps the place the first one gave it.
void DravonModsManager::AddExtraItemFile(const char* name)
{
    const NameString file(name);
    if (m_extraItemFiles.Find(file) < 0)
        m_extraItemFiles.Add(file);
}
