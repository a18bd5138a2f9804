/*
 * Decodes a whole Ogg file from memory in one pass: the bytes enter the sync state, pages come out
 * in file order, and a page goes to the stream that has its serial. First pages pass through
 * BeginStream, which finds out by trial which codec owns a stream. Later pages feed DecodeSound or
 * DecodePicture, which drain the finished packets before the next page is read. Both work on the
 * shared Decoding record, whose header counts tell set-up packets from data.
 */
#include "support/video/PlainOggVideo.h"

#include <algorithm>
#include <cstring>
#include <theora/theoradec.h>
#include <vorbis/codec.h>

namespace testsupport
{
namespace
{
// Every codec record of one decode, cleared whatever way it ends.
struct Decoding
{
    ogg_sync_state sync;
    th_info info;
    th_comment comment;
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;
    vorbis_info vorbisInfo;
    vorbis_comment vorbisComment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    // Set once dsp and block have been initialised; until then the destructor must leave both
    // alone.
    bool synthesising = false;
    ogg_stream_state theoraStream;
    ogg_stream_state vorbisStream;
    // The serials stay -1 until BeginStream picks a stream, which is also how the destructor knows
    // that a stream state was filled in.
    int theoraSerial = -1;
    int vorbisSerial = -1;
    int theoraHeaders = 0;
    int vorbisHeaders = 0;

    Decoding()
    {
        ogg_sync_init(&sync);
        th_info_init(&info);
        th_comment_init(&comment);
        vorbis_info_init(&vorbisInfo);
        vorbis_comment_init(&vorbisComment);
    }
    // The order matters: the decoder goes before its set-up data, and the block before the dsp
    // state, which in turn goes before the vorbis_info it was built on.
    ~Decoding()
    {
        if (decoder != nullptr)
            th_decode_free(decoder);
        th_setup_free(setup);
        if (synthesising)
        {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        if (theoraSerial >= 0)
            ogg_stream_clear(&theoraStream);
        if (vorbisSerial >= 0)
            ogg_stream_clear(&vorbisStream);
        vorbis_comment_clear(&vorbisComment);
        vorbis_info_clear(&vorbisInfo);
        th_comment_clear(&comment);
        th_info_clear(&info);
        ogg_sync_clear(&sync);
    }
};

void BeginStream(Decoding& d, ogg_page& page)
{
    const int serial = ogg_page_serialno(&page);
    ogg_stream_state probe;
    // The codec is known only from the first packet, so the page is read through a temporary
    // stream state first.
    ogg_stream_init(&probe, serial);
    ogg_stream_pagein(&probe, &page);
    ogg_packet packet;
    if (ogg_stream_packetout(&probe, &packet) == 1)
    {
        // The two libraries report success differently: Theora's header call returns a positive
        // value, Vorbis's returns 0. Only the first stream of each codec is taken.
        if (d.theoraSerial < 0 && th_decode_headerin(&d.info, &d.comment, &d.setup, &packet) > 0)
        {
            d.theoraSerial = serial;
            // The struct copy hands the probe's buffers to the record, so this path returns
            // without clearing the probe.
            d.theoraStream = probe;
            d.theoraHeaders = 1;
            return;
        }
        if (d.vorbisSerial < 0 && vorbis_synthesis_headerin(&d.vorbisInfo, &d.vorbisComment, &packet) == 0)
        {
            d.vorbisSerial = serial;
            d.vorbisStream = probe;
            d.vorbisHeaders = 1;
            return;
        }
    }
    // Reached when neither codec took the stream; its later pages then match no recorded serial
    // and are passed over.
    ogg_stream_clear(&probe);
}

void TakeFrame(const th_ycbcr_buffer planes, PlainOggVideo& out)
{
    // The post-increment counts the frame on each call but lets only the first one go on to the
    // copy.
    if (out.frames++ != 0)
        return;
    // A row's stride can differ from its width, so rows are copied singly to pack them. A 64x48
    // frame in 4:2:0 gives 64 * 48 = 3072 luma bytes and 32 * 24 = 768 blue-difference bytes.
    for (int y = 0; y < planes[0].height; ++y)
        out.firstY.insert(out.firstY.end(), planes[0].data + y * planes[0].stride,
                          planes[0].data + y * planes[0].stride + planes[0].width);
    for (int y = 0; y < planes[1].height; ++y)
        out.firstCb.insert(out.firstCb.end(), planes[1].data + y * planes[1].stride,
                           planes[1].data + y * planes[1].stride + planes[1].width);
    out.chromaWidth = static_cast<u32>(planes[1].width);
}

void DecodePicture(Decoding& d, PlainOggVideo& out)
{
    ogg_packet packet;
    while (ogg_stream_packetout(&d.theoraStream, &packet) == 1)
    {
        // BeginStream has already counted the first header, so two more are due here before data
        // packets start.
        if (d.theoraHeaders < 3)
        {
            if (th_decode_headerin(&d.info, &d.comment, &d.setup, &packet) > 0)
                ++d.theoraHeaders;
            if (d.theoraHeaders == 3 && d.decoder == nullptr)
                d.decoder = th_decode_alloc(&d.info, d.setup);
            continue;
        }
        // A zero-byte packet, which repeats the previous frame, returns TH_DUPFRAME rather than 0,
        // so it is not counted.
        if (d.decoder == nullptr || th_decode_packetin(d.decoder, &packet, nullptr) != 0)
            continue;
        th_ycbcr_buffer planes;
        // The planes point into the decoder's own buffers and hold only until the next packet goes
        // in, so TakeFrame copies what it keeps.
        th_decode_ycbcr_out(d.decoder, planes);
        TakeFrame(planes, out);
    }
}

void DecodeSound(Decoding& d, PlainOggVideo& out)
{
    ogg_packet packet;
    while (ogg_stream_packetout(&d.vorbisStream, &packet) == 1)
    {
        if (d.vorbisHeaders < 3)
        {
            if (vorbis_synthesis_headerin(&d.vorbisInfo, &d.vorbisComment, &packet) == 0)
                ++d.vorbisHeaders;
            if (d.vorbisHeaders == 3 && !d.synthesising)
            {
                // The block is tied to the dsp state, so the dsp state has to be initialised
                // first, and both need all three headers.
                vorbis_synthesis_init(&d.dsp, &d.vorbisInfo);
                vorbis_block_init(&d.dsp, &d.block);
                d.synthesising = true;
            }
            continue;
        }
        if (!d.synthesising || vorbis_synthesis(&d.block, &packet) != 0)
            continue;
        vorbis_synthesis_blockin(&d.dsp, &d.block);
        float** pcm = nullptr;
        int frames = 0;
        // A packet may yield no samples at all: the first one only primes the overlap with the
        // next.
        while ((frames = vorbis_synthesis_pcmout(&d.dsp, &pcm)) > 0)
        {
            for (int channel = 0; channel < d.vorbisInfo.channels; ++channel)
            {
                // Decoded floats can pass 1.0, and a cast to i16 out of range is undefined: 1.5
                // gives 49150.5, which is clamped to 32767.
                for (int i = 0; i < frames; ++i)
                    out.sampleSum +=
                        static_cast<i16>(std::clamp(pcm[channel][i] * 32767.0f, -32768.0f, 32767.0f));
            }
            // Counted once for all channels: 1024 stereo frames add 1024 here but 2048 values to
            // the sum.
            out.sampleFrames += static_cast<u64>(frames);
            // Tells the library the samples were consumed; without it pcmout would offer the same
            // ones again and the loop would not end.
            vorbis_synthesis_read(&d.dsp, frames);
        }
    }
}
} // namespace

PlainOggVideo DecodePlainOggVideo(const std::vector<u8>& file)
{
    PlainOggVideo out;
    Decoding d;
    // The whole file goes in as one piece, so the page loop never has to refill the buffer.
    char* buffer = ogg_sync_buffer(&d.sync, static_cast<long>(file.size()));
    std::memcpy(buffer, file.data(), file.size());
    ogg_sync_wrote(&d.sync, static_cast<long>(file.size()));

    bool dataSeen = false;
    ogg_page page;
    while (ogg_sync_pageout(&d.sync, &page) == 1)
    {
        if (ogg_page_bos(&page) != 0)
        {
            // Once a first page has followed a data page the flag stays false, whatever comes
            // later.
            out.streamsStartedFirst = out.streamsStartedFirst && !dataSeen;
            BeginStream(d, page);
            continue;
        }
        dataSeen = true;
        const int serial = ogg_page_serialno(&page);
        if (serial == d.vorbisSerial)
        {
            ogg_stream_pagein(&d.vorbisStream, &page);
            DecodeSound(d, out);
        }
        else if (serial == d.theoraSerial)
        {
            ogg_stream_pagein(&d.theoraStream, &page);
            DecodePicture(d, out);
        }
    }
    out.theora = d.theoraHeaders == 3;
    out.vorbis = d.vorbisHeaders == 3;
    // These are the coded sizes, multiples of 16, not the visible region: a 1920x1080 video reads
    // 1920x1088. The copied planes have the coded size too.
    out.width = d.info.frame_width;
    out.height = d.info.frame_height;
    out.pixelFormat = static_cast<u32>(d.info.pixel_fmt);
    out.vorbisRate = static_cast<u32>(d.vorbisInfo.rate);
    return out;
}
} // namespace testsupport
