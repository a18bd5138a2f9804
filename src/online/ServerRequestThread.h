#pragma once
#include "core/thread/BaseThread.h"

class AnalyticsTransport;

// The online request worker ("ServerRequestThread"): runs the analytics jobs
// posted by VornexAnalytics as deferred calls, in order. Fed by the main
// thread only (it has no producer lock).
class ServerRequestThread final : public BaseThread
{
public:
    ServerRequestThread();
    // Stops the worker, within a bound (see BaseThread::StopWithin).
    ~ServerRequestThread() override;

    // The process-wide worker, built on first use.
    static ServerRequestThread& Get();

    // Main thread, before Start or while no request is queued. Null restores
    // the null transport. The transport must outlive its use.
    void SetTransport(AnalyticsTransport* transport);
    // Worker thread.
    AnalyticsTransport& Transport() { return *m_transport; }

private:
    AnalyticsTransport* m_transport;
};
