#include "core/console/ConsoleLink.h"

#include "core/console/ConsoleDispatch.h"
#include "core/log/GameConsole.h"
#include "platform/Folders.h"
#include "platform/Process.h"

#include <chrono>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

namespace
{
std::atomic<u16> g_consolePort{kConsoleDefaultPort};
std::atomic<u32> g_idleTimeoutMs{ConsoleLink::kDefaultIdleTimeoutMs};
std::mutex g_companionFolderMutex;
std::string g_companionFolder;

// Messages handled per receive pass, so a chatty companion cannot hold up
// the sending of log lines.
constexpr u32 kMaxMessagesPerPass = 64;

std::string CompanionFolder()
{
    {
        std::lock_guard lock(g_companionFolderMutex);
        if (!g_companionFolder.empty())
            return g_companionFolder;
    }
    const std::string executable = platform::ExecutablePath();
    const size_t slash = executable.rfind('/');
    return slash == std::string::npos ? std::string() : executable.substr(0, slash);
}

i64 MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
        .count();
}
} // namespace

void ConsoleLink::SetPort(u16 port)
{
    g_consolePort.store(port, std::memory_order_relaxed);
}

u16 ConsoleLink::GetPort()
{
    return g_consolePort.load(std::memory_order_relaxed);
}

void ConsoleLink::SetIdleTimeoutMs(u32 milliseconds)
{
    g_idleTimeoutMs.store(milliseconds, std::memory_order_relaxed);
}

u32 ConsoleLink::GetIdleTimeoutMs()
{
    return g_idleTimeoutMs.load(std::memory_order_relaxed);
}

void ConsoleLink::SetCompanionFolder(const std::string& folder)
{
    std::lock_guard lock(g_companionFolderMutex);
    g_companionFolder = folder;
}

ConsolePCConnection* ConsoleLink::Create(bool launchCompanion, platform::Event* ownerEvent)
{
    return new ConsoleLink(launchCompanion, ownerEvent);
}

void InstallConsoleLink()
{
    ConsolePCConnection::SetFactory(&ConsoleLink::Create);
}

ConsoleLink::ConsoleLink(bool launchCompanion, platform::Event* ownerEvent)
    : m_launchCompanion(launchCompanion), m_listenPort(GetPort()), m_inbox(ownerEvent)
{
    if (!m_reader.IsValid() || !m_thread.Start(&ThreadEntry, this, kThreadName))
    {
        GameConsole::PrintWarningMessage(kChannelDebuggerLink,
                                         "ConsolePCConnection - cannot start the link thread");
        SetConnected(false);
        SetState(State::Finished);
        return;
    }
    m_ready.Wait(platform::Event::kInfinite);
}

ConsoleLink::~ConsoleLink()
{
    m_quit.store(true, std::memory_order_release);
    m_waiter.Wake();
    // Every wait of the link thread watches the quit flag, so this returns
    // within one wait; the thread must be gone before its object is.
    m_thread.Join();
}

void ConsoleLink::ThreadEntry(void* context)
{
    static_cast<ConsoleLink*>(context)->LinkThreadMain();
}

void ConsoleLink::LinkThreadMain()
{
    if (!Listen())
    {
        Report(kLogWarning, "ConsolePCConnection - cannot listen on port %u; remote console off",
               static_cast<unsigned>(m_listenPort));
        SetConnected(false);
        SetState(State::Idle);
    }
    else
    {
        SetState(State::Listening);
        if (StartCompanion())
            AcceptPoll();
        else
            SetConnected(false);
    }
    m_ready.Set();
    ReleaseHeldReports();

    while (!m_quit.load(std::memory_order_acquire))
    {
        switch (GetState())
        {
        case State::Listening:
            ListeningStep();
            break;
        case State::Connected:
            ConnectedStep();
            break;
        default:
            m_waiter.Wait(-1, false, UnboundedWait());
            break;
        }
    }

    m_socket.Close();
    m_listener.Close();
    SetConnected(false);
    SetState(State::Finished);
}

void ConsoleLink::Report(u8 severity, const char* format, ...)
{
    char text[kReportBufferSize];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    if (m_holdReports)
    {
        m_heldReports.push_back({severity, text});
        return;
    }
    GameConsole::PrintMessage(severity, kChannelDebuggerLink, "%s", text);
}

void ConsoleLink::ReleaseHeldReports()
{
    m_holdReports = false;
    for (const HeldReport& report : m_heldReports)
        GameConsole::PrintMessage(report.severity, kChannelDebuggerLink, "%s", report.text.c_str());
    m_heldReports.clear();
}

bool ConsoleLink::Listen()
{
    if (!m_listener.Listen(m_listenPort))
        return false;
    // A free port picked by the system is kept, so the companion finds the
    // link again after a reconnection.
    m_listenPort = m_listener.Port();
    m_boundPort.store(m_listenPort, std::memory_order_release);
    return true;
}

void ConsoleLink::ListeningStep()
{
    platform::StreamSocket connection;
    switch (m_listener.Accept(connection))
    {
    case platform::SocketResult::Done:
        BecomeConnected(std::move(connection));
        return;
    case platform::SocketResult::WouldBlock:
        break;
    default:
        ListeningFailed();
        return;
    }

    if (m_connectRequested.exchange(false))
    {
        if (StartCompanion())
            AcceptPoll();
        else
            SetConnected(false);
        m_requestDone.Set();
        return;
    }
    m_waiter.Wait(m_listener.Handle(), false, kAcceptPollMs);
}

void ConsoleLink::ListeningFailed()
{
    Report(kLogWarning, "ConsolePCConnection - listening failed; remote console off");
    m_listener.Close();
    SetConnected(false);
    SetState(State::Idle);
}

void ConsoleLink::AcceptPoll()
{
    const auto start = std::chrono::steady_clock::now();
    while (!m_quit.load(std::memory_order_acquire))
    {
        platform::StreamSocket connection;
        const platform::SocketResult result = m_listener.Accept(connection);
        if (result == platform::SocketResult::Done)
        {
            BecomeConnected(std::move(connection));
            return;
        }
        if (result != platform::SocketResult::WouldBlock)
        {
            ListeningFailed();
            return;
        }
        if (MillisecondsSince(start) > kAcceptTimeoutMs)
            break;
        m_waiter.Wait(m_listener.Handle(), false, kAcceptPollMs);
    }
    Report(kLogWarning, "ConsolePCConnection - %s did not connect; listening on port %u", kCompanionProgram,
           static_cast<unsigned>(m_listenPort));
    SetConnected(false);
}

bool ConsoleLink::StartCompanion()
{
    if (!m_launchCompanion)
        return false;
    if (LaunchDebugConsole())
        return true;
    Report(kLogWarning, "ConsolePCConnection - cannot start %s; listening on port %u", kCompanionProgram,
           static_cast<unsigned>(m_listenPort));
    return false;
}

bool ConsoleLink::LaunchDebugConsole()
{
    const std::string folder = CompanionFolder();
    if (folder.empty())
        return false;
    // An argument vector, never a shell: the folder may hold any character.
    const std::vector<std::string> arguments = {folder + "/" + kCompanionProgram, "ConnectPc", "127.0.0.1"};
    return platform::LaunchProcess(arguments);
}

void ConsoleLink::BecomeConnected(platform::StreamSocket&& connection)
{
    m_listener.Close();
    m_socket = std::move(connection);
    m_reader.Reset();
    m_lastHeard = std::chrono::steady_clock::now();
    SetConnected(true);
    SetState(State::Connected);
    // Logged after the flag is set, so the companion receives it as its first line.
    Report(kLogInfo, "ConsolePCConnection - remote console connected");
}

void ConsoleLink::DropConnection()
{
    SetConnected(false);
    m_socket.Close();
    m_reader.Reset();
    if (Listen())
    {
        SetState(State::Listening);
        return;
    }
    Report(kLogWarning, "ConsolePCConnection - cannot listen on port %u; remote console off",
           static_cast<unsigned>(m_listenPort));
    SetState(State::Idle);
}

void ConsoleLink::ConnectedStep()
{
    TransferResult result = SendPending();
    if (result == TransferResult::Ok)
        result = ReceivePending();
    if (result != TransferResult::Ok)
    {
        DropConnection();
        return;
    }
    if (m_connectRequested.exchange(false))
        m_requestDone.Set();
    const i32 waitMs = ConnectedWaitMs();
    if (waitMs == 0)
    {
        const u32 timeout = GetIdleTimeoutMs();
        if (timeout % 1'000 == 0)
            Report(kLogWarning, "ConsolePCConnection - remote console silent for %u s; connection closed",
                   static_cast<unsigned>(timeout / 1'000));
        else
            Report(kLogWarning, "ConsolePCConnection - remote console silent for %u ms; connection closed",
                   static_cast<unsigned>(timeout));
        DropConnection();
        return;
    }
    m_waiter.Wait(m_socket.Handle(), m_outbox.QueuedCount() > 0, waitMs);
}

i32 ConsoleLink::ConnectedWaitMs() const
{
    const u32 timeout = GetIdleTimeoutMs();
    if (timeout == 0)
        return UnboundedWait();
    const i64 silent = MillisecondsSince(m_lastHeard);
    if (silent >= static_cast<i64>(timeout))
        return 0;
    const i64 left = static_cast<i64>(timeout) - silent;
    const i32 remaining = left > INT32_MAX ? INT32_MAX : static_cast<i32>(left);
    const i32 unbounded = UnboundedWait();
    return unbounded < 0 || remaining < unbounded ? remaining : unbounded;
}

ConsoleLink::TransferResult ConsoleLink::SendPending()
{
    if (!m_socket.IsOpen())
        return TransferResult::Error;
    return m_outbox.Pump(m_socket) == ConsoleOutbox::PumpResult::Error ? TransferResult::Error
                                                                       : TransferResult::Ok;
}

ConsoleLink::TransferResult ConsoleLink::ReceivePending()
{
    if (!m_socket.IsOpen())
        return TransferResult::Error;
    for (u32 handled = 0; handled < kMaxMessagesPerPass;)
    {
        const u32 wanted = m_reader.BytesWanted();
        if (wanted == 0)
            return TransferResult::Error;
        size_t received = 0;
        switch (m_socket.Receive(m_reader.WritePosition(), wanted, received))
        {
        case platform::SocketResult::Done:
            m_lastHeard = std::chrono::steady_clock::now();
            break;
        case platform::SocketResult::WouldBlock:
            return TransferResult::Ok;
        case platform::SocketResult::Closed:
            return TransferResult::Closed;
        default:
            return TransferResult::Error;
        }

        const ConsoleFrameReader::Status status = m_reader.Commit(static_cast<u32>(received));
        if (status == ConsoleFrameReader::Status::NeedMore)
            continue;
        if (status == ConsoleFrameReader::Status::Malformed)
        {
            Report(kLogWarning, "ConsolePCConnection - malformed message length; connection closed");
            return TransferResult::Error;
        }
        const u8 type = m_reader.Type();
        const DispatchResult dispatched =
            DispatchIncoming(type, m_reader.Body(), m_reader.BodyLength(), m_inbox);
        m_reader.Reset();
        ++handled;
        if (dispatched == DispatchResult::ProtocolError)
        {
            Report(kLogWarning, "ConsolePCConnection - unknown message type %u; connection closed",
                   static_cast<unsigned>(type));
            return TransferResult::Error;
        }
        if (dispatched == DispatchResult::CloseRequest)
            return TransferResult::Closed;
    }
    return TransferResult::Ok;
}

void ConsoleLink::QueueOutgoing(ConsoleBytes message)
{
    if (m_outbox.Queue(std::move(message)))
        m_waiter.Wake();
}

void ConsoleLink::SendLogLine(u8 severity, u8 channel, const char* prefix, u32 prefixLength, const char* text,
                              u32 textLength)
{
    // severity, channel, prefix, text, zero byte: cut the text (then the
    // prefix) so the length still fits its 16-bit field.
    constexpr u32 kRoom = kConsoleMaxMessageLength - kConsoleHeaderSize - 3;
    if (!prefix)
        prefixLength = 0;
    if (!text)
        textLength = 0;
    if (prefixLength > kRoom)
        prefixLength = kRoom;
    if (textLength > kRoom - prefixLength)
        textLength = kRoom - prefixLength;

    ConsoleBytes message = BuildConsoleMessage(kConsoleMsgLogLine, prefixLength + textLength + 3);
    if (message.IsEmpty())
        return;
    u8* body = message.Data() + kConsoleHeaderSize;
    body[0] = severity;
    body[1] = channel;
    if (prefixLength)
        std::memcpy(body + 2, prefix, prefixLength);
    if (textLength)
        std::memcpy(body + 2 + prefixLength, text, textLength);
    body[2 + prefixLength + textLength] = 0;
    QueueOutgoing(std::move(message));
}

void ConsoleLink::SendBlock(const void* data, u32 length)
{
    if (!data && length)
        return;
    ConsoleBytes message = BuildConsoleMessage(kConsoleMsgBlock, length);
    if (message.IsEmpty())
    {
        // Only a block beyond the 16-bit length (or a memory shortage) gets here.
        GameConsole::PrintWarningMessage(kChannelDebuggerLink,
                                         "ConsolePCConnection - block of %u bytes not sent", length);
        return;
    }
    if (length)
        std::memcpy(message.Data() + kConsoleHeaderSize, data, length);
    QueueOutgoing(std::move(message));
}

bool ConsoleLink::ReadIncoming(char* buffer, u32 size)
{
    return m_inbox.ReadIncoming(buffer, size);
}

void ConsoleLink::RequestConnection()
{
    m_connectRequested.store(true, std::memory_order_release);
    m_waiter.Wake();
    m_requestDone.Wait(kConnectRequestTimeoutMs);
    QueueOutgoing(BuildConsoleMessage(kConsoleMsgConnected, 0));
}

void ConsoleLink::SendValue(u8 value)
{
    ConsoleBytes message = BuildConsoleMessage(kConsoleMsgValue, 1);
    if (message.IsEmpty())
        return;
    message.Data()[kConsoleHeaderSize] = value;
    QueueOutgoing(std::move(message));
}

void ConsoleLink::SendControl(u8 code)
{
    QueueOutgoing(BuildConsoleMessage(code, 0));
}
