#pragma once
#include "platform/Types.h"

#include <string>
#include <vector>

namespace soundscore
{
// Interleaved signed 16-bit samples: frames x channels values.
struct PcmSound
{
    u32 rate = 44'100;
    u16 channels = 1;
    std::vector<i16> samples;

    u64 FrameCount() const { return channels != 0 ? samples.size() / channels : 0; }
};

// One packet of an encoded stream, with what its Ogg page needs.
struct EncodedPacket
{
    std::vector<u8> bytes;
    i64 granulePosition = 0;
    i64 packetNumber = 0;
    bool beginsStream = false;
    bool endsStream = false;
};

// Encodes `sound` as Vorbis (variable bit rate at `quality`, -0.1 to 1): the
// three header packets, then the audio packets in order. The same input and
// quality give the same packets. False, with `error` set, when the encoder
// refuses the format (no channels, more than 255, a rate it cannot take) or
// the quality.
bool EncodeVorbisPackets(const PcmSound& sound, float quality, std::vector<EncodedPacket>& packets,
                         std::string& error);

// Encodes `sound` as an Ogg Vorbis file into `file`: EncodeVorbisPackets in
// one logical stream of serial number `serialNumber`, the headers on pages
// of their own. The same input, quality and serial number give the same
// bytes, so built data does not change between builds.
bool EncodeOggVorbis(const PcmSound& sound, float quality, i32 serialNumber, std::vector<u8>& file,
                     std::string& error);
} // namespace soundscore
