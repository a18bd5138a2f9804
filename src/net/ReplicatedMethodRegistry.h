#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"

// The engine-side record of the script methods decorated as replicated: ids
// are handed out in registration order from 0 after each reset, so every
// machine of a game must register the same methods in the same order. The
// script host keeps the functions; this keeps what the engine checks before
// it lets a received call run. Main thread only.
class ReplicatedMethodRegistry
{
public:
    static constexpr u32 kMaxMethods = 255; // ids 0..254; 255 marks an unset id

    struct Info
    {
        bool ToServer = false; // the call runs on the server (else on the client)
        bool Reliable = false;
        bool IsPlayerClass = false;
        i32 Flags = 0; // REPLICATEMETHOD_NOLOG
        // The script class that decorated the method: a received call runs
        // only on an object of this class or of a class derived from it.
        NameString ClassName;
    };

    // Forgets every registration; the next id is 0.
    void Reset();
    // The new method's id, or -1 (logged) when 255 methods are registered.
    i32 Register(const char* className, const char* methodName, bool toServer, bool reliable, i32 flags);
    // Null for an id without registration.
    const Info* Find(u8 id) const;
    u32 GetCount() const { return m_count; }

    // Whether a call of `id` received by a machine of `role` (1 server,
    // 2 client) may run: the method must be registered and decorated for
    // that direction.
    bool AcceptsFromPeer(u8 id, i32 role) const;

private:
    Info m_methods[kMaxMethods];
    u32 m_count = 0;
};
