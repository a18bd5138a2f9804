#pragma once

class ScriptObject;

// The calls by name that the frame update and the schedulers make into
// scripts. The program wires the script host behind it; the engine runs
// without one (no script runs). Main thread only.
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
};
