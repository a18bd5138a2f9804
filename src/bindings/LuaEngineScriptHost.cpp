#include "bindings/LuaEngineScriptHost.h"

#include "bindings/ProgramScriptBindings.h"
#include "script/LuaScriptCalls.h"
#include "script/LuaWrapper.h"
#include "script/ScriptFiles.h"
#include "text/StringManager.h"

namespace
{
// Runs on the crashing thread: the host's descriptor dump allocates nothing.
void WriteScriptStack(int fd, const void*)
{
    g_luaWrapper.DumpLuaStackToDescriptor(fd);
}
} // namespace

bool LuaEngineScriptHost::Init()
{
    if (!g_luaWrapper.Init())
        return false;
    RegisterProgramScriptBindings(m_game);
    return true;
}

void LuaEngineScriptHost::Close()
{
    g_luaWrapper.Close();
}

bool LuaEngineScriptHost::ExecuteFile(const char* name, const char* folder)
{
    return RunScriptFile(name, folder, true);
}

void LuaEngineScriptHost::CollectGarbageStep()
{
    g_luaWrapper.Update();
}

void LuaEngineScriptHost::SetLanguage(const LanguageRecord& language)
{
    if (g_stringManager)
        g_stringManager->SetCurrentLanguage(language);
}

bool LuaEngineScriptHost::ExecuteString(const char* text)
{
    return GetLuaScriptCalls().ExecuteString(text);
}

bool LuaEngineScriptHost::CallObjectMethod(ScriptObject* object, const char* method, const char* textArgument)
{
    return GetLuaScriptCalls().CallObjectMethod(object, method, textArgument);
}

CrashHandler::ScriptStackWriter LuaEngineScriptHost::GetCrashStackWriter(const void*& context)
{
    context = nullptr;
    return &WriteScriptStack;
}
