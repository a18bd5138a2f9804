#pragma once
#include "platform/Types.h"

class ConsoleInbox;

// The companion debugger's state as last reported; process-wide, RUN at start.
enum class DebuggerStatus : u8
{
    Run = 0,
    Break = 1,
    Off = 2,
};

DebuggerStatus GetDebuggerStatus();
// Tests put the state back to RUN between cases.
void SetDebuggerStatus(DebuggerStatus status);

enum class DispatchResult
{
    Handled,       // keep the link
    ProtocolError, // unknown type: drop the link and listen again
    CloseRequest,  // the companion asked to close: drop the link and listen again
};

// Acts on one whole message received from the companion: queues commands and
// property blocks into `inbox`, updates or logs the debugger status. `body`
// holds `bodyLength` bytes. Link thread only (or a single-threaded caller).
DispatchResult DispatchIncoming(u8 type, const u8* body, u32 bodyLength, ConsoleInbox& inbox);
