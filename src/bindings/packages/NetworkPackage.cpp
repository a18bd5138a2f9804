#include "bindings/LuaPackages.h"
#include "bindings/packages/LuaPackageOpeners.h"

// The players and network package, least form: the players that the game
// delegate hands to scripts, and the multiplayer engine. The rows, the
// "Network" module and the constants come with the multiplayer bindings.

namespace
{
const LuaClassDeclaration kClasses[] = {
    {"Player", nullptr},
    {"MultiplayerEngine", nullptr},
};
} // namespace

void OpenNetworkPackage(LuaWrapper& host)
{
    DeclareLuaClasses(host, kClasses);
}
