#pragma once

class LuaModuleScope;

// The script class "LuaUnicodeString" (collector: Clear, free the buffer,
// free) and the code-unit type "unichar" that text pointers are passed as.
// Rows: new() (engine-owned), new_local() and a call of the class table
// (script-owned), delete(); the static Instance, tried as Instance(unichar
// pointer) (a script-owned copy of the text, empty for nil) and otherwise
// Instance() (a script-owned empty string; a light userdata such as
// GetUnicharPtr's selects this one); AppendChar(number), RemoveLastChar(),
// Clear(), GetLength(), GetUnicharPtr() (a light userdata, nil without a
// buffer). Opened by the engine core package.
void BindLuaUnicodeString(LuaModuleScope& module);
