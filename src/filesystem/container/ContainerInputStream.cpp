#include "filesystem/container/ContainerInputStream.h"

#include "core/log/GameConsole.h"
#include "filesystem/FileSystem.h"
#include "filesystem/reader/PhysicalFileReader.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr const char* kEndsEarly = "its stored bytes end before the gzip trailer";

// Only a stored entry can be read directly: one at least as large as the
// direct-read threshold by its consumer, one that fits a single buffer by the
// read-ahead itself at its first use (which covers every other size, the
// threshold being one buffer). Either way its first reads wait for that use,
// or for a preheat, which starts them at once on the reader thread.
ContainerReadAhead::FirstReads FirstReadsOf(u8 method)
{
    static_assert(ContainerReadAhead::kDirectReadThreshold <= ContainerReadAhead::kBufferSize + 1,
                  "every stored size is read directly one way or the other");
    return method == 0 ? ContainerReadAhead::FirstReads::OnFirstUse : ContainerReadAhead::FirstReads::AtOnce;
}
} // namespace

FileSystemContainerInputStream::FileSystemContainerInputStream(const ContainerIndexEntry& entry, u8 method,
                                                               const char* partPath, u32 slot, u32 part,
                                                               const char* pathInMount)
    : m_entry(entry), m_method(method),
      m_readAhead(PhysicalFileReader::Get(), slot, part, pathInMount, partPath, entry.offset,
                  method == 0 || method == kContainerCompressionGzip ? entry.storedSize : 0,
                  FirstReadsOf(method))
{
    if (method == 0)
        m_open = true;
    else if (m_inflater.Init(method))
        m_open = true;
    else
        GameConsole::PrintErrorMessage(kChannelEngine, "Unknown compression method %u in container entry: %s",
                                       method, pathInMount ? pathInMount : "");
}

FileSystemContainerInputStream::~FileSystemContainerInputStream()
{
    m_inflater.End();
}

bool FileSystemContainerInputStream::Fail(const char* reason)
{
    m_failed = true;
    GameConsole::PrintErrorMessage(kChannelEngine, "Corrupt compressed container entry %s: %s",
                                   m_readAhead.GetPath(), reason);
    return false;
}

void FileSystemContainerInputStream::PreheatNextFileOnce()
{
    if (m_preheatDone)
        return;
    m_preheatDone = true;
    FileSystem::Get().PreheatStream();
}

bool FileSystemContainerInputStream::NextSpan(const u8*& span, u32& length, ContainerReadAhead::Refill refill)
{
    if (!m_readAhead.GetChunk(span, length, refill))
    {
        m_failed = true;
        return false;
    }
    if (m_readAhead.HasRequestedEverything())
        PreheatNextFileOnce();
    return true;
}

u32 FileSystemContainerInputStream::DirectReadSize(u32 size) const
{
    const u32 held = m_readAhead.GetHeldBytes();
    if (size <= held)
        return 0;
    const u32 unrequested = m_readAhead.GetUnrequestedBytes();
    const u32 rest = size - held < unrequested ? size - held : unrequested;
    return rest >= ContainerReadAhead::kDirectReadThreshold && m_readAhead.CanReadDirect() ? rest : 0;
}

bool FileSystemContainerInputStream::ReadBuffered(u8* destination, u32 end, u32& delivered,
                                                  ContainerReadAhead::Refill refill)
{
    while (delivered < end)
    {
        const u8* span = nullptr;
        u32 spanLength = 0;
        if (!NextSpan(span, spanLength, refill))
            return false;
        const u32 wanted = end - delivered;
        const u32 count = wanted < spanLength ? wanted : spanLength;
        if (count == 0)
            return false;
        if (destination)
            std::memcpy(destination + delivered, span, count);
        m_readAhead.Consume(count);
        delivered += count;
    }
    return true;
}

bool FileSystemContainerInputStream::ReadStored(u8* destination, u32 size)
{
    u32 delivered = 0;
    const u32 direct = destination ? DirectReadSize(size) : 0;
    if (direct != 0)
    {
        // What the read-ahead holds comes first, without posting more reads.
        if (!ReadBuffered(destination, m_readAhead.GetHeldBytes(), delivered, ContainerReadAhead::Refill::No))
            return false;
        // The entry's last read is issued now: the announced file may start.
        if (direct == m_readAhead.GetUnrequestedBytes())
            PreheatNextFileOnce();
        if (!m_readAhead.ReadDirect(destination + delivered, direct))
        {
            m_failed = true;
            return false;
        }
        delivered += direct;
    }
    // The rest (everything, for reads too small to read directly); a read
    // past the entry's end delivers what is left and fails.
    return ReadBuffered(destination, size, delivered, ContainerReadAhead::Refill::Yes);
}

bool FileSystemContainerInputStream::Inflate(u8* destination, u32 wanted, u32& delivered)
{
    u8 scratch[1024];
    while (delivered < wanted)
    {
        const u8* span = nullptr;
        u32 spanLength = 0;
        if (!NextSpan(span, spanLength))
            return false;
        if (spanLength == 0)
            return Fail(kEndsEarly);
        u32 input = spanLength;
        while (input != 0 && delivered < wanted)
        {
            const u32 left = wanted - delivered;
            u8* output = destination ? destination + delivered : scratch;
            const u32 room = destination || left < sizeof(scratch) ? left : static_cast<u32>(sizeof(scratch));
            u32 outputLeft = room;
            const u32 inputBefore = input;
            const InflateStream::Result result =
                m_inflater.Inflate(span + (spanLength - input), input, output, outputLeft);
            m_readAhead.Consume(inputBefore - input);
            delivered += room - outputLeft;
            m_decoded += room - outputLeft;
            if (result == InflateStream::Result::Corrupt)
                return Fail(m_inflater.ErrorText());
            if (result == InflateStream::Result::End)
            {
                // The member ended: that must have been the entry's last byte.
                if (m_decoded != m_entry.size)
                    return Fail("it decodes to fewer bytes than its index says");
                return true;
            }
            if (inputBefore == input && outputLeft == room)
                return Fail("inflating makes no progress");
        }
    }
    return true;
}

bool FileSystemContainerInputStream::FinishCompressed()
{
    // Only the end of the deflate data and the trailer may be left: any byte
    // that still decodes lies beyond the index's size.
    while (!m_inflater.IsAtEnd())
    {
        const u8* span = nullptr;
        u32 spanLength = 0;
        if (!NextSpan(span, spanLength))
            return false;
        if (spanLength == 0)
            return Fail(kEndsEarly);
        u8 probe[64];
        u32 input = spanLength;
        u32 outputLeft = sizeof(probe);
        const InflateStream::Result result = m_inflater.Inflate(span, input, probe, outputLeft);
        m_readAhead.Consume(spanLength - input);
        if (result == InflateStream::Result::Corrupt)
            return Fail(m_inflater.ErrorText());
        if (outputLeft != sizeof(probe))
            return Fail("it decodes to more bytes than its index says");
        if (result == InflateStream::Result::Continue && input == spanLength)
            return Fail("inflating makes no progress");
    }
    const u64 consumed = m_inflater.TotalIn();
    if (consumed != m_entry.storedSize)
    {
        char reason[96];
        std::snprintf(reason, sizeof(reason), "%llu stored bytes follow the gzip trailer",
                      static_cast<unsigned long long>(m_entry.storedSize - consumed));
        return Fail(reason);
    }
    return true;
}

bool FileSystemContainerInputStream::ReadCompressed(u8* destination, u32 size)
{
    const u32 remaining = m_entry.size - m_decoded;
    const u32 wanted = size < remaining ? size : remaining;
    u32 delivered = 0;
    if (!Inflate(destination, wanted, delivered))
        return false;
    if (m_decoded == m_entry.size && !FinishCompressed())
        return false;
    // A request past the end delivers what is left and fails.
    return delivered == size;
}

bool FileSystemContainerInputStream::Read(void* destination, u32 size)
{
    if (!m_open || m_failed || size == 0)
        return false;
    u8* out = static_cast<u8*>(destination);
    return m_method == 0 ? ReadStored(out, size) : ReadCompressed(out, size);
}
