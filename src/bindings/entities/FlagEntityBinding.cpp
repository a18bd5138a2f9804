/*
 * Exposes a flag's links to Lua: its neighbours, their distances, and positions along the path to
 * a neighbour. Index forms pass the script's number through ListIndexOrNone before the engine sees
 * it, while neighbour forms hand the engine the address of the given flag. BindFlagEntityClass
 * registers both forms under one script name, neighbour form first, so that the index form is
 * tried first.
 */
#include "bindings/entities/EntityBindings.h"
#include "bindings/entities/EntityKindRows.h"
#include "core/math/Matrix.h"
#include "scene/FlagEntity.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"

// FlagEntity rows. Each query has an index form (tried first) and a
// neighbour form; an index outside the flag's links answers the neutral
// value with a warning, a neighbour that is not linked answers it silently.
namespace
{
Entity* GetNeighbour(const FlagEntity& flag, i64 index)
{
    return flag.GetNeighbour(ListIndexOrNone("GetNeighbour", index, flag.GetNeighbourCount()));
}

float GetNeighbourDistanceByIndex(const FlagEntity& flag, i64 index)
{
    return flag.GetNeighbourDistance(
        ListIndexOrNone("GetNeighbourDistance", index, flag.GetNeighbourCount()));
}

float GetNeighbourDistance(const FlagEntity& flag, const FlagEntity& neighbour)
{
    return flag.GetNeighbourDistance(&neighbour);
}

bool HasNeighbour(const FlagEntity& flag, const FlagEntity& neighbour)
{
    return flag.HasNeighbour(&neighbour);
}

// The result is written into the script's own matrix. A bad index still reaches the engine, as -1,
// so the engine decides what happens to that matrix.
void GetGlobalPositionOnPathByIndex(FlagEntity& flag, i64 index, float distance, Matrix& out, bool mode,
                                    LuaNilOr<FlagEntity> previous)
{
    flag.GetGlobalPositionOnPath(ListIndexOrNone("GetGlobalPositionOnPath", index, flag.GetNeighbourCount()),
                                 distance, out, mode, previous.object);
}

void GetGlobalPositionOnPath(FlagEntity& flag, const FlagEntity& neighbour, float distance, Matrix& out,
                             bool mode, LuaNilOr<FlagEntity> previous)
{
    flag.GetGlobalPositionOnPath(&neighbour, distance, out, mode, previous.object);
}

float GetPathPositionNearestByIndex(FlagEntity& flag, i64 index, const Vector& point,
                                    LuaNilOr<FlagEntity> previous)
{
    const i32 link = ListIndexOrNone("GetPathPositionNearestToGlobalPoint", index, flag.GetNeighbourCount());
    // Unlike the other index rows, this one answers a bad index itself: with 3 neighbours, index 3
    // becomes -1 and the row returns 0 without calling the engine.
    return link >= 0 ? flag.GetPathPositionNearestToGlobalPoint(link, point, previous.object) : 0.0f;
}

float GetPathPositionNearest(FlagEntity& flag, const FlagEntity& neighbour, const Vector& point,
                             LuaNilOr<FlagEntity> previous)
{
    return flag.GetPathPositionNearestToGlobalPoint(&neighbour, point, previous.object);
}
} // namespace

void BindFlagEntityClass(LuaModuleScope& module)
{
    using luabind::Defaults;
    LuaClassBinding<FlagEntity> flag(module, "FlagEntity", "Entity", nullptr);
    // A typed null, because Defaults stores a FlagEntity* for the optional previous flag.
    FlagEntity* const noPrevious = nullptr;

    flag.Method<&FlagEntity::GetNeighbourCount>("GetNeighbourCount");
    flag.Method<&GetNeighbour>("GetNeighbour");
    // Oldest first: the newest form is tried first.
    flag.Method<&GetNeighbourDistance>("GetNeighbourDistance");
    // Must stay after the neighbour form: swapping the two would change which one is tried first.
    flag.Method<&GetNeighbourDistanceByIndex>("GetNeighbourDistance");
    flag.Method<&HasNeighbour>("HasNeighbour");
    flag.Method<&GetGlobalPositionOnPath>("GetGlobalPositionOnPath",
                                          Defaults<bool, FlagEntity*>{{false, noPrevious}});
    // With both trailing arguments left out, mode is false and previous is null, the same as in
    // the neighbour form.
    flag.Method<&GetGlobalPositionOnPathByIndex>("GetGlobalPositionOnPath",
                                                 Defaults<bool, FlagEntity*>{{false, noPrevious}});
    flag.Method<&GetPathPositionNearest>("GetPathPositionNearestToGlobalPoint",
                                         Defaults<FlagEntity*>{{noPrevious}});
    flag.Method<&GetPathPositionNearestByIndex>("GetPathPositionNearestToGlobalPoint",
                                                Defaults<FlagEntity*>{{noPrevious}});
}
