// Feeds arbitrary bytes to the scene switch's preload of a resource list
// ("scenes/<scene>.ResList" on a scratch mount, solid mode 4): the resource
// worker reads the list and creates and loads every listed texture,
// animation, sound, shader and template with the entry's parameter and
// flags, as it would for a scene. The listed files do not exist, so each
// load is refused; nothing named by the list may crash the worker. After
// each input the worker evicts what it made, so that the pools stay small.
// A list that reads must write and read back.
//
// With VX_FUZZ_WRITE_SEED set, writes a list with an entry in every section
// there and exits: scripts/fuzz uses it as the seed corpus.
#include "SolidFileFuzz.h"

#include "core/log/GameConsole.h"
#include "resources/ResourceManager.h"
#include "resources/preload/ResourceList.h"

#include <cstdlib>

namespace
{
void Add(ResourceArray& section, const char* name, u32 parameter, u32 flags)
{
    const i32 at = section.m_resources.Size();
    if (!section.m_resources.SetSize(at + 1))
        std::exit(1);
    section.m_resources[at].m_name.Set(name);
    section.m_resources[at].m_parameter = parameter;
    section.m_resources[at].m_flags = flags;
}

void WriteSeed(const std::string& path)
{
    ResourceList list;
    Add(list.m_textures, "Walls/Brick", 0, 0x1000);
    Add(list.m_textures, "Walls/Plaster", 0, 0);
    Add(list.m_shaders, "Default", 3, 0);
    Add(list.m_templates, "templates/Shelter/Lamp", 0, 0);
    Add(list.m_templates, "Templates\\Rooms/Kitchen", 0, 0);
    Add(list.m_fonts, "SerifText", 0, 0);
    Add(list.m_sounds, "Door/Creak", 0, 0);
    Add(list.m_streamableSounds, "Music/Night", 0, 0);
    Add(list.m_animations, "Sway", 0, 0);
    Add(list.m_voices, "Hello", 0, 0);
    Add(list.m_videos, "Intro", 0, 0);
    std::exit(WriteSeedFile(path, solidfuzz::Image(list, ResourceList::kSolidMode)) ? 0 : 1);
}

// The manager's worker, started once for the process and never closed.
ResourceManager& StartedManager()
{
    static const bool s_started = ResourceManager::Get().Init(false);
    if (!s_started)
        std::abort();
    return ResourceManager::Get();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    GameConsole::SetMinimumSeverity(5);
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
        WriteSeed(seedPath);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > (1u << 16))
        return 0;
    solidfuzz::MountScratchAs("scenes");
    if (!WriteScratchFile(FuzzScratchFolder() + "/Fuzz.ResList", data, size))
        return 0;
    ResourceList list;
    if (list.SolidDeserializeFromImage(data, static_cast<u32>(size), ResourceList::kSolidMode))
        solidfuzz::CheckRewrites(list, ResourceList::kSolidMode);
    ResourceManager& manager = StartedManager();
    manager.RequestPreloadList("Fuzz", ResourceList::kExtension, "scenes");
    manager.Flush();
    manager.RequestEviction(ResourceManager::kAllTypes, 0, 0, 0);
    manager.Flush();
    return 0;
}
