// The mods build: a folder of mod sources into the files a player's "Mods"
// folder holds (DataBuild.h, BuildMods).
#include "ContainerPacker.h"
#include "DataBuild.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace databuild
{
namespace ModsBuild
{
// In the order the mods manager mounts them.
constexpr const char* kContainerFolders[] = {"common", "textures", "localizations", "sounds"};
// Also serves as a name suffix: BuildMod puts the key and "_" before it, so a mod "LanternRow"
// gets "LanternRow_common.dat_items.dat".
constexpr const char* kItemListName = "common.dat_items.dat";
constexpr const char* kModsListName = "Mods.list";

// A key becomes a field of "Mods.list" and the prefix of the mod's file
// names: no field separator, no control character, nothing hidden.
bool IsModKey(const std::string& key)
{
    // BuildMods skips folders with a leading dot before it asks, so from there this test does not
    // fire; it keeps the rule whole for other callers.
    if (key.empty() || key[0] == '.')
        return false;
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there,
    // compare below 0x20 and be refused as a control character.
    return std::none_of(key.begin(), key.end(),
                        [](char c) { return c == '|' || static_cast<unsigned char>(c) < 0x20; });
}

bool CopyHostFile(const fs::path& from, const fs::path& to, std::string& error)
{
    std::error_code code;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, code);
    if (code)
    {
        error = "cannot copy " + from.string() + " to " + to.string() + ": " + code.message();
        return false;
    }
    return true;
}

// Each container folder is optional and a missing one yields no file. The packer is made anew per
// folder, so one container's entries cannot reach the next. With the key "LanternRow", "textures"
// becomes "LanternRow_textures.dat".
bool BuildMod(const fs::path& mod, const fs::path& output, std::string& error)
{
    const std::string key = mod.filename().string();
    std::error_code code;
    for (const char* folder : kContainerFolders)
    {
        if (!fs::is_directory(mod / folder, code))
            continue;
        ContainerPacker packer;
        if (!PackModFolder((mod / folder).string(), packer, error))
            return false;
        if (!packer.Write((output / (key + "_" + folder + ".dat")).string()))
        {
            error = packer.LastError();
            return false;
        }
    }
    if (fs::is_regular_file(mod / kItemListName, code))
        return CopyHostFile(mod / kItemListName, output / (key + "_" + kItemListName), error);
    return true;
}
} // namespace ModsBuild

bool BuildMods(const std::string& sourceFolder, const std::string& outputFolder, std::string& error)
{
    std::error_code code;
    if (!fs::is_directory(sourceFolder, code))
    {
        error = "no mods folder " + sourceFolder;
        return false;
    }
    // The code is not read here, because the folder test that follows covers a failed creation as
    // well as a path taken by a plain file.
    fs::create_directories(outputFolder, code);
    if (!fs::is_directory(outputFolder, code))
    {
        error = "cannot create " + outputFolder;
        return false;
    }
    std::vector<fs::path> mods;
    for (auto it = fs::directory_iterator(sourceFolder, code); !code && it != fs::directory_iterator();
         it.increment(code))
    {
        const std::string name = it->path().filename().string();
        if (!name.empty() && name[0] != '.' && it->is_directory(code))
            mods.push_back(it->path());
    }
    if (code)
    {
        error = "cannot list " + sourceFolder + ": " + code.message();
        return false;
    }
    // A directory iterator promises no order; sorting makes the build order, and so the first
    // error reported, the same on each run.
    std::sort(mods.begin(), mods.end());
    const fs::path output = fs::absolute(outputFolder);
    for (const fs::path& mod : mods)
    {
        if (!ModsBuild::IsModKey(mod.filename().string()))
        {
            error = mod.string() +
                    ": a mod's folder name is its key, which may hold no \"|\" or control character";
            return false;
        }
        if (!ModsBuild::BuildMod(mod, output, error))
            return false;
    }
    // The list is optional and copied last, so a mod that fails to build ends the run before the
    // list is written.
    const fs::path list = fs::path(sourceFolder) / ModsBuild::kModsListName;
    if (fs::is_regular_file(list, code))
        return ModsBuild::CopyHostFile(list, output / ModsBuild::kModsListName, error);
    return true;
}
} // namespace databuild
