#pragma once
#include "audio/streams/CompressedSoundStream.h"

#include <cstddef>

struct OggVorbis_File;

// Decodes Ogg Vorbis from a data source into signed 16-bit little-endian PCM,
// interleaved, at the file's own rate and channel count. The decoder reads
// the source only through its read callback, with no seeking: decoding runs
// strictly forward, and playing the data again means new data in the source
// and another Open. Sound thread only.
//
// Read fills whole requests: a request that ends inside a sample frame (a
// 16,384-byte half of a 6-channel sound, say) gets the frame's first bytes
// and the next Read the rest, so a short count always means the end of the
// data. A hole in the data (a lost page) is stepped over. A chained file plays
// on through its parts while they keep the format it opened with; a part that
// changes the channel count or the rate ends the sound where it begins: the
// voice was made for the first format.
class OGGStream final : public CompressedSoundStream
{
public:
    // `source` is not owned and may be null (every open then fails).
    explicit OGGStream(SoundStreamDataSource* source);
    ~OGGStream() override;

    // Starts decoding the source's data from where it stands: clears the
    // previous decoding, reads the Vorbis headers and, on success, sets the
    // format to PCM, 16 bits, the stream's channels and rate. False, with
    // the decoder cleared, when the data is no Vorbis stream or its format
    // cannot be played (more than 255 channels, a rate whose byte rate does
    // not fit 32 bits).
    bool Open() override;
    u32 Read(void* buffer, u32 n) override;

    bool IsOpen() const { return m_open; }

    // The decoder's read callback (the handle is the stream): up to
    // size x count bytes from the data source into `destination`; answers
    // the bytes the source gave (the decoder asks in bytes, size 1).
    static size_t ReadCallback(void* destination, size_t size, size_t count, void* stream);

private:
    // Largest sample frame: 255 channels of 2 bytes.
    static constexpr u32 kMaxFrameBytes = 510;

    void Close();
    // One call of the decoder into `buffer` (at most `length` bytes, whole
    // frames); the bytes produced, or 0 at the end, on an error or when the
    // data changed format (which ends the stream for good).
    u32 DecodeInto(u8* buffer, u32 length);

    OggVorbis_File* m_decoder;
    bool m_open = false;
    bool m_formatChanged = false;
    // The rest of a frame a request ended inside of.
    u8 m_carry[kMaxFrameBytes] = {};
    u32 m_carryStart = 0;
    u32 m_carryEnd = 0;
};
