#include "game/script/flow/FlowScriptClasses.h"
#include "game/shelter/DravonGlobalState.h"
#include "scene/EntityManager.h"
#include "script/binding/LuaBinder.h"

// The campaign state's rows. Item, shelter-item, trigger and timeline names
// are interned for the call; nil is the empty name, which names nothing.
// Entities come as any entity (nil: none, which stands in no trigger).
namespace GlobalStateScriptClass
{
bool IsJustShelterChangedRow(const DravonGlobalState& self)
{
    return self.IsJustShelterChanged();
}

// True also while the debug switch forces winter.
bool GetIsWinterRow(const DravonGlobalState& self)
{
    return self.GetIsWinter();
}

float GetAverageTemperatureRow(const DravonGlobalState& self)
{
    return self.GetAverageTemperature();
}

bool CheckGlobalItemRow(const DravonGlobalState& self, const char* itemName)
{
    return self.CheckGlobalItem(NameString(itemName));
}

u32 GetGlobalItemCountRow(const DravonGlobalState& self, const char* itemName)
{
    return self.GetGlobalItemCount(NameString(itemName));
}

u32 GetShelterItemCountRow(const DravonGlobalState& self, const char* itemName)
{
    return self.GetShelterItemCount(NameString(itemName));
}

bool IsEntityInTriggerRow(const DravonGlobalState& self, const char* triggerName, Entity* entity)
{
    return self.IsEntityInTrigger(NameString(triggerName), entity);
}

bool IsEntityInAnyTriggerNamedRow(const DravonGlobalState& self, const char* triggerName, Entity* entity)
{
    return self.IsEntityInAnyTriggerNamed(NameString(triggerName), entity);
}

void InjectTemperatureTimelineRow(DravonGlobalState& self, const char* timelineName)
{
    self.InjectTemperatureTimeline(NameString(timelineName));
}

// The engine's entity manager, whatever the row is called on.
EntityManager* GetEntityManagerRow()
{
    return &GetEntityManager();
}

bool IsStoriesModeRow(const DravonGlobalState& self)
{
    return self.IsStoriesMode();
}

// The day after the one a saved game was continued on.
bool IsJustLoadedGameRow(const DravonGlobalState& self)
{
    return self.IsJustLoadedGame();
}
} // namespace GlobalStateScriptClass

void RegisterGlobalStateClass(LuaModuleScope& module)
{
    using namespace GlobalStateScriptClass;
    LuaClassBinding<DravonGlobalState> state(module, DravonGlobalState::kRTTIClassName, "RTTIPropertiesBase",
                                             nullptr);
    state.Method<&IsJustShelterChangedRow>("IsJustShelterChanged");
    state.Method<&GetIsWinterRow>("GetIsWinter");
    state.Method<&GetAverageTemperatureRow>("GetAverageTemperature");
    state.Method<&CheckGlobalItemRow>("CheckGlobalItem");
    state.Method<&GetGlobalItemCountRow>("GetGlobalItemCount");
    state.Method<&GetShelterItemCountRow>("GetShelterItemCount");
    state.Method<&IsEntityInTriggerRow>("IsEntityInTrigger");
    state.Method<&IsEntityInAnyTriggerNamedRow>("IsEntityInAnyTriggerNamed");
    state.Method<&InjectTemperatureTimelineRow>("InjectTemperatureTimeline");
    state.Static<&GetEntityManagerRow>("GetEntityManager");
    state.Method<&IsStoriesModeRow>("IsStoriesMode");
    state.Method<&IsJustLoadedGameRow>("IsJustLoadedGame");
}
