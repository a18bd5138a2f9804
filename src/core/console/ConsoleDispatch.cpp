#include "core/console/ConsoleDispatch.h"

#include "core/console/ConsoleInbox.h"
#include "core/console/ConsoleProtocol.h"
#include "core/log/GameConsole.h"

#include <atomic>

namespace
{
std::atomic<DebuggerStatus> g_debuggerStatus{DebuggerStatus::Run};

const char* DebuggerStatusName(DebuggerStatus status)
{
    switch (status)
    {
    case DebuggerStatus::Break:
        return "BREAK";
    case DebuggerStatus::Off:
        return "OFF";
    default:
        return "RUN";
    }
}
} // namespace

DebuggerStatus GetDebuggerStatus()
{
    return g_debuggerStatus.load(std::memory_order_relaxed);
}

void SetDebuggerStatus(DebuggerStatus status)
{
    g_debuggerStatus.store(status, std::memory_order_relaxed);
}

DispatchResult DispatchIncoming(u8 type, const u8* body, u32 bodyLength, ConsoleInbox& inbox)
{
    switch (type)
    {
    case kConsoleMsgCommand:
        inbox.PushCommand(body, bodyLength);
        return DispatchResult::Handled;
    case kConsoleMsgClose:
        return DispatchResult::CloseRequest;
    case kConsoleMsgBlock:
        inbox.PushBlock(body, bodyLength);
        return DispatchResult::Handled;
    case kConsoleMsgDebuggerRun:
    case kConsoleMsgDebuggerRunAlt:
        SetDebuggerStatus(DebuggerStatus::Run);
        return DispatchResult::Handled;
    case kConsoleMsgDebuggerBreak:
        SetDebuggerStatus(DebuggerStatus::Break);
        return DispatchResult::Handled;
    case kConsoleMsgDebuggerOff:
        SetDebuggerStatus(DebuggerStatus::Off);
        return DispatchResult::Handled;
    case kConsoleMsgDebuggerReport:
        // Posting (never flushing) is safe here: the console thread may be
        // waiting for this thread while the link starts.
        GameConsole::PrintMessage(kLogSuccess, kChannelDebuggerLink, "Debugger status : %s",
                                  DebuggerStatusName(GetDebuggerStatus()));
        return DispatchResult::Handled;
    case kConsoleMsgIgnored:
    case kConsoleMsgNoEffect17:
    case kConsoleMsgNoEffect22:
        return DispatchResult::Handled;
    default:
        return DispatchResult::ProtocolError;
    }
}
