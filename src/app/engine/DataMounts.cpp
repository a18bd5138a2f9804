/*
 * Works out the base folder for the game data and mounts the parts selected by a bit mask, either
 * as container files or as plain folders. A failed mount does not stop the others: its path is
 * added to a list on the engine and the overall result becomes false. The base folder is kept on
 * the engine as well, and DataMountHostPath later rebuilds from it the path of one part in the
 * host's form. It therefore needs MountInternalFileSystem to have run first.
 */
#include "app/engine/VornexEngine.h"

#include "core/log/GameConsole.h"
#include "filesystem/FileSystem.h"
#include "filesystem/PlatformStartup.h"
#include "reflection/config/EngineConfig.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr u32 kContainerHashMultiplier = 0x5BD1E995;
constexpr u32 kContainerExtraParts = 8;
// Bits no mount may use: the texture formats of other platforms.
constexpr u32 kNeverMounted = kMountTexturesPvr | kMountTexturesAti | kMountTexturesS3;

// One row per mask bit; a null name means the part has no such form, so code that uses a name must
// either test it or avoid that row.
struct DataMount
{
    const char* mountName;
    const char* containerName; // null: never a container
    const char* folderName;    // null: never a folder
};

// Indexed by mask bit. A container's reader slot is the row that names it,
// so the textures ("textures-s3") read through slot 10.
constexpr DataMount kDataMounts[] = {
    {"animations", "animations", "animations"},
    {"common", "common", "common"},
    {"scenes", "scenes", "scenes"},
    {"sounds", "sounds", "sounds"},
    {"templates", "templates", "templates"},
    {"voices", "voices", "voices"},
    {"videos", "videos", "videos"},
    {"textures", "textures-s3", "textures"},
    {"textures-pvr", nullptr, nullptr},
    {"textures-ati", nullptr, nullptr},
    {"textures-s3", nullptr, nullptr},
    {"localizations", "localizations", "localizations"},
};
constexpr u32 kDataMountCount = sizeof(kDataMounts) / sizeof(kDataMounts[0]);
constexpr u32 kTexturesContainerSlot = 10;
// Containers go in this order: the localisations before the videos.
constexpr u32 kContainerOrder[] = {0, 1, 2, 3, 4, 5, 11, 6, 7};

// Folds "." and ".." components and doubled separators of a physical path
// ("//abs/path" or "C:/path"), keeping "/" as the separator. A ".." at the
// root stays at the root.
std::string CanonicalisePhysicalPath(std::string path)
{
    for (char& c : path)
    {
        if (c == '\\')
            c = '/';
    }
    std::string prefix;
    size_t start = 0;
    // The prefix is taken off before splitting, because the loop drops empty parts and would lose
    // the double slash. "//a/b/../c" leaves the parts a and c and gives "//a/c". A path with a
    // single leading slash has no prefix here and comes back without that slash.
    if (path.rfind("//", 0) == 0)
    {
        prefix = "//";
        start = 2;
    }
    else if (path.size() >= 2 && path[1] == ':')
    {
        prefix = path.substr(0, 2) + "/";
        start = 2;
    }
    std::vector<std::string> parts;
    // The start may equal the size, as after a trailing slash; that yields one empty part, which
    // is dropped, and the next step ends the loop.
    while (start <= path.size())
    {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part == "..")
        {
            if (!parts.empty())
                parts.pop_back();
        }
        else if (!part.empty() && part != ".")
        {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string result = prefix;
    for (size_t i = 0; i < parts.size(); ++i)
    {
        if (i > 0)
            result += '/';
        result += parts[i];
    }
    return result;
}

// The folder the data mounts hang from, as a physical path.
std::string DataBaseFolder(const EngineConfig& config)
{
    const std::string programDir = GetProgramDir();
    const char* repository = config.m_repositoryPath;
    if (repository != nullptr && repository[0] != '\0')
    {
        // An absolute path is taken as it is, in the engine's physical form.
        if (IsPhysicalPath(repository))
            return repository;
        // The physical form is tested before this, since "//data" also begins with a slash. A host
        // path "/data" becomes "//data".
        if (repository[0] == '/')
            return std::string("/") + repository;
        return CanonicalisePhysicalPath(programDir + "/" + repository);
    }
    // Without a repository path, a build that is not standalone uses the parent of the program
    // folder: "//opt/game/bin" gives "//opt/game".
    if (!config.IsStandaloneBuild())
        return CanonicalisePhysicalPath(programDir + "/..");
    return programDir;
}

// A physical path as the player reads it: "." and ".." folded, and
// "//home/..." (the engine's form) as the host writes it.
std::string HostPath(const std::string& physical)
{
    // A path with one leading slash gets a second one so that folding keeps it absolute; the
    // return then removes one again. Both "/opt/./data" and "//opt/data" end as "/opt/data", while
    // "C:/data" keeps its form.
    const bool hostAbsolute = physical.size() > 1 && physical[0] == '/' && physical[1] != '/';
    const std::string path = CanonicalisePhysicalPath(hostAbsolute ? "/" + physical : physical);
    return path.rfind("//", 0) == 0 ? path.substr(1) : path;
}

void NoteUnmounted(std::string& unmounted, const char* path)
{
    if (!unmounted.empty())
        unmounted += ", ";
    unmounted += HostPath(path);
}

bool MountContainers(const std::string& base, u32 mask, std::string& unmounted)
{
    bool ok = true;
    for (u32 bit : kContainerOrder)
    {
        if ((mask & (1u << bit)) == 0)
            continue;
        // No null test is needed for the container name: the order list leaves out rows 8, 9 and
        // 10, which have none. A row added to that list must name a container.
        const DataMount& mount = kDataMounts[bit];
        char path[kMaxPathLength];
        std::snprintf(path, sizeof(path), "%s/%s.dat", base.c_str(), mount.containerName);
        // Row 7 mounts "textures-s3.dat" under the name "textures" in slot 10; every other row
        // uses its own bit as the slot.
        const u32 slot = bit == 7 ? kTexturesContainerSlot : bit;
        if (!FileSystem::Get().MountContainer(mount.mountName, path, slot, kContainerHashMultiplier,
                                              kContainerExtraParts))
        {
            ok = false;
            NoteUnmounted(unmounted, path);
        }
    }
    return ok;
}

bool MountFolders(const std::string& base, u32 mask, bool standalone, std::string& unmounted)
{
    bool ok = true;
    // Outside a standalone build the common bit also mounts the base folder itself, ahead of the
    // folders below it.
    if (!standalone && (mask & kMountCommon) != 0 &&
        !FileSystem::Get().MountDirectory("MainDataDir", base.c_str()))
    {
        ok = false;
        NoteUnmounted(unmounted, base.c_str());
    }
    for (u32 bit = 0; bit < kDataMountCount; ++bit)
    {
        const DataMount& mount = kDataMounts[bit];
        if ((mask & (1u << bit)) == 0 || mount.folderName == nullptr)
            continue;
        char path[kMaxPathLength];
        std::snprintf(path, sizeof(path), "%s/%s", base.c_str(), mount.folderName);
        if (!FileSystem::Get().MountDirectory(mount.mountName, path))
        {
            ok = false;
            NoteUnmounted(unmounted, path);
        }
    }
    return ok;
}
} // namespace

bool MountInternalFileSystem(VornexEngine& engine, i32 mask)
{
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "Mounting internal file system: 0x%X",
                              static_cast<u32>(mask));
    EngineConfig* config = engine.m_config;
    if (config == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "MountInternalFileSystem - no engine configuration");
        return false;
    }
    // The excluded bits are removed here, before the choice between containers and folders, so
    // neither path sees them.
    const u32 selected = static_cast<u32>(mask) & ~kNeverMounted;
    const std::string base = DataBaseFolder(*config);

    // NoteUnmounted only appends, so the list is emptied to hold the failures of this call alone.
    engine.m_unmountedData.clear();
    const bool ok = config->UsesContainerFiles()
                        ? MountContainers(base, selected, engine.m_unmountedData)
                        : MountFolders(base, selected, config->IsStandaloneBuild(), engine.m_unmountedData);

    // Stored even when some mounts failed, so that paths can still be reported for the missing
    // parts.
    std::snprintf(engine.m_dataFolder, sizeof(engine.m_dataFolder), "%s", base.c_str());
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "Mounted (ok:%d)", ok ? 1 : 0);
    return ok;
}

std::string DataMountHostPath(const VornexEngine& engine, u32 mountBit)
{
    u32 bit = 0;
    // The bound is tested before the shift and the table access. A value with no bit or several
    // bits set matches no row and falls back to the base folder.
    while (bit < kDataMountCount && (1u << bit) != mountBit)
        ++bit;
    if (bit == kDataMountCount || engine.m_config == nullptr)
        return HostPath(engine.m_dataFolder);
    const std::string base = engine.m_dataFolder;
    const bool containers = engine.m_config->UsesContainerFiles();
    // With base "//opt/game" and bit 0x80, containers give "/opt/game/textures-s3.dat" and folders
    // give "/opt/game/textures". Rows without a name answer with the base folder.
    const char* name = containers ? kDataMounts[bit].containerName : kDataMounts[bit].folderName;
    if (name == nullptr)
        return HostPath(base);
    return HostPath(base + "/" + name + (containers ? ".dat" : ""));
}
