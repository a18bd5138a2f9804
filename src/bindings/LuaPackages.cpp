/*
 * One constant table pairs package names with their openers, and one loop runs those openers
 * against a host. GetLuaPackages and registerLuaPackages both use that table, so they agree on
 * content and order.
 */
#include "bindings/LuaPackages.h"

#include "bindings/packages/LuaPackageOpeners.h"
#include "script/LuaWrapper.h"

namespace
{
const LuaPackage kPackages[] = {
    {"engine core", &OpenEngineCorePackage},
    {"entities", &OpenEntitiesPackage},
    {"sound", &OpenSoundPackage},
    {"players and network", &OpenNetworkPackage},
    {"math", &OpenMathPackage},
    {"input constants", &OpenInputConstantsPackage},
    {"cameras", &OpenCamerasPackage},
    {"character controller", &OpenCharacterControllerPackage},
    {"UI", &OpenUIPackage},
    {"UI script functions", &OpenUIScriptFunctionsPackage},
    {"online services", &OpenOnlinePackage},
    {"video", &OpenVideoPackage},
};
// Adding or removing a row stops the build until this count is changed as well.
static_assert(std::size(kPackages) == 12);
} // namespace

std::span<const LuaPackage> GetLuaPackages()
{
    return kPackages;
}

void OpenLuaPackages(LuaWrapper& host, std::span<const LuaPackage> packages)
{
    if (!host.IsOpen())
        return;
    for (const LuaPackage& package : packages)
    {
        // A row with a null opener is skipped and the rows after it still open.
        if (package.open)
            package.open(host);
    }
}

void registerLuaPackages(LuaWrapper& host)
{
    OpenLuaPackages(host, kPackages);
}
