#pragma once

class ScriptObject;

// The calls by name that the frame update and the schedulers make into
// scripts, and the release of an engine object's script value. The program
// wires the script host behind it; the engine runs without one (no script
// runs). Main thread only.
class ScriptCallInterface
{
public:
    virtual ~ScriptCallInterface() = default;

    // Compiles and runs `text` as a chunk; false (reported by the host) on
    // a compile or run error.
    virtual bool ExecuteString(const char* text) = 0;
    // Calls the method `method` of the object's script class with the object
    // as self and, when `textArgument` is not null, that text as the one
    // argument. A class without the method is no call and no error.
    virtual bool CallObjectMethod(ScriptObject* object, const char* method, const char* textArgument) = 0;
    // Calls the function `functionName` of the script class table
    // `className` without arguments and reads its one result as a boolean
    // into `result`. False, `result` untouched, when the class or the
    // function does not exist, the call fails, or there is no script host.
    virtual bool CallStaticFunction(const char* className, const char* functionName, bool& result)
    {
        (void)className;
        (void)functionName;
        (void)result;
        return false;
    }
    // Forgets the object's script value before the object is deleted (see
    // LuaWrapper::ReleaseObject).
    virtual void ReleaseObject(ScriptObject* object) = 0;
    // The same for an engine object that is not a ScriptObject, pushed to
    // scripts under `className` (see LuaWrapper::ReleaseUserType). Nothing
    // without a script host.
    virtual void ReleaseUserType(void* object, const char* className)
    {
        (void)object;
        (void)className;
    }

    // The interface ScriptObject::DestroyFromScript releases through: the
    // program installs its host's while the host is open, null otherwise.
    static ScriptCallInterface* GetInstalled() { return s_installed; }
    static void Install(ScriptCallInterface* calls) { s_installed = calls; }

private:
    static inline ScriptCallInterface* s_installed = nullptr;
};
