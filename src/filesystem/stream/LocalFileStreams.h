#pragma once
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

// A plain file on disk, created "wb".
class FileSystemLocalFileOutputStream final : public FileSystemOutputStream
{
public:
    explicit FileSystemLocalFileOutputStream(const char* path);
    ~FileSystemLocalFileOutputStream() override;
    FileSystemLocalFileOutputStream(const FileSystemLocalFileOutputStream&) = delete;
    FileSystemLocalFileOutputStream& operator=(const FileSystemLocalFileOutputStream&) = delete;

    bool IsOpen() const override { return m_file != nullptr; }
    bool Write(const void* data, u32 size) override;
    FILE* GetFILE() override { return m_file; }

private:
    FILE* m_file = nullptr;
};

// Last-write time of an open file in 100 ns units since 1601-01-01; 0 when unknown.
u64 FileTimeOf(FILE* file);
