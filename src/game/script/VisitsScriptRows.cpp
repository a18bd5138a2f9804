/*
 * Lets scripts report visitor events to the visits system and start a visit by name. The rows only
 * convert arguments, from engine entities to game entities and from Lua text to a name, and leave
 * the visit logic to the system.
 */
#include "game/script/VisitsScriptRows.h"

#include "game/entities/DravonGameEntity.h"
#include "game/story/visits/DravonVisitsSystem.h"
#include "script/binding/LuaBinder.h"

namespace VisitsScriptRowsImpl
{
void OnVisitActionRow(DravonVisitsSystem& self, Entity* visitor, Entity* dweller)
{
    self.OnVisitAction(DravonGameEntity::From(visitor), DravonGameEntity::From(dweller));
}

void AddLateVisitRow(DravonVisitsSystem& self, const char* name)
{
    // A nil name becomes "" before the NameString is built, so the system receives a name in
    // either case.
    self.AddLateVisit(NameString(name != nullptr ? name : ""));
}

void OnDialogueFinishRow(DravonVisitsSystem& self, Entity* visitor, Entity* dweller)
{
    self.OnDialogueFinish(DravonGameEntity::From(visitor), DravonGameEntity::From(dweller));
}
} // namespace VisitsScriptRowsImpl

void RegisterVisitsScriptRows(LuaModuleScope& module)
{
    using namespace VisitsScriptRowsImpl;
    LuaClassBinding<DravonVisitsSystem> visits(module, DravonVisitsSystem::kRTTIClassName, "LuaBaseClass",
                                               nullptr);
    visits.Method<&OnVisitActionRow>("OnVisitAction");
    visits.Method<&AddLateVisitRow>("AddLateVisit");
    visits.Method<&OnDialogueFinishRow>("OnDialogueFinish");
}
