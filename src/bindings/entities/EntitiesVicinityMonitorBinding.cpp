/*
 * Exposes the vicinity monitor to Lua, with most rows bound straight to the engine class. The two
 * entity getters go through wrappers instead, which turn the Lua number into an integer slot and
 * check it against the current length of the matching result list before reading from it. A script
 * gets its monitor from the static row and calls the other rows on that object.
 */
#include "bindings/entities/EntityBindings.h"
#include "bindings/entities/RecordArguments.h"
#include "bindings/entities/RowIndexWarning.h"
#include "core/math/Vector.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"
#include "scene/spatial/EntitiesVicinityMonitor.h"
#include "script/ScriptIntegers.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaConversions.h"
#include "script/binding/LuaObjectRuntime.h"

#include <lua.hpp>
#include <new>

// Monitors come only from "Instance" and belong to the script; the collector
// destroys them. The result lists are weak: an entity destroyed since the
// calculation reads nil.
namespace
{
LuaOwned<EntitiesVicinityMonitor> NewMonitor()
{
    // A failed allocation gives a null pointer here instead of throwing.
    return {new (std::nothrow) EntitiesVicinityMonitor(GetEntityManager().GetEntityGrid())};
}

Entity* GetEntityChangedToNear(EntitiesVicinityMonitor& monitor, double index)
{
    // The slot stays 64 bits wide until it has been checked. Narrowed first, an index of
    // 4294967296 would wrap to 0 and could pass for a valid row.
    const i64 slot = ScriptNumberToInt64(index);
    if (!CheckRowIndex("EntitiesVicinityMonitor::GetEntityChangedToNear", slot,
                       monitor.GetEntitiesChangedToNearNumber()))
        return nullptr;
    return monitor.GetEntityChangedToNear(static_cast<i32>(slot));
}

Entity* GetEntityChangedToFar(EntitiesVicinityMonitor& monitor, double index)
{
    const i64 slot = ScriptNumberToInt64(index);
    // The bound is the far list's own count, since the two lists can differ in length.
    if (!CheckRowIndex("EntitiesVicinityMonitor::GetEntityChangedToFar", slot,
                       monitor.GetEntitiesChangedToFarNumber()))
        return nullptr;
    return monitor.GetEntityChangedToFar(static_cast<i32>(slot));
}
} // namespace

void BindEntitiesVicinityMonitorClass(LuaModuleScope& module)
{
    // Collection by delete pairs with the plain new in NewMonitor, so change both together.
    LuaClassBinding<EntitiesVicinityMonitor> monitor(module, "EntitiesVicinityMonitor", nullptr,
                                                     &luabind::CollectByDelete<EntitiesVicinityMonitor>);
    monitor.Static<&NewMonitor>("Instance");
    monitor.Method<&EntitiesVicinityMonitor::Init>("Init");
    monitor.Method<&EntitiesVicinityMonitor::Reset>("Reset");
    monitor.Method<&EntitiesVicinityMonitor::AddTestPosition>("AddTestPosition");
    monitor.Method<&EntitiesVicinityMonitor::CalculateEntitiesVicinityChange>(
        "CalculateEntitiesVicinityChange");
    monitor.Method<&EntitiesVicinityMonitor::GetEntitiesChangedToNearNumber>(
        "GetEntitiesChangedToNearNumber");
    monitor.Method<&EntitiesVicinityMonitor::GetEntitiesChangedToFarNumber>("GetEntitiesChangedToFarNumber");
    monitor.Method<&GetEntityChangedToNear>("GetEntityChangedToNear");
    monitor.Method<&GetEntityChangedToFar>("GetEntityChangedToFar");
}
