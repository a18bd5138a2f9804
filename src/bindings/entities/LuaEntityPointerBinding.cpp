/*
 * Exposes a weak entity reference to scripts through the shared weak-pointer rows, with its
 * objects deleted by the Lua collector.
 */
#include "bindings/entities/EntityBindings.h"
#include "bindings/entities/LuaWeakPointerRows.h"
#include "scene/entities/Entity.h"

void BindLuaEntityPointerClass(LuaModuleScope& module)
{
    LuaClassBinding<LuaEntityPointer> pointer(module, "LuaEntityPointer", nullptr,
                                              &luabind::CollectByDelete<LuaEntityPointer>);
    weakpointerrows::Bind<LuaEntityPointer, Entity>(pointer);
}
