/*
 * Encodes PCM sound as Vorbis packets and, for a complete file, lays them into Ogg pages. The
 * packet encoder puts out three header packets, feeds the samples to libvorbis in blocks, then
 * signals the end, collecting finished packets after each step. The file encoder runs it first and
 * pages the whole list afterwards, relying on the headers being packets 0 to 2.
 */
#include "OggVorbisEncoder.h"
#include "OggPacketView.h"

#include <algorithm>
#include <vorbis/vorbisenc.h>

namespace soundscore
{
namespace
{
// Frames handed to the analysis at a time.
constexpr u64 kAnalysisFrames = 1024;

// Header and body are separate buffers that belong to the stream and hold only until its next
// call, so both are copied at once.
void AppendPage(const ogg_page& page, std::vector<u8>& file)
{
    file.insert(file.end(), page.header, page.header + page.header_len);
    file.insert(file.end(), page.body, page.body + page.body_len);
}

// The library reuses its packet memory, so the bytes are copied to outlive the next encoding call.
EncodedPacket CopyPacket(const ogg_packet& packet)
{
    EncodedPacket copy;
    copy.bytes.assign(packet.packet, packet.packet + packet.bytes);
    copy.granulePosition = packet.granulepos;
    copy.packetNumber = packet.packetno;
    copy.beginsStream = packet.b_o_s != 0;
    copy.endsStream = packet.e_o_s != 0;
    return copy;
}

// The encoder's state, cleared whatever way the encoding ends.
struct VorbisEncoding
{
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    // Set once `dsp` and `block` are initialised. Until then they hold indeterminate data that the
    // destructor must not clear.
    bool analysing = false;

    VorbisEncoding()
    {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    // Clears in reverse order of setup: the block and the analysis state refer to `info`, so
    // `info` goes last.
    ~VorbisEncoding()
    {
        if (analysing)
        {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

// Moves every packet the analysis has ready into `packets`.
void DrainPackets(VorbisEncoding& encoding, std::vector<EncodedPacket>& packets)
{
    ogg_packet packet;
    while (vorbis_analysis_blockout(&encoding.dsp, &encoding.block) == 1)
    {
        // No packet is taken here, because the bitrate management below hands the packets out.
        vorbis_analysis(&encoding.block, nullptr);
        vorbis_bitrate_addblock(&encoding.block);
        while (vorbis_bitrate_flushpacket(&encoding.dsp, &packet) == 1)
            packets.push_back(CopyPacket(packet));
    }
}
} // namespace

bool EncodeVorbisPackets(const PcmSound& sound, float quality, std::vector<EncodedPacket>& packets,
                         std::string& error)
{
    packets.clear();
    // Testing for zero channels first keeps the remainder from dividing by zero. Vorbis stores the
    // channel count in one byte, hence 255.
    if (sound.channels == 0 || sound.channels > 255 || sound.rate == 0 ||
        sound.samples.size() % sound.channels != 0)
    {
        error = "the sound has no channels, too many, no rate or a partial frame";
        return false;
    }
    VorbisEncoding encoding;
    if (vorbis_encode_init_vbr(&encoding.info, sound.channels, static_cast<long>(sound.rate), quality) != 0)
    {
        error = "the encoder refuses " + std::to_string(sound.channels) + " channels at " +
                std::to_string(sound.rate) + " Hz, quality " + std::to_string(quality);
        return false;
    }
    vorbis_analysis_init(&encoding.dsp, &encoding.info);
    vorbis_block_init(&encoding.dsp, &encoding.block);
    encoding.analysing = true;

    ogg_packet headers[3];
    vorbis_analysis_headerout(&encoding.dsp, &encoding.comment, &headers[0], &headers[1], &headers[2]);
    for (const ogg_packet& header : headers)
        packets.push_back(CopyPacket(header));

    const u64 frames = sound.FrameCount();
    for (u64 first = 0; first < frames; first += kAnalysisFrames)
    {
        // The last block may be short: 2500 frames go in as 1024, 1024 and 452.
        const u64 count = std::min(kAnalysisFrames, frames - first);
        // Asked for anew for each block, since libvorbis may move its buffers between calls.
        float** planes = vorbis_analysis_buffer(&encoding.dsp, static_cast<int>(count));
        for (u64 frame = 0; frame < count; ++frame)
        {
            // Splits interleaved samples into one plane per channel: in stereo, frame 5 of channel
            // 1 is sample 11. Dividing by 32768 maps -32768 to -1.0.
            for (u16 channel = 0; channel < sound.channels; ++channel)
                planes[channel][frame] = sound.samples[(first + frame) * sound.channels + channel] / 32768.0f;
        }
        vorbis_analysis_wrote(&encoding.dsp, static_cast<int>(count));
        DrainPackets(encoding, packets);
    }
    // Zero frames tells libvorbis that the sound is over. Without it the last frames would stay
    // inside and no packet would carry the end mark.
    vorbis_analysis_wrote(&encoding.dsp, 0);
    DrainPackets(encoding, packets);
    return true;
}

bool EncodeOggVorbis(const PcmSound& sound, float quality, i32 serialNumber, std::vector<u8>& file,
                     std::string& error)
{
    file.clear();
    std::vector<EncodedPacket> packets;
    if (!EncodeVorbisPackets(sound, quality, packets, error))
        return false;
    ogg_stream_state stream;
    ogg_stream_init(&stream, serialNumber);
    ogg_page page;
    for (size_t i = 0; i < packets.size(); ++i)
    {
        // The view only borrows the bytes, but ogg_stream_packetin copies them, so it may end with
        // this pass.
        ogg_packet view = ViewOggPacket(packets[i]);
        ogg_stream_packetin(&stream, &view);
        // The audio starts on a page of its own, after the headers'.
        if (i == 2)
        {
            // Flushing writes out pages that are not full. It takes a loop because libogg gives
            // the first header packet a page to itself.
            while (ogg_stream_flush(&stream, &page) != 0)
                AppendPage(page, file);
        }
        // Unlike a flush, pageout normally waits until a page has filled up, which keeps page
        // overhead low.
        while (i > 2 && ogg_stream_pageout(&stream, &page) != 0)
            AppendPage(page, file);
    }
    // Writes what is left in the last, partly filled page.
    while (ogg_stream_flush(&stream, &page) != 0)
        AppendPage(page, file);
    ogg_stream_clear(&stream);
    return true;
}
} // namespace soundscore
