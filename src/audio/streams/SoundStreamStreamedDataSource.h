#pragma once
#include "audio/streams/SoundStreamDataSource.h"

class StreamingFileReader;

// Reads a file as it streams in through a StreamingFileReader. The reader is
// not owned: the instance that plays the file opens and closes it, and points
// this source at the next reader when it moves on to another file.
//
// A read waits (logging the delay) when the reader's open has not run yet or
// the file arrives slower than it is read: callers poll the reader's
// IsOpened before the first read.
class SoundStreamStreamedDataSource final : public SoundStreamDataSource
{
public:
    explicit SoundStreamStreamedDataSource(StreamingFileReader* reader = nullptr) : m_reader(reader) {}
    SoundStreamStreamedDataSource(const SoundStreamStreamedDataSource&) = delete;
    SoundStreamStreamedDataSource& operator=(const SoundStreamStreamedDataSource&) = delete;

    void SetReader(StreamingFileReader* reader) { m_reader = reader; }
    StreamingFileReader* GetReader() const { return m_reader; }

    // What the reader delivers; 0 without a reader.
    u32 Read(void* buffer, u32 n) override;

private:
    StreamingFileReader* m_reader;
};
