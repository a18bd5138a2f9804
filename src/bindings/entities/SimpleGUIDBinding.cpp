#include "bindings/LuaConstantTable.h"
#include "bindings/entities/EntityBindings.h"
#include "reflection/SimpleGUID.h"
#include "script/binding/LuaBinder.h"

#include <lua.hpp>

namespace
{
// Named apart: the other classes' rows have helpers of the same names.
namespace simple_guid_rows
{
// A new all-zero identifier, owned by the script.
SimpleGUID Instance()
{
    return SimpleGUID();
}
} // namespace simple_guid_rows
} // namespace

void BindSimpleGUIDClass(LuaModuleScope& module)
{
    using namespace simple_guid_rows;
    LuaClassBinding<SimpleGUID> guid(module, "SimpleGUID", nullptr, &luabind::CollectByFree<SimpleGUID>);
    guid.Static<&Instance>("Instance");
    guid.Method<&SimpleGUID::Generate>("Generate");
    // The text lives in one shared buffer; scripts get their own copy of it.
    guid.Method<&SimpleGUID::ToStringUnsafe>("ToStringUnsafe");

    // A read-only view of the engine's null identifier, which lives for the
    // whole run.
    RegisterConstantView(module.GetState(), "ZERO", &kNullGUID);
}
