#pragma once
#include "app/crash/CrashHandler.h"
#include "script/ScriptCallInterface.h"
#include "text/LanguageID.h"

// The script host as the engine core starts, drives and closes it. The
// program wires the Lua host behind it; the engine runs without one (no
// script runs, and the string manager keeps its current language). Main
// thread only.
class EngineScriptHost : public ScriptCallInterface
{
public:
    // Creates the script state. False when it cannot be created.
    virtual bool Init() = 0;
    // Closes the state; called only after a successful Init.
    virtual void Close() = 0;
    // Runs "<name>.lua" from `folder` through the file system; a missing file
    // is reported by the host.
    virtual bool ExecuteFile(const char* name, const char* folder) = 0;
    // One incremental collection step (every engine update step).
    virtual void CollectGarbageStep() = 0;
    // One whole collection cycle, when scripts ask for it.
    virtual void CollectGarbageFull() = 0;
    // Makes `language` (a registered language of the string manager) the
    // language in use: string tables, fonts and UI.
    virtual void SetLanguage(const LanguageID& language) = 0;
    // What the crash handler calls to write the script call stack, with its
    // context; null when the host cannot write one.
    virtual CrashHandler::ScriptStackWriter GetCrashStackWriter(const void*& context)
    {
        context = nullptr;
        return nullptr;
    }
};
