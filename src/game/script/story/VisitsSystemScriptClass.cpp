/*
 * Exposes the visits system to Lua. Scripts hand over plain Entity pointers and C strings, and the
 * rows turn these into game entities and NameStrings before forwarding, so the conversion stays
 * out of the visits system itself.
 */
#include "game/entities/DravonGameEntity.h"
#include "game/script/story/StoryScriptClasses.h"
#include "game/story/visits/DravonVisitsSystem.h"
#include "script/binding/LuaBinder.h"

namespace VisitsSystemScriptClass
{
void OnVisitActionRow(DravonVisitsSystem& self, Entity* visitor, Entity* dweller)
{
    // Visitor first, dweller second, as in OnDialogueFinishRow: both have the same type, so a swap
    // would compile unnoticed.
    self.OnVisitAction(DravonGameEntity::From(visitor), DravonGameEntity::From(dweller));
}

void AddLateVisitRow(DravonVisitsSystem& self, const char* name)
{
    self.AddLateVisit(NameString(name));
}

void OnDialogueFinishRow(DravonVisitsSystem& self, Entity* visitor, Entity* dweller)
{
    self.OnDialogueFinish(DravonGameEntity::From(visitor), DravonGameEntity::From(dweller));
}
} // namespace VisitsSystemScriptClass

void RegisterVisitsSystemClass(LuaModuleScope& module)
{
    using namespace VisitsSystemScriptClass;
    LuaClassBinding<DravonVisitsSystem> visits(module, DravonVisitsSystem::kRTTIClassName, "LuaBaseClass",
                                               nullptr);
    visits.Method<&OnVisitActionRow>("OnVisitAction");
    visits.Method<&AddLateVisitRow>("AddLateVisit");
    visits.Method<&OnDialogueFinishRow>("OnDialogueFinish");
}
