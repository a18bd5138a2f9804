#include "EngineTestFixture.h"

#include "core/console/ConsoleLink.h"
#include "core/console/ConsoleTestClient.h"
#include "core/log/GameConsole.h"
#include "platform/net/LoopbackListener.h"
#include "support/ConsoleCapture.h"

#include <string>

using enginetest::EngineTest;
using testsupport::ConsoleCapture;

namespace
{
// A port nothing listens on right now.
u16 FreePort()
{
    platform::LoopbackListener probe;
    return probe.Listen(0) ? probe.Port() : 0;
}

// Reads messages until a log line (type 1) holding `text` arrives.
bool ReceiveLogLine(consoletest::TestClient& client, const std::string& text)
{
    // Bounded: the link sends a handful of lines before the wanted one.
    for (int i = 0; i < 200; ++i)
    {
        u8 type = 0;
        std::string body;
        if (!client.ReadMessage(type, body))
            return false;
        if (type == 1 && body.find(text) != std::string::npos)
            return true;
    }
    return false;
}

class RemoteConsoleStartTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A private port, and no companion program to start.
        ConsoleLink::SetPort(m_port);
        ConsoleLink::SetCompanionFolder(m_home.Path());
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        ConsoleLink::SetPort(kConsoleDefaultPort);
        ConsoleLink::SetCompanionFolder("");
        ConsolePCConnection::SetFactory(nullptr);
    }
    const u16 m_port = FreePort();
};
} // namespace

TEST_F(RemoteConsoleStartTest, TheSavedSettingConnectsTheStartingEngineToTheRemoteConsole)
{
    ASSERT_NE(m_port, 0);
    {
        // A first run turns the setting on and saves it, as the options do.
        ConsoleCapture log(m_home.Path());
        ASSERT_TRUE(StartOn(enginetest::FixtureContainers()));
        m_config.m_connectToExternalConsole = true;
        ASSERT_TRUE(m_engine.SaveConfig());
        m_engine.Close();
    }

    // The next start reads the setting from the saved configuration only.
    m_config.m_connectToExternalConsole = false;
    ConsoleCapture log(m_home.Path());
    ASSERT_TRUE(StartOn(enginetest::FixtureContainers()));
    EXPECT_TRUE(m_config.m_connectToExternalConsole);

    consoletest::TestClient client;
    ASSERT_TRUE(consoletest::WaitUntil([&] { return client.Connect(m_port); }));
    ASSERT_TRUE(ReceiveLogLine(client, "remote console connected"));
    GameConsole::PrintMessage(kLogInfo, kChannelEngine, "from the engine to the remote console");
    EXPECT_TRUE(ReceiveLogLine(client, "from the engine to the remote console"));
    // Without a companion program the link says so, naming no Windows program.
    EXPECT_TRUE(log.Contains("cannot start DebugConsole;"));
}
