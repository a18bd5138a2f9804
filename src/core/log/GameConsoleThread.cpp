#include "core/log/GameConsoleThread.h"

#include "core/log/ConsolePCConnection.h"
#include "core/log/GameConsole.h"
#include "core/log/HtmlLog.h"
#include "core/log/LogSettings.h"
#include "core/sync/CriticalSection.h"
#include "core/system/UserDir.h"
#include "platform/DebugOutput.h"
#include "platform/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <stdio_ext.h>

namespace
{
// The frame stamp never exceeds 63 characters.
constexpr size_t kStampBufferSize = 64;

void WriteBytes(std::FILE* file, const char* bytes, size_t length)
{
    if (length)
        std::fwrite(bytes, 1, length, file);
}
} // namespace

GameConsoleThread::GameConsoleThread(const char* logFileName)
    : BaseThread(kGameConsoleWorker),
      m_logFileName(logFileName && logFileName[0] ? logFileName : kDefaultLogFileName)
{
}

GameConsoleThread::~GameConsoleThread()
{
    if (!StopWithin(kDestructorStopMilliseconds))
    {
        // The thread runs on with the file and the link: both stay its own.
        (void)m_link.release();
        return;
    }
    // Only reached with the file open when the thread never ran its exit.
    if (m_htmlLog)
        std::fclose(m_htmlLog);
}

void GameConsoleThread::WriteLine(u8 severity, u8 channel, const char* text)
{
    if (!text)
        return;
    // Held across the stamp decision and both posts, so a stamp line and the
    // line it belongs to are consecutive in the log.
    ScopedLock lock(ProducerLock());

    char stamp[kStampBufferSize] = {};
    u32 stampLength = 0;
    if (channel == kChannelScriptConsole || channel == kChannelNetwork)
    {
        const LogFrameInfo mode = LogFrameInfoSetting();
        const u32 steps = LogStepCount();
        const u32 frames = LogFrameCount();
        if (mode == LogFrameInfo::AppendToEveryLine)
        {
            m_lastStepCount = steps;
            m_lastFrameCount = frames;
            const int written = std::snprintf(stamp, sizeof(stamp), " [frame: %d/%d]",
                                              static_cast<int>(steps), static_cast<int>(frames));
            stampLength = written > 0 ? static_cast<u32>(std::strlen(stamp)) : 0;
        }
        else if (mode == LogFrameInfo::OnlyWhenChanged &&
                 (steps != m_lastStepCount || frames != m_lastFrameCount))
        {
            m_lastStepCount = steps;
            m_lastFrameCount = frames;
            char frameLine[kStampBufferSize];
            std::snprintf(frameLine, sizeof(frameLine), "[frame: %d/%d]", static_cast<int>(steps),
                          static_cast<int>(frames));
            PostLine(severity, channel, frameLine, static_cast<u32>(std::strlen(frameLine)), "", 0);
        }
    }

    u32 textLength = static_cast<u32>(std::strlen(text));
    if (textLength + stampLength > kMaxLineLength)
        textLength = kMaxLineLength - stampLength;
    PostLine(severity, channel, text, textLength, stamp, stampLength);
}

void GameConsoleThread::PostLine(u8 severity, u8 channel, const char* text, u32 textLength, const char* stamp,
                                 u32 stampLength)
{
    if (!BeginCommand(kCommandLogLine, textLength + stampLength + 3))
        return;
    CommandBuffer& ring = Ring();
    const u8 zero = 0;
    ring.WriteValue(severity);
    ring.WriteValue(channel);
    ring.Write(text, textLength);
    ring.Write(stamp, stampLength);
    ring.WriteValue(zero);
    EndCommand();
}

void GameConsoleThread::SendControl(u8 code)
{
    if (BeginCommand(kCommandControl, 1))
    {
        Ring().WriteValue(code);
        EndCommand();
    }
}

void GameConsoleThread::OnThreadStart()
{
    const std::string userDir = GetUserDir();
    // Without a user folder there is no safe place for the file; lines still
    // reach the other outputs.
    if (!userDir.empty())
        m_logPath = userDir + "/" + m_logFileName;
    if (GameConsole::IsConsoleMode() && !m_logPath.empty())
    {
        // Binary mode: the file holds exactly the bytes written, "\r\n" included.
        // Only a regular file: a FIFO there would block this thread, and the
        // start-up waiting for it, for ever. Logging the refusal through the
        // logger would post to this very thread, so it goes to standard error.
        platform::RegularFileStatus status;
        m_htmlLog =
            platform::OpenRegularFile(m_logPath.c_str(), platform::RegularFileAccess::WriteTruncate, &status);
        if (!m_htmlLog && status.refusal == platform::RegularFileRefusal::NotRegular)
            std::fprintf(stderr, "%s is %s, not a regular file; no HTML log\n", m_logPath.c_str(),
                         status.kind);
        if (m_htmlLog)
        {
            const std::string_view header = HtmlLogHeader();
            WriteBytes(m_htmlLog, header.data(), header.size());
            std::fflush(m_htmlLog);
        }
    }
    OpenLinkWhenConfigured();
}

void GameConsoleThread::RequestLinkWhenConfigured()
{
    PostCommand(kCommandOpenLink);
}

void GameConsoleThread::OpenLinkWhenConfigured()
{
    m_connect = ConnectToExternalConsoleSetting();
    if (!m_connect || m_link)
        return;
    m_link.reset(ConsolePCConnection::Create(true, &WakeEvent()));
    if (!m_link)
        GameConsole::PrintWarningMessage(kChannelDebuggerLink,
                                         "GameConsoleThread - remote console link unavailable");
}

void GameConsoleThread::OnThreadExit()
{
    // The last buffered lines reach standard output (or prove it closed)
    // while the HTML log can still take the note.
    if (!m_stdoutClosed)
    {
        std::fflush(stdout);
        CheckStandardOutput();
    }
    m_link.reset();
    if (m_htmlLog)
    {
        const std::string_view footer = HtmlLogFooter();
        WriteBytes(m_htmlLog, footer.data(), footer.size());
        std::fclose(m_htmlLog);
        m_htmlLog = nullptr;
    }
}

void GameConsoleThread::ProcessCommand(CommandBuffer& ring, u32 id)
{
    switch (id)
    {
    case kCommandLogLine:
        WriteLogLine(ring);
        break;
    case kCommandControl:
    {
        u8 code = 0;
        if (ring.ReadValue(code) && m_link)
            m_link->SendControl(code);
        break;
    }
    case kCommandOpenLink:
        OpenLinkWhenConfigured();
        break;
    case kCommandRemoteBlock:
    {
        u32 length = 0;
        if (ring.ReadValue(length) && length <= ring.ReadRemaining() && m_link)
            m_link->SendBlock(ring.ReadCursor(), length);
        break;
    }
    default:
        break;
    }
}

void GameConsoleThread::WriteLogLine(CommandBuffer& ring)
{
    const u32 payload = ring.ReadRemaining();
    u8 severity = 0;
    u8 channel = 0;
    if (payload < 3 || !ring.ReadValue(severity) || !ring.ReadValue(channel))
        return;
    const char* text = reinterpret_cast<const char*>(ring.ReadCursor());
    const u32 length = payload - 3;

    if (GameConsole::IsConsoleMode() && IsStandaloneBuildSetting())
        platform::WriteDebugOutputLine(text, length);
    if (m_htmlLog)
        WriteHtmlLine(severity, text, length);
    if (m_link)
        m_link->SendLogLine(severity, channel, "", 0, text, length);
    WriteStandardOutput(text, length);
}

void GameConsoleThread::WriteStandardOutput(const char* text, u32 length)
{
    if (m_stdoutClosed)
        return;
    errno = 0;
    WriteBytes(stdout, text, length);
    std::fputc('\n', stdout);
    CheckStandardOutput();
}

void GameConsoleThread::CheckStandardOutput()
{
    // Standard output is buffered: a failed write shows up when a buffer
    // goes out, as the stream's error flag with errno from that write.
    if (!std::ferror(stdout))
        return;
    const int error = errno;
    std::clearerr(stdout);
    if (error != EPIPE)
        return;
    m_stdoutClosed = true;
    // Nothing buffered is left for the exit's flush to try again.
    __fpurge(stdout);
    static constexpr char kNote[] = "Standard output was closed; log lines go on to the HTML log only";
    if (m_htmlLog)
        WriteHtmlLine(kLogWarning, kNote, sizeof(kNote) - 1);
    std::fprintf(stderr, "%s\n", kNote);
}

void GameConsoleThread::WriteHtmlLine(u8 severity, const char* text, u32 length)
{
    const char* colour = HtmlLogColour(severity);
    if (colour)
        std::fprintf(m_htmlLog, "<FONT COLOR=%s>", colour);
    const std::string escaped = EscapeHtml(std::string_view(text, length));
    WriteBytes(m_htmlLog, escaped.data(), escaped.size());
    if (colour)
        WriteBytes(m_htmlLog, "</FONT>", 7);
    WriteBytes(m_htmlLog, "<br>\r\n", 6);
    std::fflush(m_htmlLog);
}

void GameConsoleThread::Tick()
{
    BaseThread::Tick();
    if (m_link && !m_mailbox.IsFull() && m_link->ReadIncoming(m_mailboxBuffer, sizeof(m_mailboxBuffer)))
        m_mailbox.IncrementProduced();
}
