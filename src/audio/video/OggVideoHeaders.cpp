#include "audio/video/OggVideoDecoders.h"
#include "audio/video/OggVideoPlayer.h"

#include "core/log/GameConsole.h"
#include "rendercore/files/StreamingFileReader.h"

bool OggVideoPlayer::ReadData(bool mayRewind)
{
    if (m_reader == nullptr)
        return false;
    Decoders& d = *m_decoders;
    char* buffer = ogg_sync_buffer(&d.sync, kReadBytes);
    if (buffer == nullptr)
        return false;
    u32 read = m_reader->Read(buffer, kReadBytes);
    // A looping reader's count starts again at the file size once the pass
    // has been read.
    if (read == 0 && m_loop && mayRewind && m_reader->GetRemaining() != 0)
        read = m_reader->Read(buffer, kReadBytes);
    // Only the bytes that came: nothing beyond them is parsed.
    ogg_sync_wrote(&d.sync, static_cast<long>(read));
    if (read != 0)
        return true;
    m_reader->Close();
    m_reader = nullptr;
    return false;
}

void OggVideoPlayer::SubmitPages()
{
    Decoders& d = *m_decoders;
    for (;;)
    {
        const int got = ogg_sync_pageout(&d.sync, &d.page);
        if (got == 0)
            break;
        if (got < 0)
            continue; // bytes skipped up to the next page
        // Each stream takes only the pages of its own serial number.
        if (d.theoraStreamReady)
            ogg_stream_pagein(&d.theoraStream, &d.page);
        if (d.vorbisStreamReady)
            ogg_stream_pagein(&d.vorbisStream, &d.page);
    }
}

namespace
{
// Takes the sync state's next page, reading more of the file when it has
// none; false once the file gives no more.
template <typename ReadMore> bool NextPage(ogg_sync_state& sync, ogg_page& page, ReadMore&& readMore)
{
    for (;;)
    {
        const int got = ogg_sync_pageout(&sync, &page);
        if (got > 0)
            return true;
        if (got == 0 && !readMore())
            return false;
    }
}
} // namespace

bool OggVideoPlayer::ParseHeaders()
{
    Decoders& d = *m_decoders;
    // Headers lie in the file's first pass: a looping reader is not
    // rewound here, so a file without them ends instead of being read
    // forever.
    auto readMore = [this] { return ReadData(false); };

    // The streams' first pages. The first page that starts no stream ends
    // this phase and goes to the streams found.
    while (NextPage(d.sync, d.page, readMore))
    {
        if (!ogg_page_bos(&d.page))
        {
            if (d.theoraStreamReady)
                ogg_stream_pagein(&d.theoraStream, &d.page);
            if (d.vorbisStreamReady)
                ogg_stream_pagein(&d.vorbisStream, &d.page);
            break;
        }
        ogg_stream_state stream;
        if (ogg_stream_init(&stream, ogg_page_serialno(&d.page)) != 0)
            return false;
        ogg_stream_pagein(&stream, &d.page);
        const bool hasPacket = ogg_stream_packetout(&stream, &d.packet) > 0;
        if (hasPacket && !d.theoraStreamReady &&
            th_decode_headerin(&d.theoraInfo, &d.theoraComment, &d.theoraSetup, &d.packet) > 0)
        {
            d.theoraStream = stream;
            d.theoraStreamReady = true;
            m_theoraHeaders = 1;
        }
        else if (hasPacket && !d.vorbisStreamReady &&
                 vorbis_synthesis_headerin(&d.vorbisInfo, &d.vorbisComment, &d.packet) == 0)
        {
            d.vorbisStream = stream;
            d.vorbisStreamReady = true;
            m_vorbisHeaders = 1;
        }
        else
        {
            ogg_stream_clear(&stream);
        }
    }

    // The remaining headers of each stream found, page by page.
    for (;;)
    {
        while (m_theoraHeaders != 0 && m_theoraHeaders < 3)
        {
            const int got = ogg_stream_packetout(&d.theoraStream, &d.packet);
            if (got == 0)
                break;
            if (got < 0 ||
                th_decode_headerin(&d.theoraInfo, &d.theoraComment, &d.theoraSetup, &d.packet) <= 0)
                return false;
            ++m_theoraHeaders;
        }
        while (m_vorbisHeaders != 0 && m_vorbisHeaders < 3)
        {
            const int got = ogg_stream_packetout(&d.vorbisStream, &d.packet);
            if (got == 0)
                break;
            if (got < 0 || vorbis_synthesis_headerin(&d.vorbisInfo, &d.vorbisComment, &d.packet) != 0)
                return false;
            ++m_vorbisHeaders;
        }
        const bool theoraDone = m_theoraHeaders == 0 || m_theoraHeaders >= 3;
        const bool vorbisDone = m_vorbisHeaders == 0 || m_vorbisHeaders >= 3;
        if (theoraDone && vorbisDone)
            return true;
        if (!NextPage(d.sync, d.page, readMore))
        {
            GameConsole::PrintErrorMessage(kChannelRenderer, "Video error - incomplete file header");
            return false;
        }
        if (d.theoraStreamReady)
            ogg_stream_pagein(&d.theoraStream, &d.page);
        if (d.vorbisStreamReady)
            ogg_stream_pagein(&d.vorbisStream, &d.page);
    }
}

namespace
{
const char* ChromaLayoutName(th_pixel_fmt format)
{
    switch (format)
    {
    case TH_PF_420:
        return "4:2:0";
    case TH_PF_422:
        return "4:2:2";
    case TH_PF_444:
        return "4:4:4";
    default:
        return "of a reserved layout";
    }
}
} // namespace

bool OggVideoPlayer::AcceptsPictureLayout() const
{
    // The planes are handed out as 4:2:0 covering the whole frame: other
    // layouts, and pictures inside a larger frame, would be read wrongly.
    const th_info& info = m_decoders->theoraInfo;
    if (info.pixel_fmt != TH_PF_420)
    {
        GameConsole::PrintErrorMessage(kChannelRenderer,
                                       "Video error - %s.ogv: its pictures are %s; only 4:2:0 pictures play",
                                       m_fileName.c_str(), ChromaLayoutName(info.pixel_fmt));
        return false;
    }
    if (info.pic_width != info.frame_width || info.pic_height != info.frame_height || info.pic_x != 0 ||
        info.pic_y != 0)
    {
        GameConsole::PrintErrorMessage(
            kChannelRenderer,
            "Video error - %s.ogv: its %ux%u pictures lie at (%u, %u) inside %ux%u frames; "
            "only pictures that fill their frames play",
            m_fileName.c_str(), info.pic_width, info.pic_height, info.pic_x, info.pic_y, info.frame_width,
            info.frame_height);
        return false;
    }
    return true;
}

bool OggVideoPlayer::StartDecoders()
{
    Decoders& d = *m_decoders;
    if (m_theoraHeaders < 3)
        return false;
    // The setup stays for the decoders a looping file's later passes need.
    if (!d.RestartTheora())
        return false;

    AudioOpArgs voice;
    voice.volume = m_volume;
    if (m_vorbisHeaders >= 3)
    {
        if (vorbis_synthesis_init(&d.vorbisDsp, &d.vorbisInfo) != 0)
            return false;
        vorbis_block_init(&d.vorbisDsp, &d.vorbisBlock);
        d.vorbisSynthesisReady = true;
        voice.channels = static_cast<u32>(d.vorbisInfo.channels);
        voice.rate = static_cast<u32>(d.vorbisInfo.rate);
    }
    else if (m_vorbisHeaders != 0)
    {
        return false;
    }
    SendAudioOperation(kAudioOpCreateVoice, voice);
    m_audioBytesSent = 0;
    m_audioNeedsData = m_vorbisHeaders != 0;
    m_videoNeedsData = true;
    return true;
}
