#include "core/console/ConsoleLink.h"
#include "ConsoleTestClient.h"
#include "core/console/ConsoleDispatch.h"
#include "core/log/GameConsole.h"
#include "core/log/LogSettings.h"
#include "platform/net/LoopbackListener.h"
#include "support/ConsoleCapture.h"
#include "support/TempHome.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>

using consoletest::Frame;
using consoletest::TestClient;
using consoletest::WaitUntil;
using testsupport::ConsoleCapture;
using testsupport::TempHome;

namespace
{
// The local address (hex, as the kernel lists it) of the TCP socket
// listening on `port`; empty when there is none.
std::string ListeningAddress(u16 port)
{
    std::ifstream table("/proc/net/tcp");
    std::string line;
    char wanted[8];
    std::snprintf(wanted, sizeof(wanted), ":%04X", static_cast<unsigned>(port));
    while (std::getline(table, line))
    {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        if (state == "0A" && local.size() > 5 && local.substr(local.size() - 5) == wanted)
            return local.substr(0, local.size() - 5);
    }
    return {};
}

// A port nothing listens on right now.
u16 FreePort()
{
    platform::LoopbackListener probe;
    return probe.Listen(0) ? probe.Port() : 0;
}

bool WaitListening(const ConsoleLink& link)
{
    return WaitUntil([&] { return link.GetState() == ConsoleLink::State::Listening && !link.IsConnected(); });
}

// Connects a client and waits until the link has taken it.
bool ConnectClient(TestClient& client, ConsoleLink& link)
{
    return client.Connect(link.BoundPort()) && WaitUntil([&] { return link.IsConnected(); });
}

std::string Body(const char* bytes, size_t length)
{
    return std::string(bytes, length);
}

class ConsoleLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ConsoleLink::SetPort(0);
        ConsoleLink::SetCompanionFolder(m_home.Path());
        SetDebuggerStatus(DebuggerStatus::Run);
    }
    void TearDown() override
    {
        ConsoleLink::SetPort(kConsoleDefaultPort);
        ConsoleLink::SetCompanionFolder("");
        ConsoleLink::SetIdleTimeoutMs(ConsoleLink::kDefaultIdleTimeoutMs);
        ConsolePCConnection::SetFactory(nullptr);
        SetLogSettings(LogSettings{});
        SetDebuggerStatus(DebuggerStatus::Run);
    }
    TempHome m_home;
};
} // namespace

TEST_F(ConsoleLinkTest, ExchangesFramedMessagesWithALoopbackClient)
{
    ConsoleCapture log(m_home.Path());
    platform::Event owner(platform::Event::ResetMode::Auto);
    ConsoleLink link(false, &owner);
    ASSERT_EQ(link.GetState(), ConsoleLink::State::Listening);
    ASSERT_NE(link.BoundPort(), 0);
    EXPECT_EQ(ListeningAddress(link.BoundPort()), "0100007F"); // 127.0.0.1

    // Nobody is connected yet: lines are discarded, not kept for later.
    link.SendLogLine(0, 0, "", 0, "lost", 4);
    EXPECT_EQ(link.QueuedOutgoingCount(), 0u);

    TestClient client;
    ASSERT_TRUE(ConnectClient(client, link));
    // The listening socket is closed while a companion is connected.
    EXPECT_EQ(ListeningAddress(link.BoundPort()), "");

    link.SendLogLine(2, 7, "pre:", 4, "hello", 5);
    link.SendControl(kConsoleClear);
    link.SendValue(0xAB);
    link.SendBlock("\x01\x02\x03", 3);
    const struct
    {
        u8 type;
        std::string body;
    } expected[] = {{1, Body("\x02\x07pre:hello\0", 12)}, {14, ""}, {9, "\xAB"}, {15, "\x01\x02\x03"}};
    for (const auto& e : expected)
    {
        u8 type = 0;
        std::string body;
        ASSERT_TRUE(client.ReadMessage(type, body));
        EXPECT_EQ(type, e.type);
        EXPECT_EQ(body, e.body);
    }

    const std::string block = "0123456789";
    ASSERT_TRUE(
        client.SendBytes(Frame(1, Body("status\0", 7)) + Frame(15, block) + Frame(13, "") + Frame(21, "")));
    ASSERT_TRUE(owner.Wait(2'000));
    char mailbox[ConsoleLink::kReaderMailboxSize];
    ASSERT_TRUE(WaitUntil([&] { return link.ReadIncoming(mailbox, sizeof(mailbox)); }));
    EXPECT_STREQ(mailbox, "status");
    ASSERT_TRUE(WaitUntil([&] { return link.ReadIncoming(mailbox, sizeof(mailbox)); }));
    EXPECT_EQ(Body(mailbox, 16), "PROP\x0A" + Body("\0", 1) + block);
    EXPECT_TRUE(WaitUntil([&] { return log.Contains("Debugger status : RUN"); }));
    EXPECT_FALSE(link.ReadIncoming(mailbox, sizeof(mailbox)));

    // A connection request while connected answers with the connected message.
    link.RequestConnection();
    u8 type = 0;
    std::string body;
    ASSERT_TRUE(client.ReadMessage(type, body));
    EXPECT_EQ(type, 8);
    EXPECT_TRUE(body.empty());
}

TEST_F(ConsoleLinkTest, MalformedMessagesEndTheLinkAndANewClientIsAccepted)
{
    ConsoleLink link(false, nullptr);
    ASSERT_TRUE(WaitListening(link));
    const u16 port = link.BoundPort();
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"length 0", Body("\x00\x00\x01", 3)},
        {"length 2", Body("\x02\x00", 2)},
        {"length just above the limit", Frame(15, std::string(ConsoleLink::kMaxIncomingLength - 2, 'x'))},
        {"largest length field", Body("\xFF\xFF\x0F", 3) + std::string(64, 'y')},
        {"unknown type", Frame(3, "")},
        {"text instead of frames", "GET / HTTP/1.1\r\nHost: x\r\n\r\n"},
        {"close request", Frame(2, "")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestClient client;
        ASSERT_TRUE(ConnectClient(client, link));
        ASSERT_TRUE(client.SendBytes(c.bytes));
        EXPECT_TRUE(client.WaitClosed());
        EXPECT_TRUE(WaitListening(link));
        EXPECT_EQ(link.BoundPort(), port);
    }

    // The largest accepted message still gets through afterwards.
    TestClient client;
    ASSERT_TRUE(ConnectClient(client, link));
    const std::string data(ConsoleLink::kMaxIncomingLength - 3, 'z');
    ASSERT_TRUE(client.SendBytes(Frame(15, data)));
    char mailbox[ConsoleLink::kReaderMailboxSize];
    ASSERT_TRUE(WaitUntil([&] { return link.ReadIncoming(mailbox, sizeof(mailbox)); }));
    EXPECT_EQ(Body(mailbox + 6, data.size()), data);
}

TEST_F(ConsoleLinkTest, AMissingCompanionIsLoggedAndTheLinkListens)
{
    ConsoleCapture log(m_home.Path());
    const auto start = std::chrono::steady_clock::now();
    {
        ConsoleLink link(true, nullptr);
        EXPECT_EQ(link.GetState(), ConsoleLink::State::Listening);
        EXPECT_FALSE(link.IsConnected());
        // A later request tries the launch again and still comes back.
        link.RequestConnection();
        EXPECT_EQ(link.GetState(), ConsoleLink::State::Listening);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("cannot start DebugConsole;"));
}

TEST_F(ConsoleLinkTest, APortInUseLeavesTheLinkIdleAndLinesDiscarded)
{
    ConsoleCapture log(m_home.Path());
    platform::LoopbackListener occupant;
    ASSERT_TRUE(occupant.Listen(0));
    ConsoleLink::SetPort(occupant.Port());
    ConsoleLink link(false, nullptr);
    EXPECT_EQ(link.GetState(), ConsoleLink::State::Idle);
    EXPECT_EQ(link.BoundPort(), 0);
    link.SendLogLine(0, 0, "", 0, "nobody hears this", 17);
    EXPECT_EQ(link.QueuedOutgoingCount(), 0u);
    // The link thread logs its reports after the link is ready.
    const std::string refusal = "cannot listen on port " + std::to_string(occupant.Port());
    EXPECT_TRUE(WaitUntil([&] { return log.Contains(refusal); }));
}

TEST_F(ConsoleLinkTest, TheLaunchedCompanionConnectsBeforeTheLinkIsReady)
{
    const u16 port = FreePort();
    ASSERT_NE(port, 0);
    ConsoleLink::SetPort(port);
    // A companion that records its arguments and stays connected until the link closes.
    const std::string companion = m_home.Path() + "/DebugConsole";
    {
        std::ofstream script(companion);
        script << "#!/bin/bash\n"
               << "printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.txt\"\n"
               << "exec 3<>/dev/tcp/127.0.0.1/" << port << "\n"
               << "cat <&3 >/dev/null\n";
    }
    ASSERT_EQ(chmod(companion.c_str(), 0700), 0);

    ConsoleLink link(true, nullptr);
    EXPECT_TRUE(link.IsConnected());
    EXPECT_EQ(link.GetState(), ConsoleLink::State::Connected);
    EXPECT_EQ(testsupport::ReadFileBytes(m_home.Path() + "/args.txt"), "ConnectPc\n127.0.0.1\n");
}

TEST_F(ConsoleLinkTest, TheConsoleThreadSendsEveryLogLineToTheCompanion)
{
    const u16 port = FreePort();
    ASSERT_NE(port, 0);
    ConsoleLink::SetPort(port);
    InstallConsoleLink();
    LogSettings settings;
    settings.connectToExternalConsole = [] { return true; };
    SetLogSettings(settings);

    ConsoleCapture log(m_home.Path());
    TestClient client;
    ASSERT_TRUE(WaitUntil([&] { return client.Connect(port); }));
    // The link greets a new companion; lines it logged while starting may come first.
    u8 type = 0;
    std::string body;
    while (body.find("remote console connected") == std::string::npos)
        ASSERT_TRUE(client.ReadMessage(type, body));

    GameConsole::PrintWarningMessage(kChannelEngine, "over the wire %d", 42);
    const std::string wanted = Body("\x03\x02over the wire 42\0", 19);
    while (body != wanted)
        ASSERT_TRUE(client.ReadMessage(type, body));
    EXPECT_EQ(type, 1);
    GameConsole::Cls();
    ASSERT_TRUE(client.ReadMessage(type, body));
    EXPECT_EQ(type, kConsoleClear);
}

TEST_F(ConsoleLinkTest, ACompanionSilentPastTheIdleTimeoutIsDroppedAndTheLinkListensAgain)
{
    ConsoleCapture log(m_home.Path());
    // Long against scheduling delays on a loaded machine: a talking companion
    // must never look silent because the test thread slept late.
    constexpr u32 kIdleMs = 1'500;
    ConsoleLink::SetIdleTimeoutMs(kIdleMs);
    ConsoleLink link(false, nullptr);
    ASSERT_TRUE(WaitListening(link));

    // Anything the companion sends keeps it: twice the time-out of talk.
    TestClient client;
    ASSERT_TRUE(ConnectClient(client, link));
    auto lastSent = std::chrono::steady_clock::now();
    for (int i = 0; i < 2 * static_cast<int>(kIdleMs) / 50; ++i)
    {
        lastSent = std::chrono::steady_clock::now();
        ASSERT_TRUE(client.SendBytes(Frame(13, "")));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(link.IsConnected());

    // Then silence: dropped once the time-out has passed, not before. The
    // link cannot have heard the last frame before it was sent, however late
    // this thread woke afterwards, so its silence started after lastSent.
    EXPECT_TRUE(client.WaitClosed(kIdleMs + 5'000));
    EXPECT_GE(std::chrono::steady_clock::now() - lastSent, std::chrono::milliseconds(kIdleMs - 20));
    EXPECT_TRUE(WaitListening(link));
    EXPECT_TRUE(
        WaitUntil([&] { return log.Contains("remote console silent for 1500 ms; connection closed"); }));

    // The place is free for the next companion; 0 keeps a silent one.
    ConsoleLink::SetIdleTimeoutMs(0);
    TestClient next;
    ASSERT_TRUE(ConnectClient(next, link));
    std::this_thread::sleep_for(std::chrono::milliseconds(kIdleMs * 2));
    EXPECT_TRUE(link.IsConnected());
}
