#pragma once
#include "filesystem/stream/FileStreams.h"

// Owns one output stream opened through the file system. A whole-file CRC
// stream writes its file when the writer is destroyed.
class FileWriter
{
public:
    FileWriter(const char* name, const char* extension, const char* directory, u32 flags);
    virtual ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    bool IsOpen() const { return m_stream != nullptr; }
    // Writes when there is a stream and `size` is not 0; false on failure.
    bool Write(const void* data, u32 size);
    virtual FILE* GetFILE();
    // Pushes buffered bytes to the file. False when the file does not take
    // them (a full disk shows here, not in Write): a save checks it before
    // it reports success. A whole-file CRC stream still writes at Destruct.
    bool Flush();
    // Closes the stream now (a whole-file CRC stream writes its file here).
    void Destruct();

private:
    FileSystemOutputStream* m_stream = nullptr;
};
