/*
 * Draws every frame of a video score, encodes the frames with Theora and weaves them together with
 * the already encoded sound. Packets go into one Ogg stream per track, and the pages that come out
 * are copied into lists with their time in seconds. Header pages have a list of their own because
 * their order is fixed by hand; data pages are merged by time once both tracks are complete. The
 * output file is written only after every step that can fail.
 */
#include "OggPacketView.h"
#include "VideoScore.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <theora/theoraenc.h>

// Encodes a video score: the bars through libtheoraenc, the sound track
// through the sound scores' Vorbis encoder, both streams multiplexed into
// one Ogg file in the order a player reads them (every stream's first page,
// then the headers, then the data pages by time).
namespace videoscore
{
namespace
{
// A copy of one page. An ogg_page only points into its stream's buffers, which later calls on that
// stream reuse, while these pages wait for the merge.
struct PageBytes
{
    std::vector<u8> bytes;
    double time = 0.0;
    // Which stream: pages of equal time keep the picture first.
    u32 stream = 0;
};

PageBytes CopyPage(const ogg_page& page, double time, u32 stream)
{
    PageBytes copy;
    copy.bytes.assign(page.header, page.header + page.header_len);
    copy.bytes.insert(copy.bytes.end(), page.body, page.body + page.body_len);
    copy.time = time;
    copy.stream = stream;
    return copy;
}

void Append(std::vector<u8>& file, const PageBytes& page)
{
    file.insert(file.end(), page.bytes.begin(), page.bytes.end());
}

// Studio-range BT.601 Y'CbCr of a full-range R'G'B' colour.
struct YCbCr
{
    u8 y;
    u8 cb;
    u8 cr;
};

// Rounds to the nearest whole number, then clamps, so a value just outside the byte range cannot
// wrap around.
u8 RoundToByte(double value)
{
    return static_cast<u8>(std::clamp(std::lround(value), 0L, 255L));
}

// Yellow (255, 255, 0) gives y = 16 + 65.481 + 128.553 = 210, cb = 128 - 37.797 - 74.203 = 16 and
// cr = 128 + 112 - 93.786 = 146. White gives 235, 128, 128.
YCbCr ToYCbCr(const Rgb& colour)
{
    const double r = colour.r / 255.0;
    const double g = colour.g / 255.0;
    const double b = colour.b / 255.0;
    return {RoundToByte(16.0 + 65.481 * r + 128.553 * g + 24.966 * b),
            RoundToByte(128.0 - 37.797 * r - 74.203 * g + 112.0 * b),
            RoundToByte(128.0 + 112.0 * r - 93.786 * g - 18.214 * b)};
}

// The planes of one frame, in the score's chroma layout.
struct FramePlanes
{
    // Y', Cb and Cr in that order, the rows packed without padding, so a plane's width is also its
    // stride.
    std::vector<u8> planes[3];
    u32 widths[3] = {};
    u32 heights[3] = {};
};

// Fills `out` for one frame; passing the same `out` again reuses its memory. The shifts halve the
// chroma planes: a 64 x 48 picture has chroma of 32 x 24 in 4:2:0, 32 x 48 in 4:2:2 and 64 x 48 in
// 4:4:4.
void DrawFrame(const VideoScore& score, u32 frame, FramePlanes& out)
{
    const u32 chromaShiftX = score.chroma == ChromaLayout::k444 ? 0 : 1;
    const u32 chromaShiftY = score.chroma == ChromaLayout::k420 ? 1 : 0;
    out.widths[0] = score.width;
    out.heights[0] = score.height;
    for (u32 plane = 1; plane < 3; ++plane)
    {
        out.widths[plane] = score.width >> chromaShiftX;
        out.heights[plane] = score.height >> chromaShiftY;
    }
    for (u32 plane = 0; plane < 3; ++plane)
    {
        out.planes[plane].resize(static_cast<size_t>(out.widths[plane]) * out.heights[plane]);
        const u32 shiftX = plane == 0 ? 0 : chromaShiftX;
        for (u32 x = 0; x < out.widths[plane]; ++x)
        {
            // The bars are vertical, so one colour serves the whole column. A chroma column takes
            // the colour of the first picture column it covers: in 4:2:0, chroma column 5 looks up
            // picture column 10.
            const YCbCr colour = ToYCbCr(kBarColours[score.BarAt(frame, x << shiftX)]);
            const u8 value = plane == 0 ? colour.y : plane == 1 ? colour.cb : colour.cr;
            for (u32 y = 0; y < out.heights[plane]; ++y)
                out.planes[plane][static_cast<size_t>(y) * out.widths[plane] + x] = value;
        }
    }
}

th_pixel_fmt PixelFormatOf(ChromaLayout layout)
{
    switch (layout)
    {
    case ChromaLayout::k444:
        return TH_PF_444;
    case ChromaLayout::k422:
        return TH_PF_422;
    case ChromaLayout::k420:
        break;
    }
    return TH_PF_420;
}

// The Theora encoder's state, cleared whatever way the encoding ends.
struct TheoraEncoding
{
    th_info info;
    th_comment comment;
    th_enc_ctx* encoder = nullptr;
    ogg_stream_state stream;

    explicit TheoraEncoding(i32 serialNumber)
    {
        th_info_init(&info);
        th_comment_init(&comment);
        ogg_stream_init(&stream, serialNumber);
    }
    ~TheoraEncoding()
    {
        // Still null when th_encode_alloc refused the settings.
        if (encoder != nullptr)
            th_encode_free(encoder);
        ogg_stream_clear(&stream);
        th_comment_clear(&comment);
        th_info_clear(&info);
    }
};

// Moves the stream's pages into `pages`: every page with `flush`, else
// only full ones. `timeOf` turns a page's granule position into seconds.
template <typename TimeOf>
void TakePages(ogg_stream_state& stream, bool flush, u32 streamIndex, TimeOf timeOf,
               std::vector<PageBytes>& pages)
{
    ogg_page page;
    while ((flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) != 0)
    {
        const ogg_int64_t granule = ogg_page_granulepos(&page);
        // A page on which no packet ends has granule position -1. It takes the time of the page
        // before it, which keeps the list in time order for the merge.
        const double time = granule >= 0 ? timeOf(granule) : (pages.empty() ? 0.0 : pages.back().time);
        pages.push_back(CopyPage(page, time, streamIndex));
    }
}

} // namespace

bool EncodeOggVideo(const VideoScore& score, i32 serialNumber, std::vector<u8>& file, std::string& error)
{
    // Nothing is appended until both tracks are encoded, so a failed call leaves `file` empty.
    file.clear();
    // Theora codes the picture in blocks of 16 x 16, and with whole blocks the visible picture can
    // equal the coded frame. The rate becomes the numerator of the frame rate, so it cannot be 0.
    if (score.width == 0 || score.height == 0 || score.width % 16 != 0 || score.height % 16 != 0 ||
        score.fps == 0)
    {
        error = "the frame size must be a non-zero multiple of 16 and the rate above 0";
        return false;
    }
    TheoraEncoding theora(serialNumber);
    theora.info.frame_width = score.width;
    theora.info.frame_height = score.height;
    theora.info.pic_width = score.width;
    theora.info.pic_height = score.height;
    theora.info.fps_numerator = score.fps;
    theora.info.fps_denominator = 1;
    theora.info.aspect_numerator = 1;
    theora.info.aspect_denominator = 1;
    theora.info.colorspace = TH_CS_UNSPECIFIED;
    theora.info.pixel_fmt = PixelFormatOf(score.chroma);
    theora.info.quality = static_cast<int>(score.quality);
    // The low six bits of a granule position count the frames since the last key frame, and the
    // bits above them number that key frame.
    theora.info.keyframe_granule_shift = 6;
    theora.encoder = th_encode_alloc(&theora.info);
    if (theora.encoder == nullptr)
    {
        error = "the Theora encoder refuses the picture format";
        return false;
    }

    std::vector<soundscore::EncodedPacket> vorbis;
    if (score.hasSound &&
        !soundscore::EncodeVorbisPackets(score.sound.pcm, score.sound.quality, vorbis, error))
        return false;
    ogg_stream_state sound;
    // Streams in one Ogg file need different serial numbers. Unlike the Theora state, this stream
    // has no destructor to clear it, so each return from here on must call ogg_stream_clear first.
    ogg_stream_init(&sound, serialNumber + 1);
    const double rate = score.sound.pcm.rate;
    auto soundTime = [rate](ogg_int64_t granule) { return static_cast<double>(granule) / rate; };
    auto pictureTime = [&theora](ogg_int64_t granule) { return th_granule_time(theora.encoder, granule); };

    // Each stream's first header alone on its first page, the picture's
    // first; then the rest of the headers.
    std::vector<PageBytes> headerPages;
    std::vector<ogg_packet> theoraHeaders;
    ogg_packet packet;
    int header = 0;
    // ogg_stream_packetin copies the packet's data, so the one `packet` can be reused. Only the
    // first header has b_o_s set and is flushed at once; the others wait in the stream until the
    // sound's first page is in place.
    while ((header = th_encode_flushheader(theora.encoder, &theora.comment, &packet)) > 0)
    {
        ogg_stream_packetin(&theora.stream, &packet);
        if (packet.b_o_s != 0)
            TakePages(theora.stream, true, 0, pictureTime, headerPages);
    }
    if (header < 0)
    {
        ogg_stream_clear(&sound);
        error = "the Theora encoder gave no headers";
        return false;
    }
    if (!vorbis.empty())
    {
        ogg_packet first = soundscore::ViewOggPacket(vorbis[0]);
        ogg_stream_packetin(&sound, &first);
        TakePages(sound, true, 1, soundTime, headerPages);
    }
    TakePages(theora.stream, true, 0, pictureTime, headerPages);
    // Packets 1 and 2 are the remaining Vorbis headers. The flush after them closes their page, so
    // the audio starts on a new one.
    for (size_t i = 1; i < vorbis.size() && i < 3; ++i)
    {
        ogg_packet view = soundscore::ViewOggPacket(vorbis[i]);
        ogg_stream_packetin(&sound, &view);
    }
    TakePages(sound, true, 1, soundTime, headerPages);

    // The data pages of each stream, then both merged by time.
    std::vector<PageBytes> picturePages;
    const u32 frames = score.FrameCount();
    FramePlanes planes;
    for (u32 frame = 0; frame < frames; ++frame)
    {
        DrawFrame(score, frame, planes);
        th_ycbcr_buffer buffer;
        for (u32 plane = 0; plane < 3; ++plane)
        {
            buffer[plane].width = static_cast<int>(planes.widths[plane]);
            buffer[plane].height = static_cast<int>(planes.heights[plane]);
            buffer[plane].stride = static_cast<int>(planes.widths[plane]);
            buffer[plane].data = planes.planes[plane].data();
        }
        if (th_encode_ycbcr_in(theora.encoder, buffer) != 0)
        {
            ogg_stream_clear(&sound);
            error = "the Theora encoder refused frame " + std::to_string(frame);
            return false;
        }
        // The encoder must be drained before it takes the next frame. The flag is 1 on the last
        // frame only, which marks the end of the stream: with 25 frames, that is frame 24.
        while (th_encode_packetout(theora.encoder, frame + 1 == frames ? 1 : 0, &packet) > 0)
            ogg_stream_packetin(&theora.stream, &packet);
        TakePages(theora.stream, false, 0, pictureTime, picturePages);
    }
    // Full pages were taken along the way; this flush brings out the last, partly filled one.
    TakePages(theora.stream, true, 0, pictureTime, picturePages);

    std::vector<PageBytes> soundPages;
    // The audio packets follow the three headers.
    for (size_t i = 3; i < vorbis.size(); ++i)
    {
        ogg_packet view = soundscore::ViewOggPacket(vorbis[i]);
        ogg_stream_packetin(&sound, &view);
        TakePages(sound, false, 1, soundTime, soundPages);
    }
    TakePages(sound, true, 1, soundTime, soundPages);
    ogg_stream_clear(&sound);

    for (const PageBytes& page : headerPages)
        Append(file, page);
    std::vector<PageBytes> data;
    data.reserve(picturePages.size() + soundPages.size());
    // std::merge needs both lists sorted by the same rule, which they are as each stream's time
    // only moves forward. At equal times the lower stream number wins, so the picture page comes
    // before the sound page.
    std::merge(picturePages.begin(), picturePages.end(), soundPages.begin(), soundPages.end(),
               std::back_inserter(data),
               [](const PageBytes& a, const PageBytes& b)
               { return a.time < b.time || (a.time == b.time && a.stream < b.stream); });
    for (const PageBytes& page : data)
        Append(file, page);
    return true;
}
} // namespace videoscore
