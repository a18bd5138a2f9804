#pragma once
#include "core/containers/Dynarray.h"
#include "platform/Types.h"

class ServerRequestThread;
class VornexAnalyticsRequestInternals;

// Collects named values into requests for named tables and hands finished
// requests to the "ServerRequestThread" worker, which sends them as JSON.
//
// Requests live in pooled slots: a slot is idle, open (between Begin and
// End), in flight (committed, not yet sent) and then reusable. Begin takes
// the first slot that is not in flight or whose send finished, growing the
// pool by 8 when none is. Main thread only; the worker reports back only
// through each request's done flag.
class VornexAnalytics
{
public:
    static constexpr u32 kSlotGrowth = 8;

    VornexAnalytics() = default;
    // Never reaches the worker, which may be a static object destroyed
    // before this one: call Shutdown for an orderly end. Frees the requests
    // the worker no longer holds and leaves the others to it.
    ~VornexAnalytics();
    VornexAnalytics(const VornexAnalytics&) = delete;
    VornexAnalytics& operator=(const VornexAnalytics&) = delete;

    // The process-wide client.
    static VornexAnalytics& Get();

    // Creates 8 slots and enables the client. False (logged, client stays
    // disabled) when `worker` is not running: requests would never leave.
    bool Init(ServerRequestThread& worker);
    void Begin(const char* tableName);
    // Ignored while disabled, with no open request, or while the open slot's
    // earlier send is still in flight.
    void AddInt(const char* name, i32 value);
    void AddFloat(const char* name, float value);
    void AddString(const char* name, const char* text);
    // Commits (sends) or discards the open request.
    void End(bool commit);
    // Queues the release of every request on the worker and disables the
    // client. Call before the worker stops; its stop runs the queued jobs.
    void Shutdown();

    bool IsEnabled() const { return m_enabled; }
    u32 GetSlotCount() const { return static_cast<u32>(m_slots.Size()); }
    i32 GetOpenSlotIndex() const { return m_openSlot; }

private:
    struct Slot
    {
        VornexAnalyticsRequestInternals* internals;
        bool inFlight;
        bool open;
    };

    bool AppendSlots(u32 count);
    // Releases the slot's internals on the worker and gives it fresh ones.
    void ResetSlot(Slot& slot);
    // The open slot when values may be added to it, else null.
    VornexAnalyticsRequestInternals* WritableRequest();
    void QueueJob(u32 kind, VornexAnalyticsRequestInternals* internals);

    bool m_enabled = false;
    i32 m_openSlot = -1;
    Dynarray<Slot*> m_slots;
    ServerRequestThread* m_worker = nullptr;
};
