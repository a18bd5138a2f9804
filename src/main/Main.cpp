#include "app/game/Game.h"
#include "app/program/EngineMain.h"
#include "bindings/LuaEngineScriptHost.h"
#include "bindings/LuaGameDelegate.h"
#include "game/config/SoundTableLoading.h"
#include "resources/ResourceEngineHost.h"
#include "script/LuaWrapper.h"

namespace
{
// The game's one delegate lives for the whole run.
LuaGameDelegate g_gameDelegate;

void CollectScriptGarbage()
{
    g_luaWrapper.CollectGarbage(true);
}

// Until the game configuration reads its files, the sound table is the
// game's one start-up file.
void LoadGameData()
{
    LoadSoundTable();
}
} // namespace

int main(int argc, char** argv)
{
    LuaEngineScriptHost scripts(GetGame());
    ResourceEngineHost resources;
    ProgramHosts hosts;
    hosts.scripts = &scripts;
    hosts.resources = &resources;
    hosts.collectScriptGarbage = &CollectScriptGarbage;
    hosts.loadGameData = &LoadGameData;
    return RunEngineMain(argc, argv, &g_gameDelegate, "Kelderwick", hosts);
}
