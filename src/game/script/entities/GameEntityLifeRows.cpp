#include "core/names/NameString.h"
#include "game/entities/DravonGameEntity.h"
#include "game/script/GameScriptNameResult.h"
#include "game/script/entities/GameEntityScriptRows.h"
#include "scene/MeshEntity.h"

namespace GameEntityLifeRows
{
// The entity's death of `cause` (nil: none), with the three further death
// values 0. An entity already dead is left as it is by Die itself.
void DieRow(DravonGameEntity& self, const char* cause)
{
    self.Die(NameString(cause), 0, false, 0.0f);
}

// Peeping through `item` for a value of 0 or more; a negative value (the
// default) stops it.
void EnablePeepRow(DravonGameEntity& self, Entity* item, i32 value)
{
    self.EnablePeep(value, DravonGameEntity::From(item));
}

void SetSavableRow(DravonGameEntity& self, bool savable)
{
    self.SetSavableFlag(savable);
}

bool IsVisibleInGameRow(const DravonGameEntity& self)
{
    return self.IsVisibleInGame();
}

ScriptNameText GetNameRow(const DravonGameEntity& self)
{
    return {self.GetName()};
}

// The name key the character's personal information answers; nil when
// nobody answers.
ScriptNameText GetDwellerNameRow(DravonGameEntity& self)
{
    return {self.GetDwellerName()};
}

ScriptNameText GetLastAnimationNameRow(const DravonGameEntity& self)
{
    return {self.GetLastAnimationName()};
}

// -1 when no component of that class answers (and for nil).
i32 GetComponentIdRow(DravonGameEntity& self, const char* className)
{
    return self.GetComponentId(NameString(className));
}

bool SufferRow(DravonGameEntity& self, const char* animationName)
{
    return self.Suffer(NameString(animationName));
}
} // namespace GameEntityLifeRows

void RegisterGameEntityLifeRows(LuaClassBinding<DravonGameEntity>& entity)
{
    using namespace GameEntityLifeRows;
    using E = DravonGameEntity;
    entity.Method<&E::GetCollidableChild>("GetCollidableChild");
    entity.Method<&E::EnableDynamicOccluder>("EnableDynamicOccluder");
    entity.Method<&DieRow>("Die");
    entity.Method<&E::SilentDie>("SilentDie");
    entity.Method<&E::LogSpecialEnding>("LogSpecialEnding");
    entity.Method<&E::Push>("Push");
    entity.Method<&E::SetCloseCombat>("SetCloseCombat");
    entity.Method<&EnablePeepRow>("EnablePeep", luabind::Defaults<i32>{{-1}});
    entity.Method<&E::IsSavable>("IsSavable");
    entity.Method<&SetSavableRow>("SetSavable", luabind::Defaults<bool>{{true}});
    entity.Method<&E::IsDead>("IsDead");
    entity.Method<&IsVisibleInGameRow>("IsVisibleInGame");
    entity.Method<&GetNameRow>("GetName");
    entity.Method<&GetDwellerNameRow>("GetDwellerName");
    entity.Method<&GetLastAnimationNameRow>("GetLastAnimationName");
    entity.Method<&GetComponentIdRow>("GetComponentId");
    entity.Method<&E::IsDrinker>("IsDrinker");
    entity.Method<&E::IsSleepInBed>("IsSleepInBed");
    entity.Method<&E::JoinShelter>("JoinShelter");
    entity.Method<&E::NotifyInteraction>("NotifyInteraction");
    entity.Method<&SufferRow>("Suffer");
    entity.Method<&E::FinishSuffer>("FinishSuffer");
    entity.Method<&E::Unfocus>("Unfocus");
    entity.Method<&E::SetIconFocusing>("SetIconFocusing");
}
