#pragma once

class LuaWrapper;

// The binding packages and the engine's single objects live above the host,
// so the program hands it this interface before Init (SetEngineBindings).
// Init calls it once the standard libraries, "bitlib" and the replication
// globals are in place and before the host's own table functions: it opens
// the packages in their fixed order, then publishes the engine globals. It
// runs in protected mode, so an error (running out of memory) fails Init
// instead of ending the process. Main thread.
class LuaEngineBindings
{
public:
    virtual ~LuaEngineBindings() = default;

    virtual void OpenEngineBindings(LuaWrapper& host) = 0;
    // Called by the host's ResetReplication after it has set its replication
    // globals and emptied the method table (also once during Init, before
    // OpenEngineBindings): the bindings' replication side starts over with
    // it, so script ids and engine ids stay in step.
    virtual void OnReplicationReset(LuaWrapper& host) { (void)host; }
};
