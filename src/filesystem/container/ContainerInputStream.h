#pragma once
#include "filesystem/container/ContainerIndex.h"
#include "filesystem/container/InflateStream.h"
#include "filesystem/reader/ContainerReadAhead.h"
#include "filesystem/stream/FileStreams.h"

// One entry of a container part, stored or gzip-compressed, read through the
// reader thread. Construction posts the first reads at once. Owned and used
// by one thread. Text lines cannot be read from it (ReadChar answers false).
class FileSystemContainerInputStream final : public FileSystemInputStream
{
public:
    // `method` is the index's compression method when the entry is marked
    // compressed, else 0. The stream is not open for an unknown method.
    FileSystemContainerInputStream(const ContainerIndexEntry& entry, u8 method, const char* partPath,
                                   u32 slot, u32 part, const char* pathInMount);
    ~FileSystemContainerInputStream() override;

    bool IsOpen() const override { return m_open; }
    u32 GetSize() override { return m_entry.size; }
    u64 GetFileTime() override { return 0; }
    // Delivers `size` decoded bytes (or skips them for a null destination).
    // False when the entry ends first, its data are corrupt or a disk read
    // came back short; a failed stream fails every later read.
    bool Read(void* destination, u32 size) override;
    bool ReadChar(char&) override { return false; }

private:
    bool ReadStored(u8* destination, u32 wanted, u32& delivered, const u8* span, u32 spanLength);
    bool ReadCompressed(u8* destination, u32 wanted, u32& delivered, const u8* span, u32 spanLength);

    bool m_open = false;
    ContainerIndexEntry m_entry;
    u8 m_method = 0;
    InflateStream m_inflater;
    ContainerReadAhead m_readAhead;
    bool m_preheatDone = false;
};
