/*
 * Drives the analytics client from Begin through the Add calls to End, and checks the JSON bodies
 * that reach a recording transport. The test thread builds requests in pooled slots, while the
 * worker thread takes committed ones and passes their bodies to Send. Flush is the meeting point:
 * bodies are read after it, when the queued requests have been handled. A gate in the transport
 * can hold the worker inside Send, which keeps slots busy and forces the pool to grow.
 */
#include "online/VornexAnalytics.h"
#include "online/AnalyticsRequest.h"
#include "online/AnalyticsTransport.h"
#include "online/ServerRequestThread.h"
#include "platform/Event.h"
#include "support/ConsoleCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace
{
// Records the bodies it is given; while `gate` is closed, Send blocks, so
// the worker stalls with its queue filling up.
class RecordingTransport final : public AnalyticsTransport
{
public:
    bool Send(const std::string& body) override
    {
        if (blockFirst)
        {
            // The flag is cleared before the wait, so only one Send stalls. The wait comes before
            // the lock is taken, so Bodies can still be called while the worker is held.
            blockFirst = false;
            gate.Wait(-1);
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bodies.push_back(body);
        return failing;
    }
    std::vector<std::string> Bodies()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Returns a copy made under the lock, so the caller can inspect it while the worker adds
        // more.
        return m_bodies;
    }

    // Manual reset keeps the gate open once it is set, so a later wait on it returns at once.
    platform::Event gate{platform::Event::ResetMode::Manual};
    std::atomic<bool> blockFirst{false};
    std::atomic<bool> failing{false};

private:
    std::mutex m_mutex;
    std::vector<std::string> m_bodies;
};

class AnalyticsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The transport is in place before the worker starts, and Init needs a running worker:
        // with a stopped one it returns false.
        m_worker.SetTransport(&m_transport);
        ASSERT_TRUE(m_worker.Start());
        ASSERT_TRUE(m_analytics.Init(m_worker));
    }
    void TearDown() override
    {
        // A test that ends early may leave the worker waiting in Send. Opening the gate first lets
        // it move on before the shutdown and stop below.
        m_transport.gate.Set();
        m_analytics.Shutdown();
        m_worker.Stop();
    }

    void Send(const char* table, i32 value)
    {
        m_analytics.Begin(table);
        m_analytics.AddInt("value", value);
        m_analytics.End(true);
    }

    testsupport::TempHome m_home;
    testsupport::ConsoleCapture m_log{m_home.Path()};
    // Declared before the worker, which holds a pointer to it, so it is destroyed after the
    // worker.
    RecordingTransport m_transport;
    ServerRequestThread m_worker;
    VornexAnalytics m_analytics;
};

TEST_F(AnalyticsTest, BuildsOneCompactJsonBodyPerCommittedRequest)
{
    m_analytics.Begin("days");
    m_analytics.AddInt("day", 3);
    m_analytics.AddInt("day", 4); // a later value of the same name wins
    m_analytics.AddFloat("food", 1.5f);
    m_analytics.AddString("who", "Anna");
    // A null value must become an empty JSON string and must not drop the entry.
    m_analytics.AddString("empty", nullptr);
    // The name comes first and the value second. The name of 200 characters is expected back cut
    // to 127, with its value "long" untouched.
    m_analytics.AddString(std::string(200, 'n').c_str(), "long");
    m_analytics.End(true);
    m_analytics.AddInt("late", 1); // after End: ignored
    m_worker.Flush();

    const std::string longName(127, 'n');
    ASSERT_EQ(m_transport.Bodies().size(), 1u);
    EXPECT_EQ(
        m_transport.Bodies()[0],
        "{\"floatValues\":{\"food\":1.5},\"intValues\":{\"day\":4},\"stringValues\":{\"empty\":\"\",\"" +
            longName + "\":\"long\",\"who\":\"Anna\"},\"tableName\":\"days\"}\n");
    EXPECT_TRUE(m_log.Contains("VornexAnalytics: Begin [days]"));
    EXPECT_TRUE(m_log.Contains("VornexAnalytics: End [1]"));
    EXPECT_TRUE(m_log.Contains("Request complete: 1"));
}

TEST_F(AnalyticsTest, SectionsWithoutValuesAreNullAndFailuresAreLogged)
{
    m_transport.failing = true;
    m_analytics.Begin("t");
    m_analytics.AddString("a", "x");
    m_analytics.End(true);
    m_worker.Flush();
    // A section with no values appears as null and is not left out, so a body has the same four
    // keys whatever was added.
    ASSERT_EQ(m_transport.Bodies().size(), 1u);
    EXPECT_EQ(
        m_transport.Bodies()[0],
        "{\"floatValues\":null,\"intValues\":null,\"stringValues\":{\"a\":\"x\"},\"tableName\":\"t\"}\n");
    EXPECT_TRUE(m_log.Contains("Request complete: 0"));
}

TEST_F(AnalyticsTest, DiscardedAndAbandonedRequestsAreNeverSent)
{
    m_analytics.Begin("discarded");
    m_analytics.AddInt("x", 1);
    m_analytics.End(false);

    m_analytics.Begin("abandoned");
    m_analytics.AddInt("x", 2);
    m_analytics.Begin("kept"); // takes the first idle slot: the open one
    m_analytics.AddInt("y", 3);
    m_analytics.End(true);
    m_worker.Flush();

    // Neither "discarded" nor "abandoned" may produce a body. The kept one holds only y, which
    // shows that the reused slot lost the x value 2 from the open request.
    ASSERT_EQ(m_transport.Bodies().size(), 1u);
    EXPECT_EQ(
        m_transport.Bodies()[0],
        "{\"floatValues\":null,\"intValues\":{\"y\":3},\"stringValues\":null,\"tableName\":\"kept\"}\n");
    EXPECT_EQ(m_analytics.GetSlotCount(), VornexAnalytics::kSlotGrowth);
}

TEST_F(AnalyticsTest, TheNinthRequestWithAStalledWorkerGrowsThePool)
{
    // Holds the worker in its first Send, so none of the eight slots becomes idle while the burst
    // is queued. The ninth request, with value 8, then finds no free slot and the pool goes from 8
    // to 16.
    m_transport.blockFirst = true;
    for (i32 i = 0; i < 8; ++i)
    {
        Send("burst", i);
    }
    EXPECT_EQ(m_analytics.GetSlotCount(), 8u);
    Send("burst", 8);
    EXPECT_EQ(m_analytics.GetSlotCount(), 16u);
    EXPECT_TRUE(m_log.Contains("VornexAnalytics: no idle requests - resizing request list [8 -> 16]"));

    m_transport.gate.Set();
    m_worker.Flush();
    const auto bodies = m_transport.Bodies();
    ASSERT_EQ(bodies.size(), 9u);
    EXPECT_NE(bodies[8].find("\"value\":8"), std::string::npos);

    // Sent slots are reused: no further growth.
    for (i32 i = 0; i < 16; ++i)
    {
        Send("again", i);
        // Flushing after each request returns its slot before the next Begin, so sixteen more
        // requests fit without growth.
        m_worker.Flush();
    }
    EXPECT_EQ(m_analytics.GetSlotCount(), 16u);
}

TEST(AnalyticsDisabledTest, ADisabledClientOnlyLogs)
{
    testsupport::TempHome home;
    testsupport::ConsoleCapture log(home.Path());
    ServerRequestThread stopped;
    VornexAnalytics analytics;
    // Begin, the Add calls and End must stay callable after a failed Init. Begin and End still
    // write their log lines, but no slots are created and nothing is queued.
    EXPECT_FALSE(analytics.Init(stopped)); // the worker is not running
    analytics.Begin("t");
    analytics.AddInt("x", 1);
    analytics.End(true);
    EXPECT_EQ(analytics.GetSlotCount(), 0u);
    EXPECT_TRUE(log.Contains("VornexAnalytics: Begin [t]"));
    EXPECT_TRUE(log.Contains("VornexAnalytics: End [1]"));
    EXPECT_FALSE(log.Contains("Request to send"));
}
} // namespace
