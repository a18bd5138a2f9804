// The element pointer (LuaUIPointer) and the event agent (UIEventLuaAgent).
#include "bindings/entities/LuaWeakPointerRows.h"
#include "bindings/ui/LuaUIPointer.h"
#include "bindings/ui/UIBindings.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaNilOr.h"
#include "script/binding/LuaObjectRuntime.h"
#include "ui/UIEventLuaAgent.h"

namespace
{
// Register(element, kind, value [, flags]): the value is a script number
// (an integer) that UIEventAgent:UITrigger receives as a signed 32-bit
// number; its low 32 bits are kept, so negative numbers come back as given.
// No function hands scripts a pointer-sized value, so the value is never
// read through one. Nil registers nothing.
void Register(LuaNilOr<UIElement> element, u32 kind, i64 value, u32 flags)
{
    UIEventLuaAgent::Register(element.object, kind, static_cast<u64>(value), flags);
}
} // namespace

void BindUIPointerAndEventAgent(LuaModuleScope& module)
{
    {
        LuaClassBinding<LuaUIPointer> pointer(module, "LuaUIPointer", nullptr,
                                              &luabind::CollectByDelete<LuaUIPointer>);
        weakpointerrows::Bind<LuaUIPointer, UIElement>(pointer);
    }
    // The type of the agent's user value as the package names it; no class
    // table and no value of it reach scripts.
    DeclareLuaType(module.GetState(), "uintptr_t");
    {
        LuaClassBinding<UIEventLuaAgent> agent(module, "UIEventLuaAgent", nullptr, nullptr);
        agent.Static<&Register>("Register", luabind::Defaults<u32>{{UIEVENTFLAG_ONENABLE}});
    }
}
