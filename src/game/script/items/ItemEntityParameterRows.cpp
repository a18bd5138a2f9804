#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonParameterEvents.h"
#include "game/script/items/ItemEntityScriptRows.h"
#include "script/binding/LuaBinder.h"

namespace ItemEntityParameterRows
{
bool IsParameterSetRow(DravonItemEntity& self, const char* name)
{
    return self.IsParameterSet(NameString(name));
}

// The value, then the level (the second argument only seeds that result);
// 0 and 0 for a parameter the entity does not have.
float GetParameterValueRow(DravonItemEntity& self, const char* name, i32& level)
{
    return self.GetParameterValue(NameString(name), &level);
}

// A missing multiplier is added as 1 and answered so. A nil or empty name
// names no parameter: it answers 1 and adds none, as the writes below add
// no nameless entry that the character sheet would list.
float GetParameterValueAsMultiplierRow(DravonItemEntity& self, const char* name)
{
    const NameString parameter(name);
    return parameter.IsEmpty() ? 1.0f : self.GetParameterValueAsMultiplier(parameter);
}

i32 GetParameterLevelRow(DravonItemEntity& self, const char* name)
{
    return self.GetParameterLevel(name);
}

// The default level (kDravonNoParameterLevel) leaves the level as it is.
void SetParameterValueRow(DravonItemEntity& self, const char* name, float value, i32 level)
{
    const NameString parameter(name);
    if (!parameter.IsEmpty())
        self.SetParameterValue(parameter, value, level);
}

void SetParameterLevelRow(DravonItemEntity& self, const char* name, i32 level)
{
    const NameString parameter(name);
    if (!parameter.IsEmpty())
        self.SetParameterLevel(parameter, level);
}

void SolveParameterDependencyRow(DravonItemEntity& self, bool withLevelReactions)
{
    self.SolveParameterDependency(withLevelReactions);
}

// A script's tick lets no time pass (the day-begin tick is the game's).
void TickParametersRow(DravonItemEntity& self)
{
    self.TickParameters(false);
}

void SetStaminaParamsRow(DravonItemEntity& self, float a, float b, float c, float d, float e, float f)
{
    self.SetStaminaParams(a, b, c, d, e, f);
}

void SetMovementSpeedMultipliersRow(DravonItemEntity& self, float a, float b, float c, float d)
{
    self.SetMovementSpeedMultipliers(a, b, c, d);
}

bool TickModifiersRow(DravonItemEntity& self, float seconds, bool full)
{
    return self.TickModifiers(seconds, full);
}

// The worker is any entity to scripts; one that is no game entity (or nil)
// counts as nobody, so only the shelter's targets are looked at.
float CountTimeToFullfillParamModifiersRow(DravonItemEntity& self, Entity* worker)
{
    return self.CountTimeToFullfillParamModifiers(DravonGameEntity::From(worker));
}

bool GetHasToFullfillParamModifiersRow(DravonItemEntity& self)
{
    return self.GetHasToFullfillParamModifiers();
}

bool AreParamModifiersFullfilledRow(DravonItemEntity& self, Entity* worker, bool speak)
{
    return self.AreParamModifiersFullfilled(DravonGameEntity::From(worker), speak);
}
} // namespace ItemEntityParameterRows

void RegisterItemEntityParameterRows(LuaClassBinding<DravonItemEntity>& item)
{
    using namespace ItemEntityParameterRows;
    item.Method<&IsParameterSetRow>("IsParameterSet");
    item.Method<&GetParameterValueRow>("GetParameterValue");
    item.Method<&GetParameterValueAsMultiplierRow>("GetParameterValueAsMultiplier");
    item.Method<&GetParameterLevelRow>("GetParameterLevel");
    item.Method<&SetParameterValueRow>("SetParameterValue",
                                       luabind::Defaults<i32>{{kDravonNoParameterLevel}});
    item.Method<&SetParameterLevelRow>("SetParameterLevel");
    item.Method<&SolveParameterDependencyRow>("SolveParameterDependency");
    item.Method<&TickParametersRow>("TickParameters");
    item.Method<&SetStaminaParamsRow>("SetStaminaParams");
    item.Method<&SetMovementSpeedMultipliersRow>("SetMovementSpeedMultipliers");
    item.Method<&TickModifiersRow>("TickModifiers", luabind::Defaults<bool>{{true}});
    item.Method<&CountTimeToFullfillParamModifiersRow>("CountTimeToFullfillParamModifiers");
    item.Method<&GetHasToFullfillParamModifiersRow>("GetHasToFullfillParamModifiers");
    item.Method<&AreParamModifiersFullfilledRow>("AreParamModifiersFullfilled");
}
