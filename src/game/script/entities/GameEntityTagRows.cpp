#include "core/names/NameString.h"
#include "game/entities/DravonGameEntity.h"
#include "game/script/GameScriptNameResult.h"
#include "game/script/GameScriptTagRows.h"
#include "game/script/entities/GameEntityScriptRows.h"

namespace GameEntityTagRows
{
// The collidable child's animation tags; event 5 is raised with or without
// a child, so listeners re-read the tags either way.
void AddAnimationTagRow(DravonGameEntity& self, const char* tag)
{
    self.AddAnimationTag(NameString(tag));
}

void RemoveAnimationTagRow(DravonGameEntity& self, const char* tag)
{
    self.RemoveAnimationTag(NameString(tag));
}

// The tag at `index` (from 0); nil outside the list.
ScriptNameText GetTagRow(const DravonGameEntity& self, i32 index)
{
    if (index < 0 || index >= self.GetTagCount())
        return {};
    return {self.GetTag(index)};
}
} // namespace GameEntityTagRows

void RegisterGameEntityTagRows(LuaClassBinding<DravonGameEntity>& entity)
{
    using namespace GameEntityTagRows;
    entity.Method<&AddAnimationTagRow>("AddAnimationTag");
    entity.Method<&RemoveAnimationTagRow>("RemoveAnimationTag");
    // The tags of a game entity (a door's "Closed", "Locked", "OPEN" ... as
    // the characters passing it read them).
    GameScriptTagRows::RegisterTagRows(entity);
    entity.Method<&DravonGameEntity::GetTagCount>("GetTagCount");
    entity.Method<&GetTagRow>("GetTag");
}
