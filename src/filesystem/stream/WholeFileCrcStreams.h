#pragma once
#include "filesystem/stream/AtomicFileReplace.h"
#include "filesystem/stream/FileStreams.h"

// The whole-file CRC envelope ("FWSF"), little-endian:
//   0  4  magic "FWSF"
//   4  4  payload length n
//   8  4  CRC-32 of the payload (the engine's CRC, see Crc32.h)
//  12  n  payload
inline constexpr u32 kWholeFileCrcHeaderSize = 12;

// Reads and checks the whole payload at construction, then serves reads from
// memory. A missing file, a wrong magic, a zero length, a payload longer than
// the file or a CRC mismatch leave the stream not open. Skipping (a null
// destination) is not supported.
class FileSystemWholeFileCRCInputStream final : public FileSystemInputStream
{
public:
    explicit FileSystemWholeFileCRCInputStream(const char* path);
    ~FileSystemWholeFileCRCInputStream() override;
    FileSystemWholeFileCRCInputStream(const FileSystemWholeFileCRCInputStream&) = delete;
    FileSystemWholeFileCRCInputStream& operator=(const FileSystemWholeFileCRCInputStream&) = delete;

    bool IsOpen() const override { return m_open; }
    u32 GetSize() override { return m_size; }
    u64 GetFileTime() override { return 0; }
    bool Read(void* destination, u32 size) override;
    bool ReadChar(char& out) override;

private:
    u8* m_payload = nullptr;
    u32 m_size = 0;
    u32 m_position = 0;
    bool m_open = false;
};

// Collects everything written in memory; Commit writes the envelope and
// puts it in place of the old file in one step (see AtomicFileReplace), so
// nothing reaches the target before. IsOpen is true when the new file could
// be started.
class FileSystemWholeFileCRCOutputStream final : public FileSystemOutputStream
{
public:
    explicit FileSystemWholeFileCRCOutputStream(const char* path) : m_file(path) {}
    ~FileSystemWholeFileCRCOutputStream() override;
    FileSystemWholeFileCRCOutputStream(const FileSystemWholeFileCRCOutputStream&) = delete;
    FileSystemWholeFileCRCOutputStream& operator=(const FileSystemWholeFileCRCOutputStream&) = delete;

    bool IsOpen() const override { return m_file.IsOpen(); }
    bool Write(const void* data, u32 size) override;
    // Nothing is handed on before Commit: true while the stream is usable.
    bool Flush() override { return m_file.IsOpen(); }
    bool Commit() override;

private:
    AtomicFileReplace m_file;
    u32 m_length = 0;
    u32 m_capacity = 0;
    u8* m_buffer = nullptr;
};
