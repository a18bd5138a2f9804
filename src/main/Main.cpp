#include "app/game/Game.h"
#include "app/program/EngineMain.h"
#include "bindings/LuaEngineScriptHost.h"
#include "bindings/LuaGameDelegate.h"
#include "game/config/DravonConfigRegistry.h"
#include "resources/ResourceEngineHost.h"
#include "script/LuaWrapper.h"

namespace
{
// The game's one delegate lives for the whole run.
LuaGameDelegate g_gameDelegate;
DravonConfigRegistry g_configRegistry;

void CollectScriptGarbage()
{
    g_luaWrapper.CollectGarbage(true);
}

// The game's configurations and its sound table, read at start until the
// game's own delegate reads them.
void LoadGameData()
{
    g_configRegistry.LoadConfigurations(false);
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
