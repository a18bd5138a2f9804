#pragma once
#include "platform/Types.h"

struct lua_State;
class LuaWrapper;

// Which script functions game data may call by name. Behaviour trees and
// speech lines name a global function in their data, and that data may come
// from a mod; the name is therefore checked before anything is called, so
// that data cannot reach what the sandbox keeps behind the scripts' own code
// (a loader such as dofile or loadstring run with a text from the data,
// collectgarbage("stop"), os.remove, engine bindings).
//
// The rule, one for every caller: the name is a plain identifier (a letter
// or "_", then letters, digits and "_"), and the global of that name, read
// raw from the globals table (no script runs during the look-up), is a
// function that a game or mod script defined with `function`. Refused:
//  - names with dots, brackets, spaces or anything else (no path into a
//    library table such as "os.remove");
//  - a missing global, and a value that is not a function (a table, a
//    string ...);
//  - host functions: every standard-library, loader and engine-binding
//    function is one, also when a script stored it under another global
//    name (`run = dofile`);
//  - whole compiled chunks (what load, loadstring and loadfile return): a
//    chunk is a script, not a function of one.
// A script function may of course call anything itself: what scripts
// expose is their authors' decision; what data names is not.
//
// Main thread only, like the script host.

enum class ScriptDataCallRefusal : u8
{
    None = 0,
    // No interpreter, or no room left on its stack.
    NoInterpreter,
    NotAName,
    NotAFunction,
    HostFunction,
    ScriptChunk,
};

// The reason in words, for the warning line ("" for None).
const char* DescribeScriptDataCallRefusal(ScriptDataCallRefusal refusal);

// Applies the rule to `name` in `state` (null: NoInterpreter). With None the
// function is pushed; otherwise nothing is, and the stack is as it was.
ScriptDataCallRefusal PushDataCallableScriptFunction(lua_State* state, const char* name);

// Calls the global function `name` with the `nargs` arguments pushed before
// it and `nresults` results, as LuaWrapper::CallGlobalFunction does, once the
// rule allows it. A refused name logs the warning "Script function \"%s\"
// may not be called from game data: %s" (channel 4) with the name and the
// reason, removes the arguments and answers false; without an interpreter
// the answer is a silent false. A call that raises is logged by the host
// ("LUA: error in '%s'") and answers false. On false the stack is as it was
// before the arguments were pushed; on true the results are on top.
bool CallDataNamedScriptFunction(LuaWrapper& host, const char* name, i32 nargs, i32 nresults);
