// Feeds arbitrary bytes to the game's configuration loading: the first byte
// picks one of the 29 configurations, the rest is written as its file in a
// scratch "common" mount. The configuration loads it, is reset and loads it
// again; a refused file must leave the configuration as it was.
//
// With VX_FUZZ_WRITE_SEED set, writes the main parameters', the graphics,
// heritage, sickness-and-heat and trigger configurations' files with their
// defaults (each after its selector byte) to that path with ".main",
// ".graphics", ".heritage", ".sickandheat" and ".trigger" appended, then
// exits: scripts/fuzz uses them as the seed corpus.
#include "FuzzScratch.h"

#include "core/containers/Dynarray.h"
#include "filesystem/FileSystem.h"
#include "game/config/DravonConfigBase.h"
#include "game/config/DravonConfigRegistry.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
constexpr u8 kMainParamsIndex = 0;
constexpr u8 kGraphicsIndex = 19;
constexpr u8 kHeritageIndex = 6;
constexpr u8 kSickAndHeatIndex = 13;
constexpr u8 kTriggerIndex = 17;

std::string SeedFile(u8 index)
{
    Dynarray<u8> image;
    if (!GetConfigurationTable()[index]->SolidSerializeToImage(image, 0))
    {
        std::exit(1);
    }
    std::string file(1, static_cast<char>(index));
    file.append(reinterpret_cast<const char*>(image.Data), static_cast<size_t>(image.CurrentSize));
    return file;
}

void WriteSeeds(const std::string& path)
{
    const bool written = WriteSeedFile(path + ".main", SeedFile(kMainParamsIndex)) &&
                         WriteSeedFile(path + ".graphics", SeedFile(kGraphicsIndex)) &&
                         WriteSeedFile(path + ".heritage", SeedFile(kHeritageIndex)) &&
                         WriteSeedFile(path + ".sickandheat", SeedFile(kSickAndHeatIndex)) &&
                         WriteSeedFile(path + ".trigger", SeedFile(kTriggerIndex));
    std::exit(written ? 0 : 1);
}

void MountScratch()
{
    static const bool s_mounted =
        FileSystem::Get().MountDirectory(DravonConfigBase::kMount, FuzzScratchFolder().c_str());
    if (!s_mounted)
    {
        std::abort();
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
    DravonConfigBase* config = GetConfigurationTable()[data[0] % kConfigurationCount];
    const std::string path = FuzzScratchFolder() + "/" + config->GetFileName() + "." + DravonConfigBase::kExtension;
    if (!WriteScratchFile(path, data + 1, size - 1))
    {
        return 0;
    }
    Dynarray<u8> before;
    Dynarray<u8> after;
    if (!config->SolidSerializeToImage(before, 0))
    {
        return 0;
    }
    if (!config->Load())
    {
        if (!config->SolidSerializeToImage(after, 0) || after.CurrentSize != before.CurrentSize ||
            std::memcmp(after.Data, before.Data, static_cast<size_t>(before.CurrentSize)) != 0)
        {
            __builtin_trap(); // a refused file changed the configuration
        }
    }
    config->Reset();
    config->Load();
    config->Reset();
    return 0;
}
