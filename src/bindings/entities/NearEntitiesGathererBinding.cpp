/*
 * Gives scripts a spatial query over the scene grid: they create a gatherer, start it with a group
 * mask and a shape, and read the found entities back by index. The Init wrappers join several
 * shapes under one script name and pass their arguments straight on. GetEntitiesNumber bounds the
 * slots that GetEntity accepts, so a script loop runs from 0 to that number minus 1.
 */
#include "bindings/entities/EntityBindings.h"
#include "bindings/entities/RecordArguments.h"
#include "bindings/entities/RowIndexWarning.h"
#include "core/math/BoundingBox4.h"
#include "core/math/OBBox4.h"
#include "core/math/Vector.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"
#include "scene/spatial/NearEntitiesGatherer.h"
#include "script/ScriptIntegers.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaConversions.h"
#include "script/binding/LuaObjectRuntime.h"

#include <lua.hpp>
#include <new>

// Gatherers come only from "Instance" and belong to the script; the collector
// releases their weak references. They query the program's scene grid, which
// lives as long as the entity manager.
namespace
{
LuaOwned<NearEntitiesGatherer> NewGatherer()
{
    // With nothrow, a failed allocation gives a null pointer instead of a C++ exception passing
    // through the Lua call.
    return {new (std::nothrow) NearEntitiesGatherer(GetEntityManager().GetEntityGrid())};
}

void InitInRange(NearEntitiesGatherer& gatherer, u32 groups, const Vector& position, float range)
{
    gatherer.Init(groups, position, range);
}

// The box stays const and the position travels beside it, so a script can reuse one box at many
// positions.
void InitInMovedBox(NearEntitiesGatherer& gatherer, u32 groups, const Vector& position,
                    const BoundingBox4& box)
{
    gatherer.Init(groups, position, box);
}

void InitInBox(NearEntitiesGatherer& gatherer, u32 groups, const BoundingBox4& box)
{
    gatherer.Init(groups, box);
}

void InitInOrientedBox(NearEntitiesGatherer& gatherer, u32 groups, const OBBox4& box)
{
    gatherer.Init(groups, box);
}

Entity* GatheredEntityAt(NearEntitiesGatherer& gatherer, double index)
{
    const i64 slot = ScriptNumberToInt64(index);
    // The check runs on the 64-bit slot, before the cast to i32. An index of 4294967296 is refused
    // here with a warning and nil; cast first, it would wrap to 0 and return the first entity.
    if (!CheckRowIndex("NearEntitiesGatherer::GetEntity", slot, gatherer.GetEntitiesNumber()))
        return nullptr;
    return gatherer.GetEntity(static_cast<i32>(slot));
}
} // namespace

void BindNearEntitiesGathererClass(LuaModuleScope& module)
{
    // The collector deletes the gatherer, which matches the new in NewGatherer; the two must
    // change together.
    LuaClassBinding<NearEntitiesGatherer> gatherer(module, "NearEntitiesGatherer", nullptr,
                                                   &luabind::CollectByDelete<NearEntitiesGatherer>);
    gatherer.Static<&NewGatherer>("Instance");

    // The binder tries overloads in reverse order of registration, so the oriented box comes first
    // and the range form last.
    gatherer.Method<&InitInRange>("Init");
    gatherer.Method<&InitInMovedBox>("Init");
    gatherer.Method<&InitInBox>("Init");
    gatherer.Method<&InitInOrientedBox>("Init");
    gatherer.Method<&NearEntitiesGatherer::InitWithEntitiesWhoesOBBIsWithinRange>(
        "InitWithEntitiesWhoesOBBIsWithinRange");
    gatherer.Method<&NearEntitiesGatherer::InitWithEntitiesWhoesOBBIsWithinRange3D>(
        "InitWithEntitiesWhoesOBBIsWithinRange3D");
    gatherer.Method<&NearEntitiesGatherer::InitWithAllEntitiesWhoesOBBIsWithinRange3D>(
        "InitWithAllEntitiesWhoesOBBIsWithinRange3D");
    gatherer.Method<&NearEntitiesGatherer::GetEntitiesNumber>("GetEntitiesNumber");
    gatherer.Method<&GatheredEntityAt>("GetEntity");
}
