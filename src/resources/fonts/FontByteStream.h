#pragma once
#include "platform/Types.h"

#include <vector>

class FileReader;
class FileWriter;

// Where a baked-font stream comes from and goes to. A source knows how many
// bytes are left, so a reader can check every count and length against what
// is really there before it allocates for it.
class FontByteSource
{
public:
    virtual ~FontByteSource() = default;
    // Exactly `size` bytes, or false (and the source is exhausted).
    virtual bool Read(void* destination, u32 size) = 0;
    virtual u64 Remaining() const = 0;
};

class FontByteSink
{
public:
    virtual ~FontByteSink() = default;
    virtual bool Write(const void* data, u32 size) = 0;
};

// Bytes held by the caller, which outlive the source.
class MemoryFontSource final : public FontByteSource
{
public:
    MemoryFontSource(const u8* data, u64 size) : m_data(data), m_size(size) {}
    bool Read(void* destination, u32 size) override;
    u64 Remaining() const override { return m_size - m_position; }
    u64 GetPosition() const { return m_position; }
    // Moves past `size` bytes; false (and exhausted) when fewer remain.
    bool Skip(u64 size);

private:
    const u8* m_data;
    u64 m_size;
    u64 m_position = 0;
};

// An open file read from its start; its size is taken when the source is
// made.
class FileFontSource final : public FontByteSource
{
public:
    explicit FileFontSource(FileReader& reader);
    bool Read(void* destination, u32 size) override;
    u64 Remaining() const override { return m_remaining; }

private:
    FileReader& m_reader;
    u64 m_remaining;
};

class VectorFontSink final : public FontByteSink
{
public:
    bool Write(const void* data, u32 size) override;
    std::vector<u8> Bytes;
};

class FileFontSink final : public FontByteSink
{
public:
    explicit FileFontSink(FileWriter& writer) : m_writer(writer) {}
    bool Write(const void* data, u32 size) override;

private:
    FileWriter& m_writer;
};
