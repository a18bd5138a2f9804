#include "ConsoleTestClient.h"
#include "core/console/ConsoleDispatch.h"
#include "core/console/ConsoleInbox.h"
#include "core/console/ConsoleOutbox.h"
#include "platform/Event.h"
#include "platform/net/LoopbackListener.h"
#include "support/ConsoleCapture.h"
#include "support/TempHome.h"

#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <thread>

using consoletest::TestClient;

namespace
{
ConsoleBytes Message(u8 type, const std::string& body)
{
    ConsoleBytes message = BuildConsoleMessage(type, static_cast<u32>(body.size()));
    if (!message.IsEmpty() && !body.empty())
        std::memcpy(message.Data() + kConsoleHeaderSize, body.data(), body.size());
    return message;
}

std::string Read(ConsoleInbox& inbox, u32 size, bool* read = nullptr)
{
    std::string buffer(size, '#');
    const bool got = inbox.ReadIncoming(buffer.data(), size);
    if (read)
        *read = got;
    return buffer;
}

const u8* Bytes(const char* text)
{
    return reinterpret_cast<const u8*>(text);
}
} // namespace

TEST(ConsoleMessageBuild, WritesLittleEndianLengthAndRefusesOversize)
{
    ConsoleBytes message = BuildConsoleMessage(15, 0x1234 - 3);
    ASSERT_EQ(message.Size(), 0x1234u);
    EXPECT_EQ(message.Data()[0], 0x34);
    EXPECT_EQ(message.Data()[1], 0x12);
    EXPECT_EQ(message.Data()[2], 15);
    EXPECT_EQ(BuildConsoleMessage(1, 65'532).Size(), 65'535u);
    EXPECT_TRUE(BuildConsoleMessage(1, 65'533).IsEmpty());
}

TEST(ConsoleOutbox, DiscardsWhileDisconnectedAndBeyondTheLimit)
{
    ConsoleOutbox outbox;
    // A new link keeps lines until its first attempt to listen is over.
    EXPECT_TRUE(outbox.IsConnected());
    EXPECT_TRUE(outbox.Queue(Message(5, "")));
    EXPECT_FALSE(outbox.Queue(ConsoleBytes{}));

    outbox.SetConnected(false);
    EXPECT_EQ(outbox.QueuedCount(), 0u);
    EXPECT_FALSE(outbox.Queue(Message(6, "")));
    EXPECT_EQ(outbox.QueuedCount(), 0u);

    outbox.SetConnected(true);
    for (size_t i = 0; i < ConsoleOutbox::kMaxQueued; ++i)
        ASSERT_TRUE(outbox.Queue(Message(7, "")));
    EXPECT_FALSE(outbox.Queue(Message(7, "")));
    EXPECT_EQ(outbox.QueuedCount(), 65'535u);
    outbox.SetConnected(false);
    EXPECT_EQ(outbox.QueuedCount(), 0u);
}

TEST(ConsoleOutbox, SendsInOrderAndResumesPartialMessages)
{
    platform::LoopbackListener listener;
    ASSERT_TRUE(listener.Listen(0));
    TestClient client;
    ASSERT_TRUE(client.Connect(listener.Port()));
    platform::StreamSocket server;
    ASSERT_TRUE(
        consoletest::WaitUntil([&] { return listener.Accept(server) == platform::SocketResult::Done; }));

    // Far more than the socket buffers hold, so sends stop part-way.
    ConsoleOutbox outbox;
    const std::string big(60'000, 'b');
    constexpr int kMessages = 200;
    for (int i = 0; i < kMessages; ++i)
        ASSERT_TRUE(outbox.Queue(Message(15, std::string(1, static_cast<char>(i)) + big)));
    EXPECT_EQ(outbox.Pump(server), ConsoleOutbox::PumpResult::Blocked);

    // The link thread's part: pump whenever the socket takes more.
    std::thread pump(
        [&]
        {
            platform::SocketWaiter waiter;
            while (outbox.Pump(server) == ConsoleOutbox::PumpResult::Blocked)
                waiter.Wait(server.Handle(), true, 100);
        });
    for (int i = 0; i < kMessages; ++i)
    {
        u8 type = 0;
        std::string body;
        const bool whole = client.ReadMessage(type, body, 5'000) && type == 15 &&
                           body.size() == big.size() + 1 && static_cast<u8>(body[0]) == static_cast<u8>(i);
        if (!whole)
        {
            ADD_FAILURE() << "message " << i << " lost, reordered or cut";
            client.Close(); // ends the pump with an error
            break;
        }
    }
    pump.join();
    EXPECT_EQ(outbox.QueuedCount(), 0u);

    client.Close();
    ASSERT_TRUE(outbox.Queue(Message(5, "")));
    // The peer's reset reaches this side a moment after the close (later on
    // a loaded machine): sends succeed until it has arrived.
    ConsoleOutbox::PumpResult result = ConsoleOutbox::PumpResult::Sent;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (result != ConsoleOutbox::PumpResult::Error && std::chrono::steady_clock::now() < deadline)
    {
        outbox.Queue(Message(5, ""));
        result = outbox.Pump(server);
        if (result != ConsoleOutbox::PumpResult::Error)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(result, ConsoleOutbox::PumpResult::Error);
}

TEST(ConsoleInbox, ReadsBlocksWholeAndTextCutToTheBuffer)
{
    platform::Event owner(platform::Event::ResetMode::Manual);
    ConsoleInbox inbox(&owner);
    bool read = true;
    Read(inbox, 64, &read);
    EXPECT_FALSE(read);
    EXPECT_FALSE(owner.Wait(0));

    const char data[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    ASSERT_TRUE(inbox.PushBlock(Bytes(data), 10));
    EXPECT_TRUE(owner.Wait(0));
    ASSERT_TRUE(inbox.PushCommand(Bytes("give_item\0trailing"), 18));
    ASSERT_TRUE(inbox.PushCommand(Bytes("unterminated"), 12));

    const std::string block = Read(inbox, 64, &read);
    EXPECT_TRUE(read);
    EXPECT_EQ(block.substr(0, 6), std::string("PROP\x0A\x00", 6));
    EXPECT_EQ(block.substr(6, 10), std::string(data, 10));
    EXPECT_EQ(block[63], '\0');
    EXPECT_STREQ(Read(inbox, 64).c_str(), "give_item");
    EXPECT_STREQ(Read(inbox, 6).c_str(), "unter");
    Read(inbox, 64, &read);
    EXPECT_FALSE(read);

    // Size 0 cannot even hold the terminator.
    ASSERT_TRUE(inbox.PushCommand(Bytes("x"), 1));
    char none = '#';
    EXPECT_FALSE(inbox.ReadIncoming(&none, 0));
    EXPECT_EQ(none, '#');
    EXPECT_EQ(inbox.QueuedCount(), 1u);
}

TEST(ConsoleInbox, DropsBlocksTooLargeForTheReaderAndCapsTheQueue)
{
    testsupport::TempHome home;
    testsupport::ConsoleCapture log(home.Path());
    ConsoleInbox inbox(nullptr);
    const std::string data(20, 'd');
    ASSERT_TRUE(inbox.PushBlock(Bytes(data.c_str()), 20)); // 26 bytes with its head
    ASSERT_TRUE(inbox.PushBlock(Bytes(data.c_str()), 19)); // 25: fits 26 with the terminator
    ASSERT_TRUE(inbox.PushCommand(Bytes("after"), 5));

    bool read = false;
    const std::string fitted = Read(inbox, 26, &read);
    ASSERT_TRUE(read);
    EXPECT_EQ(fitted.substr(0, 6), std::string("PROP\x13\x00", 6));
    EXPECT_EQ(inbox.QueuedCount(), 1u);
    EXPECT_TRUE(log.Contains("property block of 26 bytes does not fit a 26-byte buffer"));
    EXPECT_STREQ(Read(inbox, 26).c_str(), "after");

    for (size_t i = 0; i < ConsoleInbox::kMaxQueued; ++i)
        ASSERT_TRUE(inbox.PushCommand(Bytes("c"), 1));
    EXPECT_FALSE(inbox.PushCommand(Bytes("c"), 1));
    EXPECT_EQ(inbox.QueuedCount(), ConsoleInbox::kMaxQueued);
    EXPECT_TRUE(log.Contains("incoming queue full"));
}

TEST(ConsoleDispatch, FollowsTheMessageTable)
{
    testsupport::TempHome home;
    testsupport::ConsoleCapture log(home.Path());
    ConsoleInbox inbox(nullptr);
    SetDebuggerStatus(DebuggerStatus::Run);

    struct Case
    {
        u8 type;
        DispatchResult result;
        DebuggerStatus statusAfter;
        size_t queuedAfter;
    };
    const Case cases[] = {
        {1, DispatchResult::Handled, DebuggerStatus::Run, 1},
        {15, DispatchResult::Handled, DebuggerStatus::Run, 2},
        {18, DispatchResult::Handled, DebuggerStatus::Break, 2},
        {17, DispatchResult::Handled, DebuggerStatus::Break, 2},
        {13, DispatchResult::Handled, DebuggerStatus::Break, 2},
        {20, DispatchResult::Handled, DebuggerStatus::Off, 2},
        {22, DispatchResult::Handled, DebuggerStatus::Off, 2},
        {19, DispatchResult::Handled, DebuggerStatus::Run, 2},
        {18, DispatchResult::Handled, DebuggerStatus::Break, 2},
        {16, DispatchResult::Handled, DebuggerStatus::Run, 2},
        {2, DispatchResult::CloseRequest, DebuggerStatus::Run, 2},
        {0, DispatchResult::ProtocolError, DebuggerStatus::Run, 2},
        {3, DispatchResult::ProtocolError, DebuggerStatus::Run, 2},
        {8, DispatchResult::ProtocolError, DebuggerStatus::Run, 2},
        {14, DispatchResult::ProtocolError, DebuggerStatus::Run, 2},
        {23, DispatchResult::ProtocolError, DebuggerStatus::Run, 2},
        {255, DispatchResult::ProtocolError, DebuggerStatus::Run, 2},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(DispatchIncoming(c.type, Bytes("cmd"), 3, inbox), c.result) << int(c.type);
        EXPECT_EQ(GetDebuggerStatus(), c.statusAfter) << int(c.type);
        EXPECT_EQ(inbox.QueuedCount(), c.queuedAfter) << int(c.type);
    }

    for (DebuggerStatus status : {DebuggerStatus::Run, DebuggerStatus::Break, DebuggerStatus::Off})
    {
        SetDebuggerStatus(status);
        EXPECT_EQ(DispatchIncoming(21, nullptr, 0, inbox), DispatchResult::Handled);
    }
    SetDebuggerStatus(DebuggerStatus::Run);
    const std::vector<std::string> lines = log.Lines();
    const std::vector<std::string> expected = {"Debugger status : RUN", "Debugger status : BREAK",
                                               "Debugger status : OFF"};
    EXPECT_EQ(lines, expected);
}
