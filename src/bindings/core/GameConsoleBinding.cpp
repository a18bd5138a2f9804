#include "bindings/core/CoreBindings.h"
#include "core/log/GameConsole.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"

#include <lua.hpp>

// The logger's rows. The logger is static, so every row works without an
// object: scripts call them on gConsole ("gConsole:Print(text)") and on the
// class table either way ("GameConsole.Print(text)", "GameConsole:Print(text)").
namespace
{
// The text of a print row: argument 1 when it is a string or number (a call
// without receiver), else argument 2; null (nothing printed) otherwise.
const char* TextArgument(lua_State* state)
{
    for (int index = 1; index <= 2; ++index)
    {
        if (lua_type(state, index) == LUA_TSTRING || lua_type(state, index) == LUA_TNUMBER)
            return lua_tostring(state, index);
    }
    return nullptr;
}

template <void (*Print)(const char*)> int PrintRow(lua_State* state)
{
    Print(TextArgument(state));
    return 0;
}
} // namespace

void BindGameConsoleClass(LuaModuleScope& module)
{
    LuaClassBinding<GameConsole> console(module, "GameConsole", nullptr, nullptr);
    // Channel 4 at severity 2, 3 and 4; an error is flushed before the row
    // returns.
    console.NamedRawFunction("Print", &PrintRow<&GameConsole::Print>);
    console.NamedRawFunction("PrintWarning", &PrintRow<&GameConsole::PrintWarning>);
    console.NamedRawFunction("PrintError", &PrintRow<&GameConsole::PrintError>);
    // The remote console's controls; arguments are ignored.
    console.Static<&GameConsole::Toggle>("Toggle");
    console.Static<&GameConsole::Show>("Show");
    console.Static<&GameConsole::Hide>("Hide");
    console.Static<&GameConsole::Cls>("Cls");
}
