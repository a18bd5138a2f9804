/*
 * Declares the story classes under their script bases; the visits and the heritage manager also
 * get rows from helpers that take the module. Those helpers run after the inner block has
 * destroyed the class's binding. The diary gets only its class and base here.
 */
#include "game/script/GameScriptStoryClasses.h"

#include "game/config/DravonQuestModule.h"
#include "game/script/HeritageManagerScriptRows.h"
#include "game/script/VisitsScriptRows.h"
#include "game/story/DravonDiary.h"
#include "game/story/heritage/DravonHeritageManager.h"
#include "game/story/visits/DravonVisitsSystem.h"
#include "script/binding/LuaBinder.h"

void RegisterDiaryClass(LuaModuleScope& module)
{
    LuaClassBinding<DravonDiary> diary(module, DravonDiary::kScriptClassName, "LuaBaseClass", nullptr);
}

void RegisterVisitsSystemClass(LuaModuleScope& module)
{
    {
        LuaClassBinding<DravonVisitsSystem> visits(module, DravonVisitsSystem::kRTTIClassName, "LuaBaseClass",
                                                   nullptr);
    }
    RegisterVisitsScriptRows(module);
}

void RegisterQuestModuleClasses(LuaModuleScope& module)
{
    {
        LuaClassBinding<DravonQuestModule> quest(module, DravonQuestModule::kRTTIClassName,
                                                 "RTTIPolyBaseClass", nullptr);
    }
    // The thief names the quest module as its script base, so that class is declared first and its
    // binding closed before this one opens. Swapping the two would name a base whose class is not
    // yet registered.
    LuaClassBinding<DravonQuestModuleThief> thief(module, DravonQuestModuleThief::kRTTIClassName,
                                                  DravonQuestModule::kRTTIClassName, nullptr);
}

void RegisterHeritageManagerClass(LuaModuleScope& module)
{
    {
        LuaClassBinding<DravonHeritageManager> manager(module, DravonHeritageManager::kRTTIClassName,
                                                       "RTTIPropertiesBase", nullptr);
    }
    // Runs once `manager` is gone, so the rows cannot rely on its open class table.
    RegisterHeritageManagerScriptRows(module);
}
