// Feeds arbitrary bytes to the binary configurations' readers, each on the
// engine's own load path and through the file system. The first byte picks
// the file: even, the user's game configuration ("config"."bin3" in the
// "project" mount, read in checked mode, then its loaded hook); odd, the
// project configuration ("Project.ConfigBin" in "common", unchecked, then
// the hidden language withdrawn and the user's start values copied). With
// bit 1 set the target first puts the right layout value and CRC into a
// checked file's header, so that mutations reach the payload reader.
// Whatever was accepted must write and read back.
//
// With VX_FUZZ_WRITE_SEED set, writes a seed of each kind to that path with
// ".game", ".repair" and ".project" appended, then exits: scripts/fuzz uses
// them as the seed corpus.
#include "FuzzScratch.h"

#include "app/config/GameConfig.h"
#include "filesystem/FileSystem.h"
#include "filesystem/checksum/Crc32.h"
#include "filesystem/checksum/LittleEndian.h"
#include "filesystem/stream/FileReader.h"
#include "reflection/RTTIClass.h"
#include "reflection/SerializationMode.h"
#include "reflection/config/ProjectConfig.h"

#include <cstdlib>
#include <string>

namespace
{
constexpr u32 kGameConfigMode = kModeChecked;
constexpr u32 kProjectConfigMode = 0;
constexpr u8 kPickProject = 1;
constexpr u8 kRepairChecks = 2;

std::string Image(RTTIPolyBaseClass& object, u32 mode, u8 selector)
{
    Dynarray<u8> image;
    if (!object.SolidSerializeToImage(image, mode))
    {
        std::exit(1);
    }
    return std::string(1, static_cast<char>(selector)) +
           std::string(reinterpret_cast<const char*>(image.Data), static_cast<size_t>(image.CurrentSize));
}

void WriteSeeds(const std::string& path)
{
    GameConfig game;
    game.m_windowWidth = 1280;
    game.m_windowHeight = 720;
    game.m_textLanguage.Set("German");
    ProjectConfig project;
    project.m_sceneVariations.Add(NameString("Winter"));
    project.m_basicFonts.Add(NameString("Serif"));
    FontReplacement replacement;
    replacement.m_language.Set("Polish");
    replacement.m_original.Set("Serif");
    replacement.m_replacement.Set("SerifExtended");
    project.m_fontReplacements.Add(replacement);
    const bool written = WriteSeedFile(path + ".game", Image(game, kGameConfigMode, 0)) &&
                         WriteSeedFile(path + ".repair", Image(game, kGameConfigMode, kRepairChecks)) &&
                         WriteSeedFile(path + ".project", Image(project, kProjectConfigMode, kPickProject));
    std::exit(written ? 0 : 1);
}

// Both mounts on the scratch folder, made once per process.
void MountScratch()
{
    static const bool s_mounted = FileSystem::Get().MountDirectory("project", FuzzScratchFolder().c_str()) &&
                                  FileSystem::Get().MountDirectory("common", FuzzScratchFolder().c_str());
    if (!s_mounted)
    {
        std::abort();
    }
}

template <class T> void CheckRewrites(T& object, u32 mode)
{
    Dynarray<u8> image;
    T copy;
    if (!object.SolidSerializeToImage(image, mode) ||
        !copy.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.CurrentSize), mode))
    {
        __builtin_trap(); // what was accepted must write and read back
    }
}

void ReadGameConfig(u8* file, size_t size, bool repair)
{
    GameConfig config;
    if (repair && size >= 12)
    {
        StoreLE32(file + 4, config.GetRTTIClass()->GetLayoutMagic());
        StoreLE32(file + 8, CRC32::Compute(CRC32::GetDefaultTable(), file + 12, size - 12));
    }
    if (!WriteScratchFile(FuzzScratchFolder() + "/config.bin3", file, size))
    {
        return;
    }
    const bool loaded = config.SolidDeserializeFromFile("config", "bin3", "project", kGameConfigMode);
    config.OnConfigLoaded();
    if (loaded)
    {
        CheckRewrites(config, kGameConfigMode);
    }
}

void ReadProjectConfig(const u8* file, size_t size)
{
    if (!WriteScratchFile(FuzzScratchFolder() + "/Project.ConfigBin", file, size))
    {
        return;
    }
    ProjectConfig project;
    project.SetDefaultShaders();
    FileReader reader("Project", "ConfigBin", "common", 0);
    const bool loaded = reader.IsOpen() && project.SolidDeserializeFromReader(reader, kProjectConfigMode);
    reader.Close();
    project.RemoveHiddenLanguage();
    if (loaded)
    {
        GameConfig config;
        project.ApplyEngineConfigCustomization(config);
        project.ChooseDefaultLanguage();
        CheckRewrites(project, kProjectConfigMode);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
    {
        WriteSeeds(seedPath);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size < 1 || size > (1u << 20))
    {
        return 0;
    }
    MountScratch();
    std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & kPickProject)
    {
        ReadProjectConfig(reinterpret_cast<const u8*>(file.data()), file.size());
    }
    else
    {
        ReadGameConfig(reinterpret_cast<u8*>(file.data()), file.size(), (data[0] & kRepairChecks) != 0);
    }
    return 0;
}
