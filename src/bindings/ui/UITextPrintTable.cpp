// uitext_printtable (text box, table [, key list]): writes a script table
// into a text box, one "key = value," line per entry.
#include "bindings/ui/UIBindings.h"

#include "core/log/GameConsole.h"
#include "script/ScriptObject.h"
#include "script/binding/LuaObjectRuntime.h"
#include "ui/elements/UITextBase.h"

#include <lua.hpp>

#include <cmath>
#include <cstdio>
#include <string>

namespace
{
constexpr const char* kPrintTableName = "uitext_printtable";
// The text is built in a buffer of this many bytes, its terminator
// included.
constexpr size_t kPrintTableBufferBytes = 8192;

// One key or value as the table print shows it. Reads a copy of the value,
// so that a key being iterated is never converted in place.
void AppendPrinted(lua_State* state, int index, std::string& out)
{
    switch (lua_type(state, index))
    {
    case LUA_TNIL:
        out += "nil";
        return;
    case LUA_TBOOLEAN:
        out += lua_toboolean(state, index) ? "true" : "false";
        return;
    case LUA_TNUMBER:
    {
        // Script numbers are shown as the single-precision values scripts
        // mean: whole numbers (within a thousandth above) without decimals.
        const float value = static_cast<float>(lua_tonumber(state, index));
        const float whole = std::floor(value);
        char buffer[64];
        if (value - whole < 0.001f && std::fabs(whole) < 2147483648.0f)
            std::snprintf(buffer, sizeof(buffer), "%d", static_cast<int>(whole));
        else if (value - whole < 0.001f)
            std::snprintf(buffer, sizeof(buffer), "%.0f", static_cast<double>(whole));
        else
            std::snprintf(buffer, sizeof(buffer), "%.6f", static_cast<double>(value));
        out += buffer;
        return;
    }
    case LUA_TSTRING:
    {
        size_t length = 0;
        const char* text = lua_tolstring(state, index, &length);
        out += '"';
        out.append(text, length);
        out += '"';
        return;
    }
    default:
        out += lua_typename(state, lua_type(state, index));
        return;
    }
}

// Appends the line of the key at -2 and the value at -1. False, with
// nothing appended, when the line would not fit the buffer.
bool AppendLine(lua_State* state, std::string& text)
{
    std::string line;
    AppendPrinted(state, -2, line);
    line += " = ";
    AppendPrinted(state, -1, line);
    line += ",\n";
    if (text.size() + line.size() > kPrintTableBufferBytes - 1)
        return false;
    text += line;
    return true;
}

// Builds the text of the table at index 2 (keys from the list at index 3
// when there is one). False when it was cut at its last whole line.
bool BuildTableText(lua_State* state, std::string& text)
{
    if (lua_istable(state, 3))
    {
        for (int i = 1;; ++i)
        {
            lua_rawgeti(state, 3, i);
            if (lua_isnil(state, -1))
            {
                lua_pop(state, 1);
                return true;
            }
            lua_pushvalue(state, -1);
            lua_rawget(state, 2);
            const bool fits = AppendLine(state, text);
            lua_pop(state, 2);
            if (!fits)
                return false;
        }
    }
    lua_pushnil(state);
    while (lua_next(state, 2) != 0)
    {
        const bool fits = AppendLine(state, text);
        lua_pop(state, 1);
        if (!fits)
        {
            lua_pop(state, 1);
            return false;
        }
    }
    return true;
}

int PrintTable(lua_State* state)
{
    // The arguments are checked before anything is built: a script error
    // unwinds past this frame.
    const LuaObjectRef box = ToLuaObject(state, 1, "UITextBox", false);
    if (box.status != LuaObjectStatus::Live)
        RaiseLuaObjectError(state, kPrintTableName, 1, box.status, "UITextBox");
    if (!lua_istable(state, 2))
        RaiseLuaObjectError(state, kPrintTableName, 2, LuaObjectStatus::WrongType, "table");
    auto* textBox = static_cast<UITextBox*>(static_cast<ScriptObject*>(box.address));
    std::string text;
    if (!BuildTableText(state, text))
        GameConsole::PrintWarningMessage(
            kChannelScriptConsole, "%s: the table's text passes %u bytes; it ends at its last whole line",
            kPrintTableName, static_cast<unsigned>(kPrintTableBufferBytes));
    textBox->SetText(text.c_str());
    return 0;
}
} // namespace

void RegisterUITextPrintTable(lua_State* state)
{
    lua_register(state, kPrintTableName, &PrintTable);
}
