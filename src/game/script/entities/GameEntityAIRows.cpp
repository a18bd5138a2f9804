#include "core/names/NameString.h"
#include "game/entities/DravonGameEntity.h"
#include "game/script/entities/GameEntityScriptRows.h"

namespace GameEntityAIRows
{
bool IsVariableName(const char* name)
{
    return name != nullptr && name[0] != '\0';
}

// A text variable of the entity's blackboard; nil or "" names none, and a
// nil value stores the empty text.
void SetAIBlackboardValueRow(DravonGameEntity& self, const char* name, const char* value)
{
    if (IsVariableName(name))
        self.SetAIBlackboardValue(name, value != nullptr ? value : "");
}

// The empty text when the variable is unset (or of another type).
const char* GetAIBlackboardValueRow(DravonGameEntity& self, const char* name)
{
    return IsVariableName(name) ? self.GetAIBlackboardValue(name) : "";
}

// The entity files `remembered` in its "RememberedEnemies" under `name`
// (where a tree finds it by that name); nothing for a nil or non-game
// entity.
void RememberEntityRow(DravonGameEntity& self, Entity* remembered, const char* name)
{
    self.RememberEntityInBlackboard(DravonGameEntity::From(remembered), NameString(name));
}
} // namespace GameEntityAIRows

void RegisterGameEntityAIRows(LuaClassBinding<DravonGameEntity>& entity)
{
    using namespace GameEntityAIRows;
    using E = DravonGameEntity;
    entity.Method<&E::StopAI>("StopAI");
    entity.Method<&E::StartAI>("StartAI");
    entity.Method<&E::PauseAI>("PauseAI");
    entity.Method<&E::ResumeAI>("ResumeAI");
    entity.Method<&SetAIBlackboardValueRow>("SetAIBlackboardValue");
    entity.Method<&GetAIBlackboardValueRow>("GetAIBlackboardValue");
    entity.Method<&RememberEntityRow>("RememberEntityInBlackboard");
}
