#include "bindings/LuaPackages.h"
#include "bindings/packages/LuaPackageOpeners.h"

// The video package, least form: the class of gVideoEngine. The rows come
// with the video bindings.

namespace
{
const LuaClassDeclaration kClasses[] = {
    {"VideoEngine", nullptr},
};
} // namespace

void OpenVideoPackage(LuaWrapper& host)
{
    DeclareLuaClasses(host, kClasses);
}
