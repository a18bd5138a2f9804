// Feeds arbitrary bytes to the mods list readers; see ModsListFuzzModes.h.
// A scratch folder is mounted as the user folder "locals"; each input is
// written there as the file of its mode and read by the mods manager.
//   0: "Mods.list" is read, saved, read and saved again: the second save
//      must give the bytes of the first (what is written reads back as the
//      same list), every mod has a key, no workshop key twice.
//   1: a listed local mod's "common.dat_items.dat": every extra item file
//      taken must be a name inside "common", each once.
//
// With VX_FUZZ_WRITE_SEED set, writes seeds made here (a list of every
// field count with a line break in a description, CR LF endings, refused
// keys and two workshop lines of one key; an item list with good and
// refused lines) to that path, then exits.
#include "FuzzScratch.h"
#include "ModsListFuzzModes.h"

#include "filesystem/FileSystem.h"
#include "game/content/DravonModsManager.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace ModsListFuzz
{
constexpr size_t kMaxInput = 1u << 20;

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

const std::string& ModsFolder()
{
    static const std::string s_folder = FuzzScratchFolder() + "/Mods";
    return s_folder;
}

void MountScratch()
{
    static const bool s_mounted = []
    {
        std::filesystem::create_directories(ModsFolder());
        return FileSystem::Get().MountDirectory("locals", FuzzScratchFolder().c_str());
    }();
    Check(s_mounted);
}

std::string ReadHostFile(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return std::string();
    std::string bytes;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        bytes.append(buffer, got);
    std::fclose(file);
    return bytes;
}

bool StaysInsideCommon(const char* name)
{
    if (name[0] == '\0' || name[0] == '/' || name[0] == '\\' || std::strchr(name, ':') != nullptr)
        return false;
    std::string path(name);
    for (char& c : path)
    {
        if (c == '\\')
            c = '/';
    }
    size_t start = 0;
    while (true)
    {
        const size_t end = path.find('/', start);
        const std::string part =
            path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part.empty() || part == "..")
            return false;
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
}

void WriteSeeds(const std::string& path)
{
    const std::string list = "Two|Two fields\r\n"
                             "Three|T|Some words\n"
                             "Five|T|one\atwo|enabled|local\n"
                             "Gap||Words|enabled\n"
                             "../Up|T|D|enabled|local\n"
                             ".hidden|T|D\n"
                             "/w/one|First|D|enabled|workshop\n"
                             "/w/one|Second|D|enabled|workshop\n"
                             "Lonely\n";
    const std::string items = "items/water.item\r\nsub\\rope.item\n\n../up.item\nC:drive.item\n/abs.item\n"
                              "items/water.item\nlast";
    const bool written = WriteSeedFile(path + ".list", std::string(1, '\0') + list) &&
                         WriteSeedFile(path + ".items", std::string(1, '\1') + items);
    std::exit(written ? 0 : 1);
}
} // namespace ModsListFuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
        ModsListFuzz::WriteSeeds(seedPath);
    return 0;
}

void FuzzModsListFile(const uint8_t* data, size_t size)
{
    using namespace ModsListFuzz;
    if (size > kMaxInput)
        return;
    MountScratch();
    const std::string list = ModsFolder() + "/Mods.list";
    if (!WriteScratchFile(list, data, size))
        return;
    DravonModsManager& mods = GetDravonModsManager();
    mods.LoadModsList();
    const i32 count = mods.GetMods().Size();
    for (i32 i = 0; i < count; ++i)
    {
        const DravonModEntry& mod = *mods.GetMods()[i];
        Check(!mod.m_key.IsEmpty());
        for (i32 j = 0; j < i; ++j)
            Check(!mod.m_fromWorkshop || !mods.GetMods()[j]->m_fromWorkshop ||
                  !(mods.GetMods()[j]->m_key == mod.m_key));
    }
    mods.SaveModsList();
    const std::string first = ReadHostFile(list);
    mods.LoadModsList();
    Check(mods.GetMods().Size() == count);
    mods.SaveModsList();
    Check(ReadHostFile(list) == first);
    mods.ClearMods();
}

void FuzzModItemListFile(const uint8_t* data, size_t size)
{
    using namespace ModsListFuzz;
    if (size > kMaxInput)
        return;
    MountScratch();
    // Mode 0 rewrites the list, so it is written for every input.
    const char line[] = "Fuzz|Fuzz|Items|enabled|local\n";
    if (!WriteScratchFile(ModsFolder() + "/Mods.list", line, sizeof(line) - 1) ||
        !WriteScratchFile(ModsFolder() + "/Fuzz_common.dat_items.dat", data, size))
        return;
    DravonModsManager& mods = GetDravonModsManager();
    mods.LoadModsList();
    Check(mods.GetMods().Size() == 1);
    mods.MountMod(*mods.GetMods()[0]);
    const DynarraySafe<NameString>& files = mods.GetExtraItemFiles();
    for (i32 i = 0; i < files.Size(); ++i)
    {
        Check(StaysInsideCommon(files[i].c_str()));
        for (i32 j = 0; j < i; ++j)
            Check(!(files[j] == files[i]));
    }
    mods.ClearMods();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    switch (data[0] % 3)
    {
    case 0:
        FuzzModsListFile(data + 1, size - 1);
        break;
    case 1:
        FuzzModItemListFile(data + 1, size - 1);
        break;
    default:
        FuzzWorkshopItemText(data + 1, size - 1);
        break;
    }
    return 0;
}
