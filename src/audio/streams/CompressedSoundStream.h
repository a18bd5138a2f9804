#pragma once
#include "platform/Types.h"
#include "platform/audio/AudioFormat.h"

class SoundStreamDataSource;

// Turns the compressed bytes of a data source into PCM a voice plays. The
// stream runs strictly forward: to play the data again (a loop, another file
// or resource) the caller first gives the source new data, then opens the
// stream again. Sound thread only.
class CompressedSoundStream
{
public:
    virtual ~CompressedSoundStream() = default;
    CompressedSoundStream(const CompressedSoundStream&) = delete;
    CompressedSoundStream& operator=(const CompressedSoundStream&) = delete;

    // Starts decoding the source's data from where it stands; true when the
    // decoder is ready, and GetFormat then describes what Read produces.
    virtual bool Open() = 0;
    // Decodes up to `n` bytes of PCM into `buffer` and answers how many.
    // Fewer than asked means the data has ended (or cannot be decoded
    // further); 0 before a successful Open or for n = 0.
    virtual u32 Read(void* buffer, u32 n) = 0;

    // The PCM layout Read produces; all zero until a stream has opened.
    const platform::AudioFormat& GetFormat() const { return m_format; }
    SoundStreamDataSource* GetDataSource() const { return m_source; }

protected:
    explicit CompressedSoundStream(SoundStreamDataSource* source) : m_source(source) {}

    platform::AudioFormat m_format;
    SoundStreamDataSource* m_source;
};
