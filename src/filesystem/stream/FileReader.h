#pragma once
#include "filesystem/stream/FileStreams.h"

// Owns one input stream opened through the file system. Every operation
// answers false or 0 when there is no stream. Used by one thread at a time.
class FileReader
{
public:
    FileReader() = default;
    // Opens the stream when `name` is not null; check IsOpen.
    FileReader(const char* name, const char* extension, const char* directory, u32 flags);
    virtual ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // Closes the current stream and opens another; true when it is open.
    bool Open(const char* name, const char* extension, const char* directory, u32 flags);
    // As Open, for names that come from data, scripts or mods: paths that
    // could leave their mount are refused (logged).
    bool OpenData(const char* name, const char* extension, const char* directory, u32 flags);
    void Close();
    bool IsOpen() const { return m_stream != nullptr; }

    bool Read(void* destination, u32 size);
    u32 GetSize();
    u64 GetFileTime();
    bool ReadLine(char* buffer, u32 size);
    virtual FILE* DetachFile(bool forget);
    FileSystemInputStream* GetStream() { return m_stream; }

private:
    FileSystemInputStream* m_stream = nullptr;
};
