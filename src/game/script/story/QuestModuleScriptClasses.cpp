/*
 * Exposes the quest module classes to Lua. The rows are free functions that take the module as
 * `self` and forward to its method of the same name without adding logic, so behaviour lives in
 * the module and this code only decides what scripts can reach. RegisterQuestModuleClasses binds
 * the base class first, then the thief module on top of it, and attaches the rows to the latter.
 */
#include "game/config/DravonQuestModule.h"
#include "game/script/story/StoryScriptClasses.h"
#include "script/binding/LuaBinder.h"

// The base module has no rows: scripts reach the module they added through
// its location state, which hands it out under its own class.
namespace QuestModuleScriptClasses
{
void RegisterItemNamesListRow(DravonQuestModuleThief& self, const char* list)
{
    // The list arrives as one string and goes on unsplit, so its format is whatever the module's
    // own method accepts.
    self.RegisterItemNamesList(list);
}

void RegisterItemTagsListRow(DravonQuestModuleThief& self, const char* list)
{
    self.RegisterItemTagsList(list);
}

void CalculateInitialItemsValueRow(DravonQuestModuleThief& self)
{
    self.CalculateInitialItemsValue();
}

void SetUseOnlyPrivateContainersRow(DravonQuestModuleThief& self, bool only)
{
    self.SetUseOnlyPrivateContainers(only);
}

void SetTheftPercentageThresholdRow(DravonQuestModuleThief& self, float threshold)
{
    self.SetTheftPercentageThreshold(threshold);
}

float GetStolenItemsValuePercentageRow(DravonQuestModuleThief& self)
{
    return self.GetStolenItemsValuePercentage();
}

bool IsTheftThresholdCrossedRow(DravonQuestModuleThief& self)
{
    return self.IsTheftThresholdCrossed();
}

void CheckAndLogTheftsRow(DravonQuestModuleThief& self)
{
    self.CheckAndLogThefts();
}
} // namespace QuestModuleScriptClasses

void RegisterQuestModuleClasses(LuaModuleScope& module)
{
    using namespace QuestModuleScriptClasses;
    {
        // The inner scope ends this binding before the derived class, which names this one as its
        // base, is bound.
        LuaClassBinding<DravonQuestModule> quest(module, DravonQuestModule::kRTTIClassName,
                                                 "RTTIPolyBaseClass", nullptr);
    }
    LuaClassBinding<DravonQuestModuleThief> thief(module, DravonQuestModuleThief::kRTTIClassName,
                                                  DravonQuestModule::kRTTIClassName, nullptr);
    // The string is the name scripts call: changing it breaks scripts, while the C++ row can be
    // renamed freely.
    thief.Method<&RegisterItemNamesListRow>("RegisterItemNamesList");
    thief.Method<&RegisterItemTagsListRow>("RegisterItemTagsList");
    thief.Method<&CalculateInitialItemsValueRow>("CalculateInitialItemsValue");
    thief.Method<&SetUseOnlyPrivateContainersRow>("SetUseOnlyPrivateContainers");
    thief.Method<&SetTheftPercentageThresholdRow>("SetTheftPercentageThreshold");
    thief.Method<&GetStolenItemsValuePercentageRow>("GetStolenItemsValuePercentage");
    thief.Method<&IsTheftThresholdCrossedRow>("IsTheftThresholdCrossed");
    thief.Method<&CheckAndLogTheftsRow>("CheckAndLogThefts");
}
