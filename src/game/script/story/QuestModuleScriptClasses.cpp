#include "game/config/DravonQuestModule.h"
#include "game/script/story/StoryScriptClasses.h"
#include "script/binding/LuaBinder.h"

void RegisterQuestModuleClasses(LuaModuleScope& module)
{
    {
        LuaClassBinding<DravonQuestModule> quest(module, DravonQuestModule::kRTTIClassName,
                                                 "RTTIPolyBaseClass", nullptr);
    }
    LuaClassBinding<DravonQuestModuleThief> thief(module, DravonQuestModuleThief::kRTTIClassName,
                                                  DravonQuestModule::kRTTIClassName, nullptr);
}
