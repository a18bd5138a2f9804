#include "core/math/BoundingBox4.h"
#include "game/entities/DravonGameEntity.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonCellDescriptor.h"
#include "game/movement/VCDravonWalkingLinkEvaluator.h"
#include "game/script/GameScriptVariables.h"
#include "game/script/scene/SceneScriptClasses.h"
#include "script/binding/LuaBinder.h"

// The world grid's rows. x and z are world coordinates, column and row cell
// indices; every index goes through the binder's integer rule, and the
// grid's own arithmetic keeps NaN and far points from overflowing.
namespace WorldGridScriptClass
{
// (x, z, column, row): the column and row under the point, never clamped;
// the last two arguments only hold the places of the two results.
void GetCellIndexPairRow(const Dravon& self, float x, float z, i32& column, i32& row)
{
    self.GetCellIndexAt(x, z, column, row);
}

// (x, z, clamp false): the single index column + row x column count.
i32 GetCellIndexRow(const Dravon& self, float x, float z, bool clamp)
{
    return self.GetCellIndexAt(x, z, clamp);
}

// No point is in no bounds.
bool IsInBoundsOfDravonRow(const Dravon& self, const Vector* point)
{
    return point != nullptr && self.IsInBoundsOfDravon(*point);
}

VCDravonWalkingLinkEvaluator* AddLinkEvaluatorRow(Dravon& self, float x, float z, const char* luaClassName)
{
    return self.AddLinkEvaluator(x, z, NameString(luaClassName));
}
} // namespace WorldGridScriptClass

void RegisterCellDescriptorClass(LuaModuleScope& module)
{
    LuaClassBinding<DravonCellDescriptor> cell(module, DravonCellDescriptor::kRTTIClassName, "LuaBaseClass",
                                               nullptr);
    RegisterCellDescriptorVariables(cell);
}

void RegisterWalkingGraphClass(LuaModuleScope& module)
{
    using namespace WorldGridScriptClass;
    module.DeclareType<Vector>("Vector");
    module.DeclareType<BoundingBox4>("BoundingBox4");
    LuaClassBinding<Dravon> graph(module, Dravon::kRTTIClassName, "LuaBaseClass", nullptr);
    graph.Method<&Dravon::GetCellSafe>("GetCellSafe");
    graph.Method<&Dravon::GetCellAt>("GetCellAt");
    // Two forms: (x, z, optional clamp) gives the single index; any other
    // argument list falls back to the four-number form and its two results.
    graph.Method<&GetCellIndexPairRow>("GetCellIndexAt");
    graph.Method<&GetCellIndexRow>("GetCellIndexAt", luabind::Defaults<bool>{{false}});
    graph.Method<&Dravon::GetPositionOfCell>("GetPositionOfCell");
    graph.Method<&Dravon::IsOutermostCell>("IsOutermostCell");
    graph.Method<&Dravon::GetCellIndexXAt>("GetCellIndexXAt");
    graph.Method<&Dravon::GetCellIndexZAt>("GetCellIndexZAt");
    graph.Method<&Dravon::GetPositionXOfCell>("GetPositionXOfCell");
    graph.Method<&Dravon::GetPositionZOfCell>("GetPositionZOfCell");
    graph.Method<&Dravon::GetCellCountX>("GetCellCountX");
    graph.Method<&Dravon::GetCellCountZ>("GetCellCountZ");
    // A read-only view of the grid's own box.
    graph.Method<&Dravon::GetBoundingBox>("GetBoundingBox");
    graph.Method<&IsInBoundsOfDravonRow>("IsInBoundsOfDravon");
    graph.Method<&Dravon::EnableClosestWalkingNode>("EnableClosestWalkingNode");
    graph.Method<&Dravon::IsClosestWalkingNodeEnabled>("IsClosestWalkingNodeEnabled");
    graph.Method<&Dravon::AddMaskToClosestWalkingNode>("AddMaskToClosestWalkingNode");
    // The new evaluator, owned by the grid; nil when no node is near.
    graph.Method<&AddLinkEvaluatorRow>("AddLinkEvaluator");
    graph.Method<&Dravon::SetSpecialNodeType>("SetSpecialNodeType");
}
