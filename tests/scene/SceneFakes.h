#pragma once
#include "scene/entities/Entity.h"
#include "script/ScriptCallInterface.h"

#include <string>
#include <vector>

namespace fakes
{
// Records every script call as "text", "Class.Method" or "Class.Method(arg)",
// and lets a test react to a call.
class RecordingScripts : public ScriptCallInterface
{
public:
    bool ExecuteString(const char* text) override
    {
        Calls.push_back(text);
        return true;
    }
    bool CallObjectMethod(ScriptObject* object, const char* method, const char* textArgument) override
    {
        std::string call = std::string(object->GetLuaClassName()) + "." + method;
        // Null means no argument, while an empty text still adds "()".
        if (textArgument)
            call += std::string("(") + textArgument + ")";
        Calls.push_back(call);
        if (OnObjectCall)
            OnObjectCall(object, method);
        return true;
    }
    void ReleaseObject(ScriptObject*) override {}

    std::vector<std::string> Calls;
    // Called for each object method call, after it was recorded.
    void (*OnObjectCall)(ScriptObject* object, const char* method) = nullptr;
};

// An entity with a name that records what the game object does to it.
class TestEntity : public Entity
{
public:
    // The log is borrowed and must outlive the entity; with null, nothing is recorded.
    explicit TestEntity(std::string name, std::vector<std::string>* log = nullptr)
        : Name(std::move(name)), Log(log)
    {
    }

    const char* GetLuaClassName() const override { return Name.c_str(); }
    void InitInGame() override { Record("InitInGame"); }
    // Only the first number is kept: code 3 is recorded as "Callback3".
    void OnPlaybackFinished(i32 code, i32, i32) override
    {
        Record("Callback" + std::to_string(code));
        if (OnCallback)
            OnCallback(this, code);
    }
    bool IsLoadedClientSide() const override { return LoadedClientSide; }
    void Animate(u32, u32) override { Record("Animate"); }
    void PostUpdate() override { Record("PostUpdate"); }
    void RunTriggerCheck() override { Record("TriggerCheck"); }
    bool UpdateReplicatedProperties(i64 timeUs) override
    {
        LastReplicatedTime = timeUs;
        Record("UpdateState");
        return StillUpdating;
    }
    void RunReplicatedCallbacks(i64 nowUs, i64 holdUs) override
    {
        (void)holdUs;
        // The mask is logged before it is cleared below: a mask of 5 gives "Commit5", and another
        // run without new changes gives "Commit0".
        Record("Commit" + std::to_string(GetReplicationData().NetworkChangedMask));
        LastCommitTime = nowUs;
        GetReplicationData().NetworkChangedMask = 0;
    }

    void Record(const std::string& what)
    {
        if (Log)
            Log->push_back(Name + "." + what);
    }

    std::string Name;
    std::vector<std::string>* Log;
    bool LoadedClientSide = true;
    bool StillUpdating = true;
    // Both times start at -1 so that a call at time 0 can be told from no call.
    i64 LastReplicatedTime = -1;
    i64 LastCommitTime = -1;
    void (*OnCallback)(TestEntity* self, i32 code) = nullptr;
};
} // namespace fakes
