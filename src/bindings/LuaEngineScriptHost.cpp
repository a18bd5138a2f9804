/*
 * Connects the engine's script host interface to the one global Lua host. Init attaches the
 * bindings, opens the interpreter and then installs this object as the receiver of script calls;
 * Close takes the last two steps back in reverse order. Calls by name and releases of script
 * values go on to the shared script calls object, while file runs and collection go straight to
 * the host.
 */
#include "bindings/LuaEngineScriptHost.h"

#include "localization/StringManager.h"
#include "script/LuaScriptCalls.h"
#include "script/LuaWrapper.h"

namespace
{
// Runs on the crashing thread: the host's descriptor dump allocates nothing.
void WriteScriptStack(int fd, const void*)
{
    // Uses the global host directly, which is why the context argument stays unused.
    g_luaWrapper.DumpLuaStackToDescriptor(fd);
}
} // namespace

// The global host outlives this object's bindings, so its pointer to them is cleared here. The
// installed interface is cleared only if it is still this object; another host's installation
// stays.
LuaEngineScriptHost::~LuaEngineScriptHost()
{
    if (ScriptCallInterface::GetInstalled() == this)
        ScriptCallInterface::Install(nullptr);
    g_luaWrapper.SetEngineBindings(nullptr);
}

bool LuaEngineScriptHost::Init()
{
    // Must come before the host's Init, which opens the packages and globals through these
    // bindings. If Init fails they stay attached until the destructor, and no call interface is
    // installed.
    g_luaWrapper.SetEngineBindings(&m_bindings);
    if (!g_luaWrapper.Init())
        return false;
    // Engine objects destroyed from now on forget their script values.
    ScriptCallInterface::Install(this);
    return true;
}

void LuaEngineScriptHost::Close()
{
    // Uninstalled before the interpreter closes, so engine objects destroyed during or after the
    // close no longer call into it through this object.
    if (ScriptCallInterface::GetInstalled() == this)
        ScriptCallInterface::Install(nullptr);
    g_luaWrapper.Close();
}

bool LuaEngineScriptHost::ExecuteFile(const char* name, const char* folder)
{
    return g_luaWrapper.ExecuteFile(name, folder, true);
}

void LuaEngineScriptHost::CollectGarbageStep()
{
    g_luaWrapper.Update();
}

void LuaEngineScriptHost::CollectGarbageFull()
{
    g_luaWrapper.CollectGarbage(true);
}

void LuaEngineScriptHost::SetLanguage(const LanguageID& language)
{
    // The string manager exists only between the engine's start and close; outside that time the
    // language change is dropped.
    if (g_stringManager)
        g_stringManager->LoadLanguage(language);
}

bool LuaEngineScriptHost::ExecuteString(const char* text)
{
    return GetLuaScriptCalls().ExecuteString(text);
}

bool LuaEngineScriptHost::CallObjectMethod(ScriptObject* object, const char* method, const char* textArgument)
{
    return GetLuaScriptCalls().CallObjectMethod(object, method, textArgument);
}

void LuaEngineScriptHost::ReleaseObject(ScriptObject* object)
{
    GetLuaScriptCalls().ReleaseObject(object);
}

void LuaEngineScriptHost::ReleaseUserType(void* object, const char* className)
{
    GetLuaScriptCalls().ReleaseUserType(object, className);
}

CrashHandler::ScriptStackWriter LuaEngineScriptHost::GetCrashStackWriter(const void*& context)
{
    // The writer needs no context, but the caller's variable is still set so that it never holds a
    // stale pointer.
    context = nullptr;
    return &WriteScriptStack;
}
