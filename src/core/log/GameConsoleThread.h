#pragma once
#include "core/sync/CounterPair.h"
#include "core/thread/BaseThread.h"

#include <cstdio>
#include <memory>
#include <string>

class ConsolePCConnection;

// The "GameConsole" worker: receives log lines as commands and writes each to
// the HTML log, standard output, the debugger output (standalone builds
// only; see platform::WriteDebugOutputLine) and the remote console link. It alone touches the file,
// standard output and the link's send side.
class GameConsoleThread : public BaseThread
{
public:
    enum Command : u32
    {
        kCommandLogLine = 6,      // severity, channel, text, zero byte
        kCommandControl = 7,      // one control code byte
        kCommandRemoteBlock = 10, // u32 length, then that many bytes
        kCommandOpenLink = 11,    // no payload: see OpenLinkWhenConfigured
    };
    // A line together with its frame stamp never exceeds this many bytes.
    static constexpr u32 kMaxLineLength = 1'024;
    static constexpr const char* kDefaultLogFileName = "ConsoleOutput.html";

    // `logFileName` null or empty means kDefaultLogFileName.
    explicit GameConsoleThread(const char* logFileName);
    ~GameConsoleThread() override;

    // Any thread. Posts one line (with its frame stamp on channels 4 and 7).
    void WriteLine(u8 severity, u8 channel, const char* text);
    // Any thread. Posts a remote console control code.
    void SendControl(u8 code);
    // Any thread. Asks the thread to read "Connect to external console"
    // again and open the remote console link when it is on and no link is
    // open. The thread reads the setting when it starts, which is before the
    // user's configuration is loaded; the engine asks again once it is.
    void RequestLinkWhenConfigured();

    // The full path of the log file, fixed when the thread started.
    const std::string& LogPath() const { return m_logPath; }

protected:
    void OnThreadStart() override;
    void OnThreadExit() override;
    void ProcessCommand(CommandBuffer& ring, u32 id) override;
    void Tick() override;

private:
    void PostLine(u8 severity, u8 channel, const char* text, u32 textLength, const char* stamp,
                  u32 stampLength);
    void WriteLogLine(CommandBuffer& ring);
    void WriteHtmlLine(u8 severity, const char* text, u32 length);
    // Echoes a line to standard output until a write there fails with EPIPE
    // (the reader went away, as `| head` does): that is noted once, in the
    // HTML log and on standard error, and nothing more is written there.
    void WriteStandardOutput(const char* text, u32 length);
    void CheckStandardOutput();
    void OpenLinkWhenConfigured();

    // Frame pair last stamped; guarded by the producer lock.
    u32 m_lastStepCount = 0;
    u32 m_lastFrameCount = 0;
    // One item read from the remote console; nothing consumes it yet.
    CounterPair m_mailbox;
    char m_mailboxBuffer[2'048] = {};
    std::FILE* m_htmlLog = nullptr;
    bool m_stdoutClosed = false;
    bool m_connect = false;
    std::unique_ptr<ConsolePCConnection> m_link;
    std::string m_logFileName;
    std::string m_logPath;
};
