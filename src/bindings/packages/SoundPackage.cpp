#include "bindings/LuaPackages.h"
#include "bindings/packages/LuaPackageOpeners.h"

// The sound package, least form: the classes of gSoundEngine and
// gSoundEntriesContainer. The rows come with the sound bindings.

namespace
{
const LuaClassDeclaration kClasses[] = {
    {"SoundEngine", nullptr},
    {"SoundEntriesContainer", nullptr},
};
} // namespace

void OpenSoundPackage(LuaWrapper& host)
{
    DeclareLuaClasses(host, kClasses);
}
