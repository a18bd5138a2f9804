#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "script/ScriptObject.h"

class DravonComponentConfig;
class DravonComponentHost;
struct DravonComponentClassRow;
struct DravonMovementStateInfo;

// One piece of a game entity's behaviour. A component lives on a component
// host (DravonComponentHost.h), hears the host events it subscribed to and
// answers queries by writing into the event's payload; components never call
// one another. A script-driven component (UsesScript) also calls methods of
// a script class: its configuration's "LuaClassName", else its class name.
//
// A subclass names its class to the constructor, which looks up its row in
// the class table (DravonComponentClassTable.h): that row decides what
// GetClassName, UsesScript and HasSavedState answer. The constructor of the
// subclass lists the events it subscribes to (SubscribeTo); an id listed
// twice is heard twice.
//
// Components are created by their configuration, attached by the host's
// AddComponent and released by the host; never created by class name.
// Main thread only.
class DravonComponent : public RTTIReflected<DravonComponent, ScriptObject>
{
public:
    static constexpr const char* kRTTIClassName = "DravonComponent";
    static constexpr bool kRTTICreatable = false;
    // A root record: script visibility adds no level to the stored state of
    // the classes that save one.
    using Base = RTTIPolyBaseClass;
    static void RegisterRTTI(RTTIClassBuilder<DravonComponent>&) {}

    // `className` is the subclass's own class name (null: this base class);
    // `config` the configuration that made the component, or null.
    explicit DravonComponent(const char* className = nullptr, DravonComponentConfig* config = nullptr);
    ~DravonComponent() override;
    DravonComponent(const DravonComponent&) = delete;
    DravonComponent& operator=(const DravonComponent&) = delete;

    // Forgets the component's script value, then deletes it.
    virtual void Release();
    // The configuration's "LuaClassName" when there is a configuration and
    // the name is set, else GetDefaultLuaClassName.
    const char* GetLuaClassName() const override;
    // Whether the reflected state goes into saved games.
    virtual bool HasSavedState() const;
    // Subscribes to every listed event, in list order, stores the host, then
    // calls the script hook "OnAddToHost" when the component uses script.
    // Overrides call this first.
    virtual void OnAddToHost(DravonComponentHost& host);
    // Calls the script hook "OnRemoveFromHost" when the component uses
    // script, removes the first subscription per listed event, then clears
    // the host.
    virtual void OnRemoveFromHost(DravonComponentHost& host);
    // Handles one event dispatched on `host`. `result` is this listener's own
    // result slot in a dispatch with results, null otherwise: a
    // DravonMovementStateInfo record (SendGameEventWithResults) or one float
    // (SendGameEventWithFloatResults), as the event's payload says. The base
    // ignores every event.
    virtual void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                 void* result);
    // GetClassName as text.
    virtual const char* GetDefaultLuaClassName() const;
    // The class name the look-ups by name compare with (as an interned name):
    // the class's own, or "DravonComponent" for the classes whose row says so.
    virtual const NameString& GetClassName() const;
    virtual bool UsesScript() const;

    const Dynarray<i32>& GetEventIds() const { return m_eventIds; }
    DravonComponentConfig* GetConfig() const { return m_config; }
    // Null while detached.
    DravonComponentHost* GetHost() const { return m_host; }

protected:
    // Adds `eventId` to the events the component subscribes to when it is
    // attached. Constructors call it.
    void SubscribeTo(i32 eventId);
    // Calls `method` of the script class with the component as self; a
    // missing class or method is logged by the script host and skipped.
    void CallScriptHook(const char* method);

private:
    Dynarray<i32> m_eventIds;
    DravonComponentConfig* m_config;
    DravonComponentHost* m_host = nullptr;
    NameString m_className;
    const DravonComponentClassRow* m_classRow;
};
