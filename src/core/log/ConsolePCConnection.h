#pragma once
#include "platform/Event.h"
#include "platform/Types.h"

// The link from the console thread to the remote debug console. The console
// thread creates it when "Connect to external console" is on and deletes it
// when it exits; the link signals `ownerEvent` whenever an incoming item
// arrives. The networking implementation installs its factory at start-up;
// without a factory no link exists and logging goes on without it.
//
// Threading: the console thread alone calls the send operations and
// ReadIncoming.
class ConsolePCConnection
{
public:
    using Factory = ConsolePCConnection* (*)(bool launchCompanion, platform::Event* ownerEvent);

    virtual ~ConsolePCConnection() = default;
    // Queues one log line: `prefix` (may be empty) then `text`.
    virtual void SendLogLine(u8 severity, u8 channel, const char* prefix, u32 prefixLength, const char* text,
                             u32 textLength) = 0;
    virtual void SendBlock(const void* data, u32 length) = 0;
    // Copies the oldest incoming item into `buffer` (zero-terminated) and
    // answers true; false when none is queued.
    virtual bool ReadIncoming(char* buffer, u32 size) = 0;
    virtual void RequestConnection() = 0;
    virtual void SendValue(u8 value) = 0;
    // Control codes 5 show, 6 hide, 7 toggle, 14 clear.
    virtual void SendControl(u8 code) = 0;

    // Main thread, before the console thread starts.
    static void SetFactory(Factory factory);
    // Null when no factory is installed or it failed.
    static ConsolePCConnection* Create(bool launchCompanion, platform::Event* ownerEvent);
};
