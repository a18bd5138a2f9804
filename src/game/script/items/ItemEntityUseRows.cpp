/*
 * Forwards script calls about an item's use conditions to the entity's methods of the same names,
 * keeping no state between calls. Names go back wrapped in ScriptNameText, numbers and bools as
 * they are. All rows but IncreaseUseCountRow take a const entity, and the function at the end
 * binds each row to its script name.
 */
#include "game/items/DravonItemEntity.h"
#include "game/script/GameScriptNameResult.h"
#include "game/script/items/ItemEntityScriptRows.h"
#include "script/binding/LuaBinder.h"

// A story item's use limit and count, and the tag and story events that
// condition its use or follow it. A name not set reaches scripts as nil;
// the tests for a set name compare with the empty name, and those of a
// story event need both its name and its group.
namespace ItemEntityUseRows
{
i32 GetMaxUseCountRow(const DravonItemEntity& self)
{
    return self.GetMaxUseCount();
}

i32 GetUseCountRow(const DravonItemEntity& self)
{
    return self.GetUseCount();
}

// Returns nothing, so a script that wants the new count asks GetUseCount afterwards. The row
// itself does not compare the count with GetMaxUseCount.
void IncreaseUseCountRow(DravonItemEntity& self)
{
    self.IncreaseUseCount();
}

// The result type, not this row, turns an unset name into nil; the crafted icon's TextureNameText
// answers "" instead.
ScriptNameText GetReqTagRow(const DravonItemEntity& self)
{
    return {self.GetReqTag()};
}

bool IsTagReqRow(const DravonItemEntity& self)
{
    return self.IsTagReq();
}

ScriptNameText GetReqEventNameRow(const DravonItemEntity& self)
{
    return {self.GetReqEventName()};
}

ScriptNameText GetReqEventGroupRow(const DravonItemEntity& self)
{
    return {self.GetReqEventGroup()};
}

// With a name set but an empty group, GetReqEventName still answers a text while GetReqEventGroup
// answers nil and this answers false.
bool IsReqEventRow(const DravonItemEntity& self)
{
    return self.IsReqEvent();
}

// A plain integer is never nil, so it cannot show by itself whether an event is required;
// IsReqEvent does.
i32 GetDaysAfterReqEventRow(const DravonItemEntity& self)
{
    return self.GetDaysAfterReqEvent();
}

ScriptNameText GetDisabledEventNameRow(const DravonItemEntity& self)
{
    return {self.GetDisabledEventName()};
}

ScriptNameText GetDisabledEventGroupRow(const DravonItemEntity& self)
{
    return {self.GetDisabledEventGroup()};
}

bool HasDisabledEventRow(const DravonItemEntity& self)
{
    return self.HasDisabledEvent();
}

ScriptNameText GetEventOnUseNameRow(const DravonItemEntity& self)
{
    return {self.GetEventOnUseName()};
}

ScriptNameText GetEventOnUseGroupRow(const DravonItemEntity& self)
{
    return {self.GetEventOnUseGroup()};
}

bool IsEventOnUseRow(const DravonItemEntity& self)
{
    return self.IsEventOnUse();
}

ScriptNameText GetTagAfterUsageRow(const DravonItemEntity& self)
{
    return {self.GetTagAfterUsage()};
}

bool HasTagToAddAfterUsageRow(const DravonItemEntity& self)
{
    return self.HasTagToAddAfterUsage();
}
} // namespace ItemEntityUseRows

// The strings are what scripts call, so changing one breaks its callers, while a row function can
// be renamed freely. Many rows share one signature, so a string paired with the wrong row still
// compiles.
void RegisterItemEntityUseRows(LuaClassBinding<DravonItemEntity>& item)
{
    using namespace ItemEntityUseRows;
    item.Method<&GetMaxUseCountRow>("GetMaxUseCount");
    item.Method<&GetUseCountRow>("GetUseCount");
    item.Method<&IncreaseUseCountRow>("IncreaseUseCount");
    item.Method<&GetReqTagRow>("GetReqTag");
    item.Method<&IsTagReqRow>("IsTagReq");
    item.Method<&GetReqEventNameRow>("GetReqEventName");
    item.Method<&GetReqEventGroupRow>("GetReqEventGroup");
    item.Method<&IsReqEventRow>("IsReqEvent");
    item.Method<&GetDaysAfterReqEventRow>("GetDaysAfterReqEvent");
    item.Method<&GetDisabledEventNameRow>("GetDisabledEventName");
    item.Method<&GetDisabledEventGroupRow>("GetDisabledEventGroup");
    item.Method<&HasDisabledEventRow>("HasDisabledEvent");
    item.Method<&GetEventOnUseNameRow>("GetEventOnUseName");
    item.Method<&GetEventOnUseGroupRow>("GetEventOnUseGroup");
    item.Method<&IsEventOnUseRow>("IsEventOnUse");
    item.Method<&GetTagAfterUsageRow>("GetTagAfterUsage");
    item.Method<&HasTagToAddAfterUsageRow>("HasTagToAddAfterUsage");
}
