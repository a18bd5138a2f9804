#include "filesystem/container/ContainerInputStream.h"

#include "core/log/GameConsole.h"
#include "filesystem/FileSystem.h"
#include "filesystem/reader/PhysicalFileReader.h"

#include <cstring>

FileSystemContainerInputStream::FileSystemContainerInputStream(const ContainerIndexEntry& entry, u8 method,
                                                               const char* partPath, u32 slot, u32 part,
                                                               const char* pathInMount)
    : m_entry(entry), m_method(method),
      m_readAhead(PhysicalFileReader::Get(), slot, part, pathInMount, partPath, entry.offset,
                  method == 0 || method == kContainerCompressionGzip ? entry.storedSize : 0)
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

bool FileSystemContainerInputStream::ReadStored(u8* destination, u32 wanted, u32& delivered, const u8* span,
                                                u32 spanLength)
{
    const u32 count = wanted < spanLength ? wanted : spanLength;
    if (count == 0)
        return false;
    if (destination)
        std::memcpy(destination, span, count);
    m_readAhead.Consume(count);
    delivered += count;
    return true;
}

bool FileSystemContainerInputStream::ReadCompressed(u8* destination, u32 wanted, u32& delivered,
                                                    const u8* span, u32 spanLength)
{
    u8 scratch[1024];
    u32 input = spanLength;
    bool progress = false;
    do
    {
        u8* output = destination ? destination : scratch;
        const u32 room = destination ? wanted : (wanted < sizeof(scratch) ? wanted : sizeof(scratch));
        u32 outputLeft = room;
        const u32 inputBefore = input;
        if (!m_inflater.Inflate(span + (spanLength - input), input, output, outputLeft))
        {
            GameConsole::PrintErrorMessage(kChannelEngine, "Corrupt compressed container entry");
            return false;
        }
        const u32 produced = room - outputLeft;
        const u32 used = inputBefore - input;
        if (produced == 0 && used == 0)
            break;
        progress = true;
        m_readAhead.Consume(used);
        delivered += produced;
        wanted -= produced;
        if (destination)
            destination += produced;
    } while (!destination && wanted != 0 && input != 0);
    return progress;
}

bool FileSystemContainerInputStream::Read(void* destination, u32 size)
{
    if (!m_open || size == 0)
        return false;
    u8* out = static_cast<u8*>(destination);
    u32 delivered = 0;
    while (delivered < size)
    {
        const u8* span = nullptr;
        u32 spanLength = 0;
        if (!m_readAhead.GetChunk(span, spanLength))
            return false;
        if (m_readAhead.HasRequestedEverything() && !m_preheatDone)
        {
            m_preheatDone = true;
            FileSystem::Get().PreheatStream();
        }
        const bool progress = m_method == 0 ? ReadStored(out ? out + delivered : nullptr, size - delivered,
                                                         delivered, span, spanLength)
                                            : ReadCompressed(out ? out + delivered : nullptr,
                                                             size - delivered, delivered, span, spanLength);
        if (!progress)
            return false;
    }
    return true;
}
