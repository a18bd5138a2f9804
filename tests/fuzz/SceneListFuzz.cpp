// Feeds arbitrary bytes to the resource report's read of the scene list
// ("Common/Scenes.Config" in the solid form, on a scratch mount). The report
// hands every listed name to the scene switch; here the switch is a game's
// own request of a switch, and the name it keeps must be the listed one
// (with "!WIP" read as "!CURRENT", as the switch does). A
// list that reads must write and read back.
//
// With VX_FUZZ_WRITE_SEED set, writes a list of three scenes there and
// exits: scripts/fuzz uses it as the seed corpus.
#include "SolidFileFuzz.h"

#include "app/config/LUAConfigHelper.h"
#include "app/config/SceneNamesTable.h"
#include "app/game/Game.h"
#include "core/log/GameConsole.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// The report's scene switch without a running engine: the game only takes
// the request, and the textures in use are none.
class SwitchRequestServices final : public ConfigHelperServices
{
public:
    explicit SwitchRequestServices(Game& switcher) : game(switcher) {}
    void SwitchSceneAndUpdate(const char* sceneName) override
    {
        if (sceneName == nullptr)
            __builtin_trap();
        // The switch keeps a copy of the whole name, with its work-in-progress
        // marker renamed.
        std::string kept = sceneName;
        for (size_t at = kept.find("!WIP"); at != std::string::npos; at = kept.find("!WIP", at + 8))
            kept.replace(at, 4, "!CURRENT");
        if (game.SwitchScene(sceneName, 0) && !game.IsLastSwitchedSceneEqual(kept.c_str()))
            __builtin_trap();
        totalLength += kept.size();
        ++switches;
    }
    void LogTexturesInUse() override { ++reports; }

    Game& game;
    size_t totalLength = 0;
    u32 switches = 0;
    u32 reports = 0;
};

void WriteSeed(const std::string& path)
{
    SceneNamesTable table;
    for (const char* name : {"Shelter", "Menu", "Locations/Warehouse"})
        table.m_sceneNames.Add(NameString(name));
    std::exit(WriteSeedFile(path, solidfuzz::Image(table, 0)) ? 0 : 1);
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
    if (size > (1u << 20))
        return 0;
    solidfuzz::MountScratchAs("Common");
    if (!WriteScratchFile(FuzzScratchFolder() + "/Scenes.Config", data, size))
        return 0;
    // One game for the process: it installs itself in several places.
    static Game* s_game = new Game;
    SwitchRequestServices services(*s_game);
    LUAConfigHelper& helper = LUAConfigHelper::GetInstance();
    helper.SetServices(&services);
    helper.LogResourcesUsage();
    helper.SetServices(nullptr);
    if (services.switches != services.reports)
        __builtin_trap();

    SceneNamesTable table;
    if (table.SolidDeserializeFromImage(data, static_cast<u32>(size), 0))
        solidfuzz::CheckRewrites(table, 0);
    return 0;
}
