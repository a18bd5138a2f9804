// The walking-link evaluator and its script calls.
//
// Every call goes through CallScriptMethod, which keeps the promises the
// path search relies on: the script stack is left as it was found; a class
// the script host does not know as an evaluator class is warned about once
// per name (a designer's misspelt class name in a room template) and its
// calls answer false, so its links stay refused; a method the class does
// not define answers false as its missing result reads; and a method that
// raises an error is logged once for its class and method and not called
// again, since a path search asks every evaluator of every link it
// considers and a broken script would otherwise run, and fail, thousands
// of times a search.
#include "game/movement/VCDravonWalkingLinkEvaluator.h"

#include "core/containers/Dynarray.h"
#include "core/log/GameConsole.h"
#include "core/weak/SafePointer.h"
#include "game/entities/DravonGameEntity.h"
#include "script/LuaWrapper.h"
#include "script/binding/LuaObjectRuntime.h"

#include <lua.hpp>

namespace
{
struct EvalFailedMethod
{
    NameString ClassName;
    NameString Method;
};

// The methods that raised an error, by script class, and the class names
// already warned about as no evaluator class. Main thread only, like every
// script call.
DynarraySafe<EvalFailedMethod>& EvalFailedMethods()
{
    static DynarraySafe<EvalFailedMethod> failed;
    return failed;
}

DynarraySafe<NameString>& EvalWarnedClasses()
{
    static DynarraySafe<NameString> warned;
    return warned;
}

bool EvalHasFailed(const NameString& className, const NameString& method)
{
    const DynarraySafe<EvalFailedMethod>& failed = EvalFailedMethods();
    for (i32 i = 0; i < failed.Size(); ++i)
    {
        if (failed[i].ClassName == className && failed[i].Method == method)
            return true;
    }
    return false;
}

// Whether the script host knows the class as a walking-link evaluator
// class. A class of another family is refused too: the evaluator would be
// pushed to scripts as an object of that family, and that family's bound
// methods would read it as one. The first time a name is refused, a
// warning says why.
bool EvalIsEvaluatorClass(const NameString& className)
{
    lua_State* state = g_luaWrapper.GetState();
    const char* refusal = nullptr;
    if (!IsLuaClassDeclared(state, className.c_str()))
    {
        refusal = "is not declared";
    }
    else
    {
        luaL_getmetatable(state, className.c_str());
        const bool derives = LuaClassDerivesFrom(state, -1, VCDravonWalkingLinkEvaluator::kRTTIClassName);
        lua_pop(state, 1);
        if (derives)
            return true;
        refusal = "does not derive from \"VCDravonWalkingLinkEvaluator\"";
    }
    DynarraySafe<NameString>& warned = EvalWarnedClasses();
    for (i32 i = 0; i < warned.Size(); ++i)
    {
        if (warned[i] == className)
            return false;
    }
    warned.Add(className);
    GameConsole::PrintWarningMessage(kChannelGeneral,
                                     "[WARNING] [VCDravonWalkingLinkEvaluator] script class \"%s\" %s: its "
                                     "walking links are refused",
                                     className.c_str(), refusal);
    return false;
}
} // namespace

VCDravonWalkingLinkEvaluator::VCDravonWalkingLinkEvaluator(const NameString& luaClassName)
    : m_luaClassName(luaClassName)
{
    CallScriptMethod("Init", 0, 0);
}

VCDravonWalkingLinkEvaluator::~VCDravonWalkingLinkEvaluator() = default;

const char* VCDravonWalkingLinkEvaluator::GetLuaClassName() const
{
    return m_luaClassName.IsEmpty() ? kRTTIClassName : m_luaClassName.c_str();
}

void VCDravonWalkingLinkEvaluator::ForgetScriptFailures()
{
    EvalFailedMethods().Clear();
    EvalWarnedClasses().Clear();
}

bool VCDravonWalkingLinkEvaluator::CallScriptMethod(const char* method, i32 argumentCount, i32 resultCount)
{
    // Without a Lua state the pushes did nothing: there is nothing to pop.
    if (!g_luaWrapper.IsOpen())
        return false;
    const NameString className(GetLuaClassName());
    const NameString methodName(method);
    if (!EvalIsEvaluatorClass(className) || EvalHasFailed(className, methodName) ||
        !g_luaWrapper.HasClassMethod(this, className.c_str(), method))
    {
        g_luaWrapper.Pop(argumentCount);
        return false;
    }
    // The host removes the arguments of a failed call itself. The method may
    // release this evaluator: nothing of it is touched after the call.
    if (g_luaWrapper.CallObjectMethod(this, method, argumentCount, resultCount))
        return true;
    EvalFailedMethod failed;
    failed.ClassName = className;
    failed.Method = methodName;
    EvalFailedMethods().Add(failed);
    GameConsole::PrintErrorMessage(
        kChannelGeneral,
        "[ERROR] [VCDravonWalkingLinkEvaluator] method \"%s\" of script class \"%s\" "
        "failed; it is not called again for this class",
        method, className.c_str());
    return false;
}

bool VCDravonWalkingLinkEvaluator::Evaluate(DravonGameEntity* walker, bool directionFlag)
{
    // Scripts reach this through the class's bound "Evaluate" row, which a
    // class without a method of its own finds where its method would be: a
    // call made while this evaluator's script answers has no answer of its
    // own, instead of calling the row again without end.
    if (m_evaluating)
        return false;
    const SafePointer<VCDravonWalkingLinkEvaluator> alive(this);
    m_evaluating = true;
    // Scripts see the walker as an object of its own script class; none is
    // nil.
    g_luaWrapper.PushObject(walker);
    g_luaWrapper.PushBool(directionFlag);
    const bool called = CallScriptMethod("Evaluate", 2, 1);
    // The script may have released this evaluator.
    if (VCDravonWalkingLinkEvaluator* self = alive.Get())
        self->m_evaluating = false;
    if (!called)
        return false;
    const bool allowed = g_luaWrapper.ToBool(-1);
    g_luaWrapper.Pop(1);
    return allowed;
}

bool VCDravonWalkingLinkEvaluator::ShouldPerformPendingAction(ScriptObject* pendingAction)
{
    g_luaWrapper.PushObject(pendingAction);
    if (!CallScriptMethod("ShouldPerformPendingAction", 1, 1))
        return false;
    const bool perform = g_luaWrapper.ToBool(-1);
    g_luaWrapper.Pop(1);
    return perform;
}
