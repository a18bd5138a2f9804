#include "game/script/story/StoryScriptClasses.h"
#include "game/shelter/DravonLocationStateInfo.h"
#include "script/binding/LuaBinder.h"

void RegisterLocationStateInfoClass(LuaModuleScope& module)
{
    LuaClassBinding<DravonLocationStateInfo> state(module, DravonLocationStateInfo::kRTTIClassName,
                                                   "RTTIPolyBaseClass", nullptr);
}
