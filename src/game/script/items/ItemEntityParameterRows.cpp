#include "game/items/DravonItemEntity.h"
#include "game/script/items/ItemEntityScriptRows.h"
#include "script/binding/LuaBinder.h"

namespace ItemEntityParameterRows
{
// The value, then the level (the second argument only seeds that result).
float GetParameterValueRow(DravonItemEntity& self, const char* name, i32& level)
{
    return self.GetParameterValue(NameString(name), &level);
}

i32 GetParameterLevelRow(DravonItemEntity& self, const char* name)
{
    return self.GetParameterLevel(name);
}

bool TickModifiersRow(DravonItemEntity& self, float seconds, bool full)
{
    return self.TickModifiers(seconds, full);
}
} // namespace ItemEntityParameterRows

void RegisterItemEntityParameterRows(LuaClassBinding<DravonItemEntity>& item)
{
    using namespace ItemEntityParameterRows;
    item.Method<&GetParameterValueRow>("GetParameterValue");
    item.Method<&GetParameterLevelRow>("GetParameterLevel");
    item.Method<&TickModifiersRow>("TickModifiers", luabind::Defaults<bool>{{true}});
}
