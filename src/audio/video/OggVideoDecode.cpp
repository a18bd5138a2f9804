#include "audio/video/OggVideoDecoders.h"
#include "audio/video/OggVideoPlayer.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{
// Header packets of either codec start with a type byte whose first bit in
// the codec's bit order is set (Theora reads bytes from the top bit, Vorbis
// from the bottom); the codec's data packets start with that bit clear.
bool IsTheoraHeaderPacket(const ogg_packet& packet)
{
    return packet.bytes > 0 && (packet.packet[0] & 0x80) != 0;
}

bool IsVorbisHeaderPacket(const ogg_packet& packet)
{
    return packet.bytes > 0 && (packet.packet[0] & 0x01) != 0;
}
} // namespace

i16 OggVideoPlayer::ConvertSample(float value)
{
    const float scaled = value * 32767.0f + 0.5f;
    if (!(scaled > -32768.0f))
        return scaled != scaled ? 0 : -32768; // NaN carries no level
    if (scaled >= 32767.0f)
        return 32767;
    return static_cast<i16>(static_cast<i32>(scaled)); // cut toward zero
}

bool OggVideoPlayer::NeedsDecoding(float t)
{
    if (!m_active)
        return false;
    if (!m_framePending)
        return true;
    if (m_vorbisHeaders == 0 || m_decoders->vorbisInfo.rate <= 0)
        return false;
    const vorbis_dsp_state& dsp = m_decoders->vorbisDsp;
    const double position =
        static_cast<double>(dsp.granulepos) / static_cast<double>(m_decoders->vorbisInfo.rate);
    const float decoded = static_cast<float>(std::max(0.0, position));
    m_longestAudioTime = std::max(m_longestAudioTime, decoded);
    // The decoded position fell back: the looping file started over.
    if (m_decodedAudioEnd > m_audioLoopOffset + decoded + 0.001f)
        m_audioLoopOffset += m_longestAudioTime;
    m_decodedAudioEnd = m_audioLoopOffset + decoded;
    return t + kAudioLeadSeconds > m_decodedAudioEnd;
}

bool OggVideoPlayer::DecodeVideoFrame()
{
    Decoders& d = *m_decoders;
    bool progressed = false;
    while (d.theora != nullptr)
    {
        const int got = ogg_stream_packetout(&d.theoraStream, &d.packet);
        if (got == 0)
            break;
        progressed = true;
        if (got < 0)
            continue; // a gap in the stream; the packets after it still decode
        if (IsTheoraHeaderPacket(d.packet))
        {
            // A looping file started over: its headers come again, and
            // their granule positions would make the next frame look like
            // frame 0. The pass after them is decoded from scratch.
            d.theoraNewPass = true;
            continue;
        }
        if (d.theoraNewPass && !d.RestartTheora())
            return progressed;
        if (d.packet.granulepos >= 0)
            th_decode_ctl(d.theora, TH_DECCTL_SET_GRANPOS, &d.packet.granulepos, sizeof(d.packet.granulepos));
        ogg_int64_t granule = 0;
        // A repeated frame (TH_DUPFRAME) is a frame too: it keeps the
        // picture for its own time.
        if (th_decode_packetin(d.theora, &d.packet, &granule) < 0)
            continue; // a header of a new pass, or a bad packet
        const float frameTime = static_cast<float>(th_granule_time(d.theora, granule));
        m_longestFrameTime = std::max(m_longestFrameTime, frameTime);
        // The frame time fell back: the looping file started over.
        if (m_nextFrameTime > m_videoLoopOffset + frameTime)
            m_videoLoopOffset += m_longestFrameTime;
        m_nextFrameTime = m_videoLoopOffset + frameTime;
        ++m_decodedFrames;
        m_framePending = true;
        break;
    }
    m_videoNeedsData = !m_framePending;
    return progressed;
}

bool OggVideoPlayer::DecodeAudioBlock()
{
    Decoders& d = *m_decoders;
    float** pcm = nullptr;
    const int frames = vorbis_synthesis_pcmout(&d.vorbisDsp, &pcm);
    if (frames <= 0)
    {
        const int got = ogg_stream_packetout(&d.vorbisStream, &d.packet);
        m_audioNeedsData = got == 0;
        if (got > 0 && IsVorbisHeaderPacket(d.packet))
            vorbis_synthesis_restart(&d.vorbisDsp); // a looping file's next pass
        else if (got > 0 && vorbis_synthesis(&d.vorbisBlock, &d.packet) == 0)
            vorbis_synthesis_blockin(&d.vorbisDsp, &d.vorbisBlock);
        return got != 0;
    }
    const u32 channels = static_cast<u32>(d.vorbisInfo.channels);
    const u32 count = static_cast<u32>(frames) * channels * 2;
    std::unique_ptr<u8[]> block(new u8[count]);
    u8* out = block.get();
    for (u32 frame = 0; frame < static_cast<u32>(frames); ++frame)
        for (u32 channel = 0; channel < channels; ++channel, out += sizeof(i16))
        {
            const i16 sample = ConvertSample(pcm[channel][frame]);
            std::memcpy(out, &sample, sizeof(sample));
        }
    vorbis_synthesis_read(&d.vorbisDsp, frames);
    AudioOpArgs args;
    args.count = count;
    args.block = block.release();
    SendAudioOperation(kAudioOpQueueBlock, args);
    m_audioBytesSent += count;
    m_audioNeedsData = false;
    return true;
}
