#pragma once

// Told of every script file the host runs, before it is compiled; the game
// uses one to collect the files a run loaded. Called on the main thread.
class LuaWrapperFileExecutionCallbackObject
{
public:
    // `folder` may be null.
    virtual void OnFileExecuted(const char* name, const char* folder) = 0;
    virtual ~LuaWrapperFileExecutionCallbackObject() = default;
};
