#pragma once
#include "audio/instances/SoundInstanceBase.h"
#include "platform/audio/AudioFormat.h"

class OGGStream;

// What the static and streamed sounds share: the data kind, the decoder of
// compressed data and the decode block whose two halves alternate on the
// voice, with the feeding of the voice while it plays. Sound thread only.
class SoundInstanceDecodableBase : public SoundInstanceBase
{
public:
    // Data kinds, as sound resources name them.
    static constexpr u32 kKindNone = 0;
    static constexpr u32 kKindPcm = 1;
    static constexpr u32 kKindAdpcm = 2;
    static constexpr u32 kKindXwma = 3;
    static constexpr u32 kKindOgg = 4;

    using SoundInstanceBase::SoundInstanceBase;
    // Deletes the decoder and gives the decode block back.
    ~SoundInstanceDecodableBase() override;

    // The sound finishes its current pass and ends. Without a decoder the
    // voice is told to end after its current buffer.
    void ExitLoop() override;

    u32 GetDataKind() const { return m_dataKind; }
    bool HasDecoder() const { return m_decoder != nullptr; }
    bool IsEndOfData() const { return m_endOfData; }

protected:
    // Puts the decoder at the start of the data again: the first time, or a
    // later pass (which may pick other data). False when it cannot.
    virtual bool Rewind(bool first) = 0;
    // Queues the next buffer of data held whole in memory; false here.
    virtual bool SubmitStaticBuffer(bool first) { return (void)first, false; }

    // While playing: keeps two buffers queued. False once the voice has
    // played everything (the instance is finished).
    bool UpdatePlaying();
    // Makes the voice for the decoder's format, takes a decode block,
    // decodes the first half and starts the voice. False (logged when no
    // block is free) on any failure.
    bool StartVoice();
    // Decodes the next half of the block and queues it; loops by rewinding
    // as the loop count says. False once the data has ended.
    bool DecodeNextChunk();

    // Deletes the decoder; derived kinds call it before the data its source
    // reads goes away.
    void DestroyDecoder();
    // Destroys the voice now: it reads the data (resource bytes, decode
    // block) until then, so it goes before that data.
    void DestroyVoiceNow();
    void SetDecoder(OGGStream* decoder);
    OGGStream* GetDecoder() const { return m_decoder; }
    void SetDataKind(u32 kind) { m_dataKind = kind; }
    void SetEndOfData() { m_endOfData = true; }
    // Creates a stopped voice of `format` for this sound; false when none.
    bool CreateVoice(const platform::AudioFormat& format);
    // Starts the new voice, unless the sound is paused: it then starts at
    // the resume.
    void StartVoiceUnlessPaused();

private:
    // Decodes up to `bytes` into `target`, timed and counted.
    u32 DecodeTimed(u8* target, u32 bytes);

    u32 m_dataKind = kKindNone;
    OGGStream* m_decoder = nullptr;
    u8* m_block = nullptr;
    u8* m_secondHalf = nullptr;
    u8 m_currentHalf = 0;
    bool m_endOfData = false;
};
