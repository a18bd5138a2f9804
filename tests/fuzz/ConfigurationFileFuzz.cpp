// Feeds arbitrary bytes to the game's configuration loading: the first byte
// picks one of the 29 configurations, the rest is written as its file in a
// scratch "common" mount. The configuration loads it, is reset and loads it
// again; a refused file must leave the configuration as it was.
//
// With VX_FUZZ_WRITE_SEED set, writes each configuration's file with its
// defaults (after its selector byte) to that path with "." and the file's
// name appended, then exits: scripts/fuzz uses them as the seed corpus. When
// VX_FUZZ_CONFIGURATION_SAMPLES names a folder of XML sources (the
// project's data/common), each configuration that has a source there
// ("<file name>.bin.xml") also gets a seed of that source's file, with
// ".sample" appended.
#include "FuzzScratch.h"

#include "core/containers/Dynarray.h"
#include "filesystem/FileSystem.h"
#include "game/config/DravonConfigBase.h"
#include "game/config/DravonConfigRegistry.h"
#include "reflection/xml/XMLObjectText.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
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
    bool written = true;
    for (u32 index = 0; index < kConfigurationCount; ++index)
    {
        const std::string suffix = std::string(".") + GetConfigurationTable()[index]->GetFileName();
        written = written && WriteSeedFile(path + suffix, SeedFile(static_cast<u8>(index)));
    }
    if (const char* samples = std::getenv("VX_FUZZ_CONFIGURATION_SAMPLES"))
    {
        // In table order, as the game reads them: a sample may lean on the
        // ones before it (the items take in the heritage items).
        for (u32 index = 0; index < kConfigurationCount; ++index)
        {
            DravonConfigBase& config = *GetConfigurationTable()[index];
            const std::string source = std::string(samples) + "/" + config.GetFileName() + ".bin.xml";
            std::ifstream in(source, std::ios::binary);
            if (!in)
            {
                continue;
            }
            std::ostringstream text;
            text << in.rdbuf();
            const std::string suffix = std::string(".") + config.GetFileName() + ".sample";
            written = written && XMLDeserializeFromText(config, text.str().c_str(), source.c_str()) &&
                      WriteSeedFile(path + suffix, SeedFile(static_cast<u8>(index)));
        }
    }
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
