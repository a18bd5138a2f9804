#include "audio/video/OggVideoPlayer.h"

#include "audio/SoundEngine.h"
#include "audio/video/OggVideoDecoders.h"
#include "core/log/GameConsole.h"
#include "rendercore/files/StreamingFileReader.h"

#include <atomic>
#include <cmath>

namespace
{
std::atomic<OggVideoPlayer::Clock> s_clock{nullptr};

Time ClockNow()
{
    const OggVideoPlayer::Clock clock = s_clock.load(std::memory_order_acquire);
    return clock != nullptr ? clock() : Time::Now();
}

// Where videos are read from when the caller names no mount.
constexpr const char* kDefaultVideoFolder = "videos";
constexpr const char* kVideoExtension = "ogv";
} // namespace

void OggVideoPlayer::SetClock(Clock clock)
{
    s_clock.store(clock, std::memory_order_release);
}

OggVideoPlayer::OggVideoPlayer(SoundEngine& sound) : m_sound(sound), m_decoders(std::make_unique<Decoders>())
{
    Reset();
}

OggVideoPlayer::OggVideoPlayer() : OggVideoPlayer(GetSoundEngine()) {}

OggVideoPlayer::~OggVideoPlayer()
{
    // Runs on the sound thread after Release's operations (or wherever the
    // owner deletes a player it never released): nothing is posted from here.
    if (m_reader != nullptr)
        m_reader->Close();
    m_reader = nullptr;
}

void OggVideoPlayer::Reset()
{
    m_active = false;
    m_loop = false;
    m_volume = 1.0f;
    m_startTime = Time();
    m_decodedFrames = 0;
    m_shownFrames = 0;
    m_audioNeedsData = false;
    m_videoNeedsData = false;
    m_framePending = false;
    m_nextFrameTime = 0.0f;
    m_longestFrameTime = 0.0f;
    m_videoLoopOffset = 0.0f;
    m_decodedAudioEnd = 0.0f;
    m_longestAudioTime = 0.0f;
    m_audioLoopOffset = 0.0f;
    m_audioBytesSent = 0;
}

void OggVideoPlayer::Open(const char* name, const char* folder, bool loop, float volume)
{
    Close();
    Reset();
    m_active = true;
    m_loop = loop;
    m_volume = volume;
    m_startTime = ClockNow();
    const char* mount = folder != nullptr && folder[0] != '\0' ? folder : kDefaultVideoFolder;
    m_fileName = name != nullptr ? name : "";
    m_reader = new StreamingFileReader(kReadBytes, m_fileName.c_str(), kVideoExtension, mount, loop);
}

void OggVideoPlayer::Close()
{
    m_decoders->FreeAll();
    if (m_reader != nullptr)
        m_reader->Close();
    m_reader = nullptr;
    m_theoraHeaders = 0;
    m_vorbisHeaders = 0;
    m_framePending = false;
    m_active = false;
    SendAudioOperation(kAudioOpDestroyVoice, {});
}

void OggVideoPlayer::Release()
{
    Close();
    // After this the player belongs to the sound thread (or is gone).
    SendAudioOperation(kAudioOpDelete, {});
}

u32 OggVideoPlayer::GetFrameWidth() const
{
    return m_decoders->theora != nullptr ? m_decoders->theoraInfo.frame_width : 0;
}

u32 OggVideoPlayer::GetFrameHeight() const
{
    return m_decoders->theora != nullptr ? m_decoders->theoraInfo.frame_height : 0;
}

float OggVideoPlayer::ClockSeconds()
{
    const bool voiced = m_hasVoice.load(std::memory_order_acquire);
    const u32 played = m_samplesPlayed.load(std::memory_order_acquire);
    // The picture waits for the sound's first samples.
    if (voiced && played == 0)
        return 0.0f;
    const Time now = ClockNow();
    float t = Time::ToSeconds(now - m_startTime);
    const long rate = m_vorbisHeaders != 0 ? m_decoders->vorbisInfo.rate : 0;
    if (voiced && rate > 0)
    {
        const float audio = static_cast<float>(static_cast<double>(played) / static_cast<double>(rate));
        if (std::fabs(t - audio) > kResyncSeconds)
        {
            GameConsole::PrintMessage(0, kChannelSound, "Video synchronization error. Resyncing...");
            m_startTime = now - Time::FromSeconds(audio);
            t = audio;
        }
    }
    return t;
}

bool OggVideoPlayer::HasEnded(float t) const
{
    const bool soundDone = m_vorbisHeaders == 0 || m_audioNeedsData;
    // Wrap-safe: both counts run modulo 2^32 over a long looping video.
    const u32 consumed = m_audioBytesConsumed.load(std::memory_order_acquire);
    const bool soundPlayedOut = static_cast<i32>(m_audioBytesSent - consumed) <= 0;
    return m_reader == nullptr && soundDone && m_videoNeedsData && !m_framePending && soundPlayedOut &&
           t > m_nextFrameTime;
}

bool OggVideoPlayer::Update()
{
    if (!m_active)
        return false;
    if (m_theoraHeaders == 0)
    {
        if (m_reader == nullptr || !m_reader->IsOpened())
            return false;
        if (!m_reader->IsOpen())
        {
            GameConsole::PrintErrorMessage(kChannelRenderer,
                                           "Video error - can't open video file for streaming");
            Close();
            return false;
        }
        m_decoders->InitRecords();
        const bool parsed = ParseHeaders();
        if (parsed && m_theoraHeaders >= 3 && !AcceptsPictureLayout())
        {
            Close();
            return false;
        }
        if (!parsed || !StartDecoders())
        {
            GameConsole::PrintErrorMessage(kChannelRenderer,
                                           "Video error - can't parse headers or init decoders");
            Close();
            return false;
        }
    }

    const float t = ClockSeconds();
    // Reads per update are bounded: a looping file whose passes hold no
    // picture (or a sound track that ends before its pictures) would
    // otherwise be read without end; the rest waits for the next update.
    constexpr u32 kMaxReadsPerUpdate = 16;
    u32 reads = 0;
    while (NeedsDecoding(t))
    {
        bool progressed = false;
        if (m_theoraHeaders != 0 && !m_framePending)
            progressed |= DecodeVideoFrame();
        if (m_vorbisHeaders != 0)
            progressed |= DecodeAudioBlock();
        if ((m_audioNeedsData || m_videoNeedsData) && m_reader != nullptr && reads < kMaxReadsPerUpdate)
        {
            ++reads;
            ReadData(true);
            // Also at the end of the file: the sync state may still hold
            // pages, and one more round decodes what the streams hold; the
            // needs-data flags then say whether anything is left.
            SubmitPages();
            progressed = true;
        }
        if (!progressed)
            break;
    }
    if (m_vorbisHeaders != 0)
        SendAudioOperation(kAudioOpFeed, {});

    if (HasEnded(t))
    {
        m_active = false;
        return false;
    }
    if (!m_framePending || t < m_nextFrameTime)
        return false;
    m_framePending = false;
    return true;
}

bool OggVideoPlayer::GetFrame(const u8*& y, const u8*& u, const u8*& v, i32& yStride, i32& chromaStride)
{
    Decoders& d = *m_decoders;
    // Only a frame that fell due: the next one may already be decoded.
    if (d.theora == nullptr || m_framePending || m_decodedFrames == m_shownFrames)
        return false;
    th_ycbcr_buffer planes;
    if (th_decode_ycbcr_out(d.theora, planes) != 0)
        return false;
    m_shownFrames = m_decodedFrames;
    const th_info& info = d.theoraInfo;
    const i64 pictureX = info.pic_x;
    const i64 pictureY = info.pic_y;
    y = planes[0].data + pictureX + pictureY * planes[0].stride;
    const i64 rowsPerChromaRow = planes[0].height / planes[1].height;
    const i64 columnsPerChromaColumn = planes[0].width / planes[1].width;
    const i64 chromaOffset =
        pictureY * planes[1].stride / rowsPerChromaRow + pictureX / columnsPerChromaColumn;
    u = planes[1].data + chromaOffset;
    v = planes[2].data + chromaOffset;
    yStride = planes[0].stride;
    chromaStride = planes[1].stride;
    return true;
}
