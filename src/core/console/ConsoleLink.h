#pragma once
#include "core/console/ConsoleFrameReader.h"
#include "core/console/ConsoleInbox.h"
#include "core/console/ConsoleOutbox.h"
#include "core/console/ConsoleProtocol.h"
#include "core/log/ConsolePCConnection.h"
#include "platform/Event.h"
#include "platform/Thread.h"
#include "platform/net/LoopbackListener.h"
#include "platform/net/SocketWaiter.h"
#include "platform/net/StreamSocket.h"

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

// The remote debug console link: a TCP server on the loopback address that
// the companion program "DebugConsole" (started from the program's folder
// when present) connects to. It runs a thread of
// its own that listens, accepts one companion at a time, sends the queued
// messages and receives the companion's messages; a dropped connection or a
// protocol error (unknown type, length below 3 or above kMaxIncomingLength)
// closes the connection and listening starts again. So does a companion
// that stays silent (sends nothing) for longer than the idle time-out, so a
// client that connected and went quiet cannot hold the only place for ever.
//
// Threads: the send operations and ReadIncoming come from the console thread;
// RequestConnection from any thread; everything else runs on the link thread.
class ConsoleLink final : public ConsolePCConnection
{
public:
    enum class State : u8
    {
        Starting,  // the first attempt to listen has not ended yet
        Idle,      // no listening socket: waits for the end
        Listening, // waits for the companion to connect
        Connected,
        Finished,
    };

    // The console thread reads incoming items into a mailbox of this size; a
    // longer message could not reach it whole, so it counts as malformed.
    static constexpr u32 kReaderMailboxSize = 2'048;
    static constexpr u32 kMaxIncomingLength =
        kReaderMailboxSize - ConsoleInbox::kBlockHeadSize - 1 + kConsoleHeaderSize;
    static constexpr const char* kCompanionProgram = "DebugConsole";
    static constexpr const char* kThreadName = "ConsolePCConnection";
    // The companion gets this long to connect after it was started.
    static constexpr i64 kAcceptTimeoutMs = 3'000;
    static constexpr i32 kAcceptPollMs = 30;
    static constexpr i32 kConnectRequestTimeoutMs = 3'000;
    static constexpr u32 kDefaultIdleTimeoutMs = 60'000;

    // Starts the link thread and returns once it has made its first attempt
    // to listen (and, with `launchCompanion`, has started the companion and
    // waited for it to connect). `ownerEvent` (may be null) is set whenever
    // an incoming item is queued.
    ConsoleLink(bool launchCompanion, platform::Event* ownerEvent);
    // Ends the link thread (it notices within one wait) and closes the sockets.
    ~ConsoleLink() override;

    void SendLogLine(u8 severity, u8 channel, const char* prefix, u32 prefixLength, const char* text,
                     u32 textLength) override;
    void SendBlock(const void* data, u32 length) override;
    bool ReadIncoming(char* buffer, u32 size) override;
    // Asks the link thread to start the companion again when it is
    // listening, waits up to 3 s for it, then sends the connected message.
    void RequestConnection() override;
    void SendValue(u8 value) override;
    void SendControl(u8 code) override;

    // The TCP port later links listen on; kConsoleDefaultPort unless set. 0
    // picks a free port (tests read it back with BoundPort). Any thread.
    static void SetPort(u16 port);
    static u16 GetPort();
    // How long a connected companion may stay silent before it is dropped;
    // 0 never drops it. kDefaultIdleTimeoutMs unless set; the engine sets it
    // from the configuration's "Console idle timeout". Links read it on
    // every wait, so a change applies to the running link. Any thread.
    static void SetIdleTimeoutMs(u32 milliseconds);
    static u32 GetIdleTimeoutMs();
    // The folder the companion program is started from; empty (the default)
    // means the program's own folder. Main thread, before links exist.
    static void SetCompanionFolder(const std::string& folder);
    // The factory handed to ConsolePCConnection::SetFactory.
    static ConsolePCConnection* Create(bool launchCompanion, platform::Event* ownerEvent);

    State GetState() const { return m_state.load(std::memory_order_acquire); }
    // The port listened on (kept across reconnections); 0 before the first bind.
    u16 BoundPort() const { return m_boundPort.load(std::memory_order_acquire); }
    bool IsConnected() const { return m_outbox.IsConnected(); }
    size_t QueuedOutgoingCount() const { return m_outbox.QueuedCount(); }

private:
    enum class TransferResult
    {
        Ok,
        Error,
        Closed,
    };

    static void ThreadEntry(void* context);
    void LinkThreadMain();
    bool Listen();
    void ListeningStep();
    void ConnectedStep();
    // The milliseconds the connected wait may last: until the idle time-out
    // is due, or UnboundedWait() without one. 0 when it has passed.
    i32 ConnectedWaitMs() const;
    void AcceptPoll();
    // An accept error: the listener closes and the link idles until its end.
    void ListeningFailed();
    bool StartCompanion();
    bool LaunchDebugConsole();
    void BecomeConnected(platform::StreamSocket&& connection);
    void DropConnection();
    TransferResult SendPending();
    TransferResult ReceivePending();

    // Link thread. Logs on the debugger link's channel. Until the link is
    // ready the lines are held: the thread that waits for readiness may be
    // the console thread itself, which could not take them while it waits.
    void Report(u8 severity, const char* format, ...) VX_PRINTF_FORMAT(3, 4);
    void ReleaseHeldReports();
    void QueueOutgoing(ConsoleBytes message);
    void SetConnected(bool connected) { m_outbox.SetConnected(connected); }
    void SetState(State state) { m_state.store(state, std::memory_order_release); }
    // Without a wake channel the quit flag is only seen by polling.
    i32 UnboundedWait() const { return m_waiter.IsValid() ? platform::Event::kInfinite : kAcceptPollMs; }

    struct HeldReport
    {
        u8 severity;
        std::string text;
    };
    static constexpr size_t kReportBufferSize = 256;

    const bool m_launchCompanion;
    bool m_holdReports = true; // link thread
    std::vector<HeldReport> m_heldReports;
    platform::Event m_ready{platform::Event::ResetMode::Manual};
    platform::Event m_requestDone{platform::Event::ResetMode::Auto};
    std::atomic<bool> m_quit{false};
    std::atomic<bool> m_connectRequested{false};
    std::atomic<State> m_state{State::Starting};
    std::atomic<u16> m_boundPort{0};
    u16 m_listenPort; // link thread: the configured port, then the one bound
    // Link thread: when the companion last sent anything (or connected).
    std::chrono::steady_clock::time_point m_lastHeard;

    platform::SocketWaiter m_waiter;
    platform::LoopbackListener m_listener;
    platform::StreamSocket m_socket;
    ConsoleOutbox m_outbox;
    ConsoleInbox m_inbox;
    ConsoleFrameReader m_reader{kMaxIncomingLength};
    platform::NativeThread m_thread;
};

// Makes the console thread create ConsoleLink objects. Main thread, at
// start-up, before the console thread starts.
void InstallConsoleLink();
