#include "app/game/Game.h"
#include "app/program/EngineMain.h"
#include "bindings/LuaEngineScriptHost.h"
#include "game/entities/GameEntityKinds.h"
#include "game/flow/DravonGameDelegate.h"
#include "resources/ResourceEngineHost.h"
#include "script/LuaWrapper.h"

namespace
{
void CollectScriptGarbage()
{
    g_luaWrapper.CollectGarbage(true);
}
} // namespace

// The game runs through its own delegate, which lives for the whole run and
// reads the game's configurations when the engine starts it.
int main(int argc, char** argv)
{
    LinkGameEntityKinds();
    LuaEngineScriptHost scripts(GetGame());
    ResourceEngineHost resources;
    ProgramHosts hosts;
    hosts.scripts = &scripts;
    hosts.resources = &resources;
    hosts.collectScriptGarbage = &CollectScriptGarbage;
    return RunEngineMain(argc, argv, &GetDravonGameDelegate(), "Kelderwick", hosts);
}
