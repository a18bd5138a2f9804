#include "online/ServerRequestThread.h"

#include "online/AnalyticsTransport.h"

namespace
{
NullAnalyticsTransport g_nullTransport;
} // namespace

ServerRequestThread::ServerRequestThread() : BaseThread(kServerRequestWorker), m_transport(&g_nullTransport)
{
}

ServerRequestThread::~ServerRequestThread()
{
    // Stops here, while the jobs still find this class whole: the exit
    // handlers destroy the process-wide worker without anyone having
    // stopped it.
    StopWithin(kDestructorStopMilliseconds);
}

ServerRequestThread& ServerRequestThread::Get()
{
    static ServerRequestThread s_thread;
    return s_thread;
}

void ServerRequestThread::SetTransport(AnalyticsTransport* transport)
{
    m_transport = transport != nullptr ? transport : &g_nullTransport;
}
