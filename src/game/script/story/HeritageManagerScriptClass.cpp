#include "game/config/DravonHeritageState.h"
#include "game/script/story/StoryScriptClasses.h"
#include "game/story/heritage/DravonHeritageManager.h"
#include "script/binding/LuaBinder.h"

namespace HeritageManagerScriptClass
{
i32 GetHeritageStateRow(DravonHeritageManager& self, const char* name)
{
    return static_cast<i32>(self.GetHeritageState(NameString(name)));
}

void HeritageStolenByAngryDwellerRow(DravonHeritageManager& self, const char* name)
{
    self.HeritageStolenByAngryDweller(NameString(name));
}

void AddNewHeritageToCollectionContainerRow(DravonHeritageManager& self, const char* name)
{
    self.AddNewHeritageToCollectionContainer(NameString(name));
}

void TrySendToMuseumRow(DravonHeritageManager& self, const char* name)
{
    self.TrySendToMuseum(NameString(name));
}

void HandleFirstDayInMuseumRow(DravonHeritageManager& self)
{
    self.HandleFirstDayInMuseum();
}

// A negative state from a script is no state: it reaches the manager as
// a number outside the states, which logs as "???".
void DebugForceSetHeritageStateRow(DravonHeritageManager& self, const char* name, i32 state)
{
    self.DebugForceSetHeritageState(NameString(name),
                                    state < 0 ? kHeritageStateCount : static_cast<u32>(state));
}

bool IsFirstShelterRow(DravonHeritageManager& self)
{
    return self.IsFirstShelter();
}

bool IsEvacuationRow(DravonHeritageManager& self)
{
    return self.IsEvacuation();
}

i32 GetTotalBurnedHeritagesCountRow(DravonHeritageManager& self)
{
    return static_cast<i32>(self.GetTotalBurnedHeritagesCount());
}
} // namespace HeritageManagerScriptClass

void RegisterHeritageManagerClass(LuaModuleScope& module)
{
    using namespace HeritageManagerScriptClass;
    LuaClassBinding<DravonHeritageManager> manager(module, DravonHeritageManager::kRTTIClassName,
                                                   "RTTIPropertiesBase", nullptr);
    manager.Method<&GetHeritageStateRow>("GetHeritageState");
    manager.Method<&HeritageStolenByAngryDwellerRow>("HeritageStolenByAngryDweller");
    manager.Method<&AddNewHeritageToCollectionContainerRow>("AddNewHeritageToCollectionContainer");
    manager.Method<&TrySendToMuseumRow>("TrySendToMuseum");
    manager.Method<&HandleFirstDayInMuseumRow>("HandleFirstDayInMuseum");
    manager.Method<&DebugForceSetHeritageStateRow>("DebugForceSetHeritageState");
    manager.Method<&IsFirstShelterRow>("IsFirstShelter");
    manager.Method<&IsEvacuationRow>("IsEvacuation");
    manager.Method<&GetTotalBurnedHeritagesCountRow>("GetTotalBurnedHeritagesCount");
}
