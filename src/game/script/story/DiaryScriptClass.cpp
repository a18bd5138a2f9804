#include "game/script/story/StoryScriptClasses.h"
#include "game/story/DravonDiary.h"
#include "script/binding/LuaBinder.h"

void RegisterDiaryClass(LuaModuleScope& module)
{
    LuaClassBinding<DravonDiary> diary(module, DravonDiary::kScriptClassName, "LuaBaseClass", nullptr);
}
