#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/script/story/StoryScriptClasses.h"
#include "script/binding/LuaBinder.h"

void RegisterEmotionalInfluenceConfigClass(LuaModuleScope& module)
{
    LuaClassBinding<DravonEmotionalInfluenceConfig> config(
        module, DravonEmotionalInfluenceConfig::kRTTIClassName, "LuaBaseClass", nullptr);
}
