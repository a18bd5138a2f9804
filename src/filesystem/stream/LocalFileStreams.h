#pragma once
#include "filesystem/stream/AtomicFileReplace.h"
#include "filesystem/stream/FileStreams.h"

// A plain file on disk, opened "rb". `path` is a host path.
class FileSystemLocalFileInputStream final : public FileSystemInputStream
{
public:
    explicit FileSystemLocalFileInputStream(const char* path);
    ~FileSystemLocalFileInputStream() override;
    FileSystemLocalFileInputStream(const FileSystemLocalFileInputStream&) = delete;
    FileSystemLocalFileInputStream& operator=(const FileSystemLocalFileInputStream&) = delete;

    bool IsOpen() const override { return m_file != nullptr; }
    u32 GetSize() override;
    u64 GetFileTime() override;
    bool Read(void* destination, u32 size) override;
    bool ReadChar(char& out) override;
    FILE* DetachFile(bool forget) override;

private:
    FILE* m_file = nullptr;
    i64 m_size = -1;
    u64 m_fileTime = 0;
    bool m_ownsFile = true;
};

// A plain file on disk, replaced whole at Commit (see AtomicFileReplace).
// IsOpen is true when the new content could be started.
class FileSystemLocalFileOutputStream final : public FileSystemOutputStream
{
public:
    explicit FileSystemLocalFileOutputStream(const char* path) : m_file(path) {}

    bool IsOpen() const override { return m_file.IsOpen(); }
    bool Write(const void* data, u32 size) override { return m_file.Write(data, size); }
    bool Flush() override { return m_file.Flush(); }
    bool Commit() override { return m_file.Commit(); }

private:
    AtomicFileReplace m_file;
};

// Last-write time of an open file in 100 ns units since 1601-01-01; 0 when unknown.
u64 FileTimeOf(FILE* file);
