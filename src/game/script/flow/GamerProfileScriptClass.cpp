#include "game/flow/profile/DravonGamerProfile.h"
#include "game/script/flow/FlowScriptClasses.h"
#include "online/GamerProfile.h"
#include "script/binding/LuaBinder.h"

namespace GamerProfileScriptClass
{
// Only the game's own profile keeps a history: another profile of the
// class prints nothing.
void PrintGameHistoryRow(VCDravonGamerProfile& self)
{
    if (auto* profile = dynamic_cast<DravonGamerProfile*>(&self))
        profile->PrintGameHistory();
}
} // namespace GamerProfileScriptClass

void RegisterGamerProfileClass(LuaModuleScope& module)
{
    using namespace GamerProfileScriptClass;
    {
        LuaClassBinding<VCDravonGamerProfile> profile(module, "VCDravonGamerProfile", "LocalGamerProfile",
                                                      nullptr);
    }
    // The game's own profile, under the same script class; scripts define
    // the profile's hooks on its class table.
    LuaClassBinding<DravonGamerProfile> profile(module, DravonGamerProfile::kScriptClassName,
                                                "LocalGamerProfile", nullptr);
    profile.Method<&PrintGameHistoryRow>("PrintGameHistory");
}
