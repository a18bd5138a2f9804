#include "bindings/LuaPackages.h"
#include "bindings/packages/LuaPackageOpeners.h"

// The entities package, least form: the entity base class (entities reach
// their own script methods under it) and the entity manager of
// gEntityManager. The rows come with the entity bindings.

namespace
{
const LuaClassDeclaration kClasses[] = {
    {"Entity", nullptr},
    {"EntityManager", nullptr},
};
} // namespace

void OpenEntitiesPackage(LuaWrapper& host)
{
    DeclareLuaClasses(host, kClasses);
}
