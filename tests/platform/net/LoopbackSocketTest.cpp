/*
 * Runs the listener, the stream socket and the waiter against each other over real loopback
 * connections, with client and server in one thread. That works because the system completes a
 * connection for a listening socket before the program accepts it. Accept and Receive do not
 * block, so the two helpers pair them with a SocketWaiter to allow for arrival time. Ports are
 * picked by the system through Listen(0), which keeps the tests off fixed port numbers.
 */
#include "platform/net/LoopbackListener.h"
#include "platform/net/SocketWaiter.h"
#include "platform/net/StreamSocket.h"

#include <arpa/inet.h>
#include <chrono>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>

using namespace platform;

namespace
{
// Accepts the connection a client just made, allowing for its arrival time.
bool AcceptWithin(LoopbackListener& listener, StreamSocket& out, i32 timeoutMs)
{
    SocketWaiter waiter;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline)
    {
        // WouldBlock means that nothing has arrived yet and is worth another try. Other results
        // besides Done end the loop at once.
        const SocketResult result = listener.Accept(out);
        if (result == SocketResult::Done)
            return true;
        if (result != SocketResult::WouldBlock)
            return false;
        // Short waits of 20 ms bring the loop back to its deadline check, so the total overrun
        // stays small.
        waiter.Wait(listener.Handle(), false, 20);
    }
    return false;
}

// Waits once for data, then reads once. The string is grown to the capacity first to give Receive
// room to write, and cut to the bytes that came, so it ends empty when the peer has closed.
SocketResult ReceiveWithin(StreamSocket& socket, std::string& out, size_t capacity, i32 timeoutMs)
{
    SocketWaiter waiter;
    waiter.Wait(socket.Handle(), false, timeoutMs);
    out.assign(capacity, '\0');
    size_t received = 0;
    const SocketResult result = socket.Receive(out.data(), capacity, received);
    out.resize(received);
    return result;
}
} // namespace

TEST(LoopbackListener, BindsOnlyTheLoopbackAddressOnAPickedPort)
{
    LoopbackListener listener;
    ASSERT_TRUE(listener.Listen(0));
    ASSERT_NE(listener.Port(), 0);

    sockaddr_in bound{};
    socklen_t length = sizeof(bound);
    // Asks the system itself for the bound address instead of relying on what the listener
    // reports.
    ASSERT_EQ(getsockname(listener.Handle(), reinterpret_cast<sockaddr*>(&bound), &length), 0);
    EXPECT_EQ(bound.sin_family, AF_INET);
    EXPECT_EQ(ntohl(bound.sin_addr.s_addr), INADDR_LOOPBACK);
    EXPECT_EQ(ntohs(bound.sin_port), listener.Port());

    StreamSocket none;
    EXPECT_EQ(listener.Accept(none), SocketResult::WouldBlock);
    listener.Close();
    EXPECT_EQ(listener.Port(), 0);
    EXPECT_EQ(listener.Accept(none), SocketResult::Error);
}

TEST(LoopbackListener, RefusesAPortAlreadyListenedOn)
{
    LoopbackListener first;
    ASSERT_TRUE(first.Listen(0));
    LoopbackListener second;
    // The first listener still holds the port, and a failed Listen must leave the second object
    // closed and ready for the next attempt.
    EXPECT_FALSE(second.Listen(first.Port()));
    EXPECT_FALSE(second.IsOpen());
    // Released ports can be listened on again at once.
    const u16 port = first.Port();
    first.Close();
    EXPECT_TRUE(second.Listen(port));
}

TEST(LoopbackListener, LoopbackAddressesAreTheWhole127Block)
{
    struct Case
    {
        u32 address;
        bool loopback;
    };
    const Case cases[] = {{0x7F000001, true},  {0x7F0A0B0C, true},  {0x7FFFFFFF, true}, {0x0A000001, false},
                          {0xC0A80001, false}, {0x00000000, false}, {0x80000001, false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsLoopbackAddress(c.address), c.loopback) << std::hex << c.address;
}

TEST(StreamSocket, ExchangesBytesWithoutBlockingAndSeesThePeerClose)
{
    LoopbackListener listener;
    ASSERT_TRUE(listener.Listen(0));
    StreamSocket client;
    ASSERT_TRUE(client.ConnectLoopback(listener.Port(), 1'000));
    StreamSocket server;
    ASSERT_TRUE(AcceptWithin(listener, server, 1'000));

    std::string received;
    size_t sent = 0;
    // A request for zero bytes is Done even though nothing has arrived; the same socket answers
    // WouldBlock as soon as there is room to read into.
    EXPECT_EQ(server.Receive(received.data(), 0, sent), SocketResult::Done);
    std::string scratch(8, '\0');
    EXPECT_EQ(server.Receive(scratch.data(), scratch.size(), sent), SocketResult::WouldBlock);

    ASSERT_EQ(client.Send("ping", 4, sent), SocketResult::Done);
    EXPECT_EQ(sent, 4u);
    ASSERT_EQ(ReceiveWithin(server, received, 16, 1'000), SocketResult::Done);
    EXPECT_EQ(received, "ping");

    client.Close();
    EXPECT_EQ(ReceiveWithin(server, received, 16, 1'000), SocketResult::Closed);
    // Writing to a closed peer must fail, not raise SIGPIPE.
    SocketResult result = SocketResult::Done;
    // The first sends after the close can still succeed, since the system takes the byte before it
    // learns that the peer is gone. The loop therefore repeats until a send fails, up to 100
    // times.
    for (int i = 0; i < 100 && result == SocketResult::Done; ++i)
        result = server.Send("x", 1, sent);
    EXPECT_EQ(result, SocketResult::Error);
}

TEST(StreamSocket, ConnectToAClosedPortFails)
{
    LoopbackListener listener;
    ASSERT_TRUE(listener.Listen(0));
    // A port that was just bound and released is very likely to have no listener, so the connect
    // is refused.
    const u16 port = listener.Port();
    listener.Close();
    StreamSocket client;
    EXPECT_FALSE(client.ConnectLoopback(port, 500));
    EXPECT_FALSE(client.IsOpen());
    size_t moved = 0;
    EXPECT_EQ(client.Send("x", 1, moved), SocketResult::Error);
}

TEST(SocketWaiter, WakesForAnEarlierWakeASocketOrTheTimeOut)
{
    SocketWaiter waiter;
    ASSERT_TRUE(waiter.IsValid());

    waiter.Wake();
    waiter.Wake();
    // A handle of -1 waits for a wake alone, with no socket.
    SocketWaitResult result = waiter.Wait(-1, false, 1'000);
    EXPECT_TRUE(result.woken);
    // Both wakes were used up by one wait.
    result = waiter.Wait(-1, false, 10);
    EXPECT_FALSE(result.woken);

    LoopbackListener listener;
    ASSERT_TRUE(listener.Listen(0));
    // Nobody has connected yet, so this wait runs out. The same call after the connect must report
    // the listener as readable, which means that Accept has something to take.
    result = waiter.Wait(listener.Handle(), false, 10);
    EXPECT_FALSE(result.readable);
    StreamSocket client;
    ASSERT_TRUE(client.ConnectLoopback(listener.Port(), 1'000));
    result = waiter.Wait(listener.Handle(), false, 1'000);
    EXPECT_TRUE(result.readable);
    EXPECT_FALSE(result.woken);

    // The second argument asks for room to write, which a fresh connection has at once.
    result = waiter.Wait(client.Handle(), true, 1'000);
    EXPECT_TRUE(result.writable);
}
