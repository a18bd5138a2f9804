#include "rendercore/files/StreamingFileReader.h"

#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "core/thread/BaseThread.h"
#include "core/thread/CommandBuffer.h"
#include "platform/Thread.h"

#include <cstring>

namespace
{
// How long the consumer sleeps between looks while it waits for the open or
// for data.
constexpr u32 kStreamWaitMilliseconds = 5;
// Of every 256 waits, the first 128 log their warning: a long stall keeps
// being reported without flooding the log.
constexpr u32 kStreamWaitCycle = 256;
constexpr u32 kStreamWarnedWaits = 128;

bool IsWarnedWait(u32 waits)
{
    return waits % kStreamWaitCycle < kStreamWarnedWaits;
}

// The service thread and its list of open readers (oldest at the tail). The
// list belongs to the service thread: only its commands, PumpAll and the
// retirement of the thread touch it.
std::atomic<BaseThread*> s_streamServiceThread{nullptr};
StreamingFileReader* s_openReadersHead = nullptr;
StreamingFileReader* s_openReadersTail = nullptr;
} // namespace

StreamingFileReader::StreamingFileReader(u32 requestedSize, const char* name, const char* extension,
                                         const char* directory, bool loop)
    : m_capacity(requestedSize <= kMaxRequestedSize ? requestedSize + kReserveBytes : 0),
      m_refillThreshold(requestedSize / 4), m_loop(loop)
{
    const char* tooLong = nullptr;
    if (!CopyName(m_fileName, name))
        tooLong = name;
    else if (!CopyName(m_extension, extension))
        tooLong = extension;
    else if (!CopyName(m_directory, directory))
        tooLong = directory;
    if (tooLong != nullptr)
    {
        // Cut short, the name could open another file: refuse it whole.
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "StreamingFileReader - name longer than %u characters: %.64s...",
                                       kNameFieldLength - 1, tooLong);
        FailBeforeOpen(nullptr);
        return;
    }
    if (requestedSize == 0 || requestedSize > kMaxRequestedSize)
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "StreamingFileReader - buffer size %u out of range for %s",
                                       requestedSize, m_fileName);
        FailBeforeOpen(nullptr);
        return;
    }
    BaseThread* thread = s_streamServiceThread.load(std::memory_order_acquire);
    if (thread == nullptr)
    {
        FailBeforeOpen("no service thread is registered");
        return;
    }
    m_serviceThread = thread;
    if (!Post(kCommandOpen))
    {
        m_serviceThread = nullptr;
        FailBeforeOpen("the open could not be posted");
    }
}

StreamingFileReader::~StreamingFileReader()
{
    MemFree(m_ring);
}

bool StreamingFileReader::CopyName(char (&field)[kNameFieldLength], const char* text)
{
    if (text == nullptr)
    {
        field[0] = '\0';
        return true;
    }
    const size_t length = std::strlen(text);
    if (length >= kNameFieldLength)
    {
        field[0] = '\0';
        return false;
    }
    std::memcpy(field, text, length + 1);
    return true;
}

void StreamingFileReader::FailBeforeOpen(const char* why)
{
    if (why != nullptr)
        GameConsole::PrintErrorMessage(kChannelEngine, "StreamingFileReader - cannot stream %s: %s",
                                       m_fileName, why);
    m_state.store(kStateClosed, std::memory_order_release);
}

bool StreamingFileReader::ServiceThreadGone() const
{
    return m_serviceThread == nullptr ||
           s_streamServiceThread.load(std::memory_order_acquire) != m_serviceThread;
}

bool StreamingFileReader::Post(CommandKind kind)
{
    if (ServiceThreadGone())
        return false;
    const u64 self = reinterpret_cast<u64>(this);
    if (!m_serviceThread->BeginCall(&StreamingFileReader::RunCommand, kind, sizeof(self)))
        return false;
    m_serviceThread->Ring().WriteValue(self);
    m_serviceThread->EndCommand();
    return true;
}

void StreamingFileReader::Close()
{
    if (m_serviceThread == nullptr)
    {
        // Nothing was ever posted: no command refers to this reader.
        delete this;
        return;
    }
    if (Post(kCommandClose))
        return;
    if (!IsOpened())
    {
        // The open may still sit in the stopped thread's ring; a restarted
        // thread would run it, so the reader has to outlive it.
        GameConsole::PrintWarningMessage(kChannelEngine,
                                         "StreamingFileReader - %s closed while its service thread stopped; "
                                         "it is left allocated",
                                         m_fileName);
        return;
    }
    // The service thread has retired: it ended and unlinked this reader and
    // will never touch it again.
    delete this;
}

// ---------------------------------------------------------------------------
// Service thread

BaseThread* StreamingFileReader::GetServiceThread()
{
    return s_streamServiceThread.load(std::memory_order_acquire);
}

bool StreamingFileReader::OnServiceThread()
{
    const BaseThread* thread = s_streamServiceThread.load(std::memory_order_acquire);
    return thread != nullptr && thread->ThreadId() != 0 && thread->ThreadId() == platform::CurrentThreadId();
}

void StreamingFileReader::SetServiceThread(BaseThread* thread)
{
    BaseThread* current = s_streamServiceThread.load(std::memory_order_acquire);
    if (current == thread)
        return;
    if (current != nullptr)
        ClearServiceThread(current);
    s_streamServiceThread.store(thread, std::memory_order_release);
}

void StreamingFileReader::ClearServiceThread(BaseThread* thread)
{
    if (thread == nullptr || s_streamServiceThread.load(std::memory_order_acquire) != thread)
        return;
    const bool otherThreadRuns = thread->IsRunning() && thread->ThreadId() != platform::CurrentThreadId();
    if (otherThreadRuns)
    {
        // The open readers belong to the running thread: it ends them itself,
        // after every command posted before.
        if (thread->BeginCall(&StreamingFileReader::RetireOnServiceThread, 0, 0))
        {
            thread->EndCommand();
            thread->Flush();
            return;
        }
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "StreamingFileReader - could not end the open streams of [%s]",
                                       thread->Name() ? thread->Name() : "");
    }
    else
    {
        EndAllReaders();
    }
    BaseThread* expected = thread;
    s_streamServiceThread.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
}

void StreamingFileReader::RetireOnServiceThread(BaseThread* thread, u32, CommandBuffer&)
{
    EndAllReaders();
    BaseThread* expected = thread;
    s_streamServiceThread.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
}

void StreamingFileReader::EndAllReaders()
{
    StreamingFileReader* reader = s_openReadersHead;
    while (reader != nullptr)
    {
        StreamingFileReader* next = reader->m_next;
        if (!reader->m_endOfStream.load(std::memory_order_relaxed))
        {
            GameConsole::PrintWarningMessage(kChannelEngine,
                                             "StreamingFileReader - service thread stops: %s ends after the "
                                             "bytes already read",
                                             reader->m_fileName);
            reader->EndStream();
        }
        reader->Unlink();
        reader = next;
    }
}

void StreamingFileReader::RunCommand(BaseThread* thread, u32 kind, CommandBuffer& ring)
{
    u64 address = 0;
    if (!ring.ReadValue(address) || address == 0)
        return;
    StreamingFileReader* reader = reinterpret_cast<StreamingFileReader*>(address);
    switch (kind)
    {
    case kCommandOpen:
        reader->OpenOnService(thread);
        break;
    case kCommandRefill:
        reader->Fill(0);
        reader->m_completedRefills.fetch_add(1, std::memory_order_release);
        break;
    case kCommandClose:
        reader->CloseOnService();
        break;
    default:
        break;
    }
}

void StreamingFileReader::OpenOnService(BaseThread* thread)
{
    u32 state = kStateClosed;
    if (s_streamServiceThread.load(std::memory_order_acquire) != thread)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "StreamingFileReader - cannot stream %s: %s",
                                       m_fileName, "its service thread stops");
    }
    else if (!m_file.OpenData(m_fileName, m_extension, m_directory, 0))
    {
        GameConsole::PrintWarningMessage(kChannelEngine,
                                         "StreamingFileReader - cannot open [%s] extension [%s] in [%s]",
                                         m_fileName, m_extension, m_directory);
    }
    else if ((m_fileSize = m_file.GetSize()) == 0)
    {
        GameConsole::PrintWarningMessage(kChannelEngine, "StreamingFileReader - %s is empty", m_fileName);
    }
    else if ((m_ring = static_cast<u8*>(MemAlloc(m_capacity))) == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "StreamingFileReader - no memory for the %u-byte ring of %s",
                                       m_capacity, m_fileName);
    }
    else
    {
        m_fileBytesLeft = m_fileSize;
        m_remaining = m_fileSize;
        Link();
        const u32 first = m_fileSize < m_capacity - kReserveBytes ? m_fileSize : m_capacity - kReserveBytes;
        if (!CopyFromFile(first))
            EndStreamEarly();
        else if (m_loop && m_fileBytesLeft == 0)
            // A looping file that fits the ring goes on into its next passes
            // at once: a consumer at the end of the first pass finds the
            // start of the next without waiting for a refill.
            Fill(0);
        state = kStateOpen;
    }
    if (state != kStateOpen)
        m_file.Close();
    // Everything above (ring, counts, remaining) is published with the state.
    m_state.store(state, std::memory_order_release);
}

void StreamingFileReader::CloseOnService()
{
    Unlink();
    delete this;
}

void StreamingFileReader::Link()
{
    m_previous = nullptr;
    m_next = s_openReadersHead;
    if (s_openReadersHead != nullptr)
        s_openReadersHead->m_previous = this;
    else
        s_openReadersTail = this;
    s_openReadersHead = this;
    m_linked = true;
}

void StreamingFileReader::Unlink()
{
    if (!m_linked)
        return;
    if (m_previous != nullptr)
        m_previous->m_next = m_next;
    else
        s_openReadersHead = m_next;
    if (m_next != nullptr)
        m_next->m_previous = m_previous;
    else
        s_openReadersTail = m_previous;
    m_next = nullptr;
    m_previous = nullptr;
    m_linked = false;
}

void StreamingFileReader::PumpAll(bool force)
{
    if (!OnServiceThread())
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "StreamingFileReader::PumpAll - not on the service thread");
        return;
    }
    for (StreamingFileReader* reader = s_openReadersTail; reader != nullptr; reader = reader->m_previous)
        reader->Fill(force ? 0 : reader->m_refillThreshold);
}

void StreamingFileReader::PumpAllIfOnServiceThread()
{
    if (OnServiceThread())
        PumpAll(false);
}

void StreamingFileReader::Fill(u32 minimum)
{
    // Only linked readers have a ring and a file to fill it from.
    if (!m_linked || m_endOfStream.load(std::memory_order_relaxed))
        return;
    const u32 free = FreeSpace(m_writePosition.load(std::memory_order_relaxed),
                               m_readPosition.load(std::memory_order_acquire));
    u32 room = free > kReserveBytes ? free - kReserveBytes : 0;
    while (room > minimum && !m_endOfStream.load(std::memory_order_relaxed))
    {
        const u32 chunk = room < m_fileBytesLeft ? room : m_fileBytesLeft;
        const bool lastOfPass = chunk == m_fileBytesLeft;
        if (!CopyFromFile(chunk))
        {
            EndStreamEarly();
            return;
        }
        if (lastOfPass && !(m_loop && ReopenForNextPass()))
        {
            EndStream();
            return;
        }
        room -= chunk;
    }
}

bool StreamingFileReader::CopyFromFile(u32 bytes)
{
    u32 write = m_writePosition.load(std::memory_order_relaxed);
    while (bytes != 0)
    {
        const u32 part = bytes < m_capacity - write ? bytes : m_capacity - write;
        if (!m_file.Read(m_ring + write, part))
            return false;
        write = write + part == m_capacity ? 0 : write + part;
        bytes -= part;
        m_fileBytesLeft -= part;
        m_producedTotal += part;
        m_writePosition.store(write, std::memory_order_release);
    }
    return true;
}

bool StreamingFileReader::ReopenForNextPass()
{
    if (!m_file.OpenData(m_fileName, m_extension, m_directory, 0))
    {
        GameConsole::PrintWarningMessage(kChannelEngine, "StreamingFileReader - cannot reopen %s to loop it",
                                         m_fileName);
        return false;
    }
    // Every pass is as long as the first, which the consumer counts on.
    const u32 size = m_file.GetSize();
    if (size < m_fileSize)
    {
        GameConsole::PrintWarningMessage(kChannelEngine,
                                         "StreamingFileReader - %s shrank from %u to %u bytes; its loop ends",
                                         m_fileName, m_fileSize, size);
        return false;
    }
    m_fileBytesLeft = m_fileSize;
    return true;
}

void StreamingFileReader::EndStreamEarly()
{
    // The file delivered less than its size promised (it shrank, or the
    // device failed): what arrived is streamed, nothing after it.
    GameConsole::PrintWarningMessage(kChannelEngine,
                                     "StreamingFileReader - %s ended early: the stream ends after %llu bytes",
                                     m_fileName, static_cast<unsigned long long>(m_producedTotal));
    EndStream();
}

void StreamingFileReader::EndStream()
{
    m_file.Close();
    m_fileBytesLeft = 0;
    m_endTotal = m_producedTotal;
    m_endOfStream.store(true, std::memory_order_release);
}

// ---------------------------------------------------------------------------
// Consumer

u32 StreamingFileReader::FreeSpace(u32 writePosition, u32 readPosition) const
{
    return readPosition > writePosition ? readPosition - writePosition
                                        : readPosition + m_capacity - writePosition;
}

u32 StreamingFileReader::Available(u32 writePosition, u32 readPosition) const
{
    return writePosition >= readPosition ? writePosition - readPosition
                                         : writePosition + m_capacity - readPosition;
}

bool StreamingFileReader::WaitForOpen(const char* delayedFile)
{
    u32 waits = 0;
    while (m_state.load(std::memory_order_acquire) == kStateOpening)
    {
        if (ServiceThreadGone())
            return false;
        if (IsWarnedWait(waits))
        {
            if (delayedFile != nullptr)
                GameConsole::PrintWarningMessage(
                    kChannelEngine, "Incorrect use of StreamingFileReader in file %s is causing a delay!!!",
                    delayedFile);
            else
                GameConsole::PrintWarningMessage(
                    kChannelEngine, "Incorrect use of StreamingFileReader is causing a delay!!!");
        }
        ++waits;
        platform::SleepMilliseconds(kStreamWaitMilliseconds);
    }
    return true;
}

void StreamingFileReader::LogClosedFile() const
{
    GameConsole::PrintErrorMessage(
        kChannelEngine, "Incorrect use of StreamingFileReader - trying to read from a closed file");
}

bool StreamingFileReader::RefillOutstanding() const
{
    return m_requestedRefills != m_completedRefills.load(std::memory_order_acquire);
}

bool StreamingFileReader::RequestRefill()
{
    if (!Post(kCommandRefill))
        return false;
    ++m_requestedRefills;
    return true;
}

void StreamingFileReader::ClampRemainingToStream()
{
    if (!m_endOfStream.load(std::memory_order_acquire))
        return;
    const u64 left = m_endTotal - m_consumedTotal;
    if (left < m_remaining)
        m_remaining = static_cast<u32>(left);
}

bool StreamingFileReader::WaitForData(u32 readPosition, u32& waits)
{
    for (;;)
    {
        // A completed refill has published its bytes or the end of the stream.
        if (m_writePosition.load(std::memory_order_acquire) != readPosition ||
            m_endOfStream.load(std::memory_order_acquire) || !RefillOutstanding())
            return true;
        if (ServiceThreadGone())
            return false;
        if (IsWarnedWait(waits))
            GameConsole::PrintWarningMessage(
                kChannelEngine,
                "Incorrect use of StreamingFileReader in file %s is causing delay "
                "while waiting for the next data package",
                m_fileName);
        ++waits;
        platform::SleepMilliseconds(kStreamWaitMilliseconds);
    }
}

u32 StreamingFileReader::GetRemaining()
{
    if (!WaitForOpen(nullptr) || m_state.load(std::memory_order_acquire) != kStateOpen)
    {
        LogClosedFile();
        return 0;
    }
    ClampRemainingToStream();
    if (m_remaining == 0 && m_loop)
    {
        m_remaining = m_fileSize;
        ClampRemainingToStream();
    }
    return m_remaining;
}

u32 StreamingFileReader::StartNextPass()
{
    if (!WaitForOpen(m_fileName) || m_state.load(std::memory_order_acquire) != kStateOpen)
    {
        LogClosedFile();
        return 0;
    }
    ClampRemainingToStream();
    if (m_remaining != 0 && Read(nullptr, m_remaining) == 0)
        return 0;
    ClampRemainingToStream();
    if (!m_loop || m_remaining != 0)
        return 0;
    m_remaining = m_fileSize;
    ClampRemainingToStream();
    return m_remaining;
}

u32 StreamingFileReader::Read(void* buffer, u32 n)
{
    if (!WaitForOpen(m_fileName) || m_state.load(std::memory_order_acquire) != kStateOpen)
    {
        LogClosedFile();
        return 0;
    }
    ClampRemainingToStream();
    if (n > m_remaining)
        n = m_remaining;
    u8* out = static_cast<u8*>(buffer);
    u32 read = m_readPosition.load(std::memory_order_relaxed);
    u32 delivered = 0;
    u32 waits = 0;
    while (delivered < n)
    {
        // The end mark first: once it is seen, the write position it follows
        // is final, so an empty ring then means the stream is exhausted.
        const bool ended = m_endOfStream.load(std::memory_order_acquire);
        const u32 available = Available(m_writePosition.load(std::memory_order_acquire), read);
        if (available == 0)
        {
            if (ended)
                break;
            if (!RefillOutstanding() && !RequestRefill())
                break;
            if (!WaitForData(read, waits))
                break;
            continue;
        }
        u32 length = n - delivered;
        if (length > available)
            length = available;
        if (length > m_capacity - read)
            length = m_capacity - read;
        if (out != nullptr)
            std::memcpy(out + delivered, m_ring + read, length);
        read = read + length == m_capacity ? 0 : read + length;
        // Hands the bytes just copied back to the producer.
        m_readPosition.store(read, std::memory_order_release);
        delivered += length;
        m_consumedTotal += length;
        const u32 free = FreeSpace(m_writePosition.load(std::memory_order_acquire), read);
        if (free >= m_refillThreshold && !ended && !RefillOutstanding())
            RequestRefill();
    }
    m_remaining -= delivered;
    return delivered;
}
