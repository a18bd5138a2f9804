// The OBBox4 rows: Center and the three extents as changeable views into the
// box (Extent as an array 0..2), GetExtent as a read-only view, and the
// engine's oriented-box operations.
#include "bindings/LuaBindingRoutines.h"
#include "bindings/LuaConstantTable.h"
#include "bindings/math/MathBindings.h"
#include "core/log/GameConsole.h"
#include "core/math/BoundingBox4.h"
#include "core/math/OBBox4.h"
#include "script/binding/LuaBinder.h"

#include <lua.hpp>

namespace
{
// Named apart: the other classes' rows have helpers of the same names.
namespace obbox4_rows
{
constexpr int kExtentCount = 3;

// The engine keeps the extents as three members, not as an array.
Vector& ExtentOf(OBBox4& box, int index)
{
    switch (index)
    {
    case 0:
        return box.xExtent;
    case 1:
        return box.yExtent;
    default:
        return box.zExtent;
    }
}

// Script-owned values; the no-argument form starts at zero.
OBBox4 Instance()
{
    return OBBox4{};
}
OBBox4 InstanceCopy(const OBBox4& obb)
{
    return obb;
}

void SetCenter(OBBox4& self, const Vector& v)
{
    self.center = v;
}

// obb:SetExtent(i, v) for i = 0..2; another index is a script error.
int SetExtent(lua_State* state)
{
    OBBox4* self = luabind::RequireObject<OBBox4>(state, 1, false);
    const int index = RequireMathIndex(state, 2, kExtentCount);
    ExtentOf(*self, index) = *luabind::RequireObject<const Vector>(state, 3, true);
    return 0;
}

// obb:GetExtent(i): a read-only view of extent i = 0..2.
int GetExtent(lua_State* state)
{
    OBBox4* self = const_cast<OBBox4*>(luabind::RequireObject<const OBBox4>(state, 1, true));
    const int index = RequireMathIndex(state, 2, kExtentCount);
    PushLuaView(state, &ExtentOf(*self, index), LuaBoundType<Vector>::Name(true), 1);
    return 1;
}

// The array Extent, called by the run-time with (proxy, index) and (proxy,
// index, value); the proxy's ".self" is the box. Elements read through a
// read-only view of the box are read-only too.
int ReadExtentElement(lua_State* state)
{
    lua_settop(state, 2);
    lua_pushstring(state, ".self");
    lua_rawget(state, 1);
    OBBox4* self = const_cast<OBBox4*>(luabind::RequireObject<const OBBox4>(state, 3, true));
    const int index = RequireMathIndex(state, 2, kExtentCount);
    const bool readOnly = luabind::IsReadOnlyView(state, 3);
    PushLuaView(state, &ExtentOf(*self, index), LuaBoundType<Vector>::Name(readOnly), 3);
    return 1;
}

int WriteExtentElement(lua_State* state)
{
    lua_settop(state, 3);
    lua_pushstring(state, ".self");
    lua_rawget(state, 1);
    OBBox4* self = luabind::RequireObject<OBBox4>(state, 4, false);
    const int index = RequireMathIndex(state, 2, kExtentCount);
    ExtentOf(*self, index) = *luabind::RequireObject<const Vector>(state, 3, true);
    return 0;
}
} // namespace obbox4_rows
} // namespace

void BindOBBox4Class(LuaModuleScope& module)
{
    using namespace obbox4_rows;
    LuaClassBinding<OBBox4> obb(module, "OBBox4", nullptr, &luabind::CollectByDelete<OBBox4>);
    const luabind::Defaults<u8, u8> logDefaults{{kLogInfo, kChannelScriptConsole}};

    obb.Variable<&OBBox4::center>("Center");
    RegisterLuaArrayAccess(module.GetState(), "Extent", &ReadExtentElement, &WriteExtentElement);
    obb.Method<&SetCenter>("SetCenter");
    obb.NamedRawFunction("SetExtent", &SetExtent);
    obb.NamedRawFunction("GetExtent", &GetExtent);
    obb.Method<&OBBox4::Transform3D>("Transform3D");
    obb.Method<&OBBox4Inside3D>("Inside3D");
    obb.Method<&OBBox4::GetClosestPoint>("GetClosestPoint");
    obb.Method<&OBBox4::Log>("Log", logDefaults);
    // Overloads are registered in reverse of the order they are tried in.
    obb.Static<&Instance>("Instance");
    obb.Static<&InstanceCopy>("Instance");

    RegisterConstantView(module.GetState(), "ONE", &OBBox4::ONE);
}
