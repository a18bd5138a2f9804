#include "audio/streams/OGGStream.h"

#include "audio/streams/SoundStreamDataSource.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

// The header's ready-made callback sets are unused here and would warn.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace
{
constexpr int kLittleEndian = 0;
constexpr int kTwoByteSamples = 2;
constexpr int kSignedSamples = 1;
constexpr u32 kBytesPerSample = 2;
} // namespace

OGGStream::OGGStream(SoundStreamDataSource* source)
    : CompressedSoundStream(source), m_decoder(new OggVorbis_File())
{
}

OGGStream::~OGGStream()
{
    if (m_decoder != nullptr)
        ov_clear(m_decoder);
    delete m_decoder;
}

void OGGStream::Close()
{
    if (m_decoder != nullptr)
        ov_clear(m_decoder);
    m_open = false;
    m_formatChanged = false;
    m_carryStart = m_carryEnd = 0;
}

bool OGGStream::Open()
{
    Close();
    if (m_decoder == nullptr)
        return false;
    const ov_callbacks callbacks = {&OGGStream::ReadCallback, nullptr, nullptr, nullptr};
    if (ov_open_callbacks(this, m_decoder, nullptr, 0, callbacks) != 0)
    {
        Close();
        return false;
    }
    const vorbis_info* info = ov_info(m_decoder, -1);
    const u64 channels = info != nullptr && info->channels > 0 ? static_cast<u64>(info->channels) : 0;
    const u64 rate = info != nullptr && info->rate > 0 ? static_cast<u64>(info->rate) : 0;
    const u64 blockAlign = channels * kBytesPerSample;
    if (channels == 0 || blockAlign > kMaxFrameBytes || rate == 0 || blockAlign * rate > UINT32_MAX)
    {
        Close();
        return false;
    }
    m_format.FormatTag = platform::kAudioFormatPcm;
    m_format.Channels = static_cast<u16>(channels);
    m_format.SamplesPerSecond = static_cast<u32>(rate);
    m_format.BlockAlign = static_cast<u16>(blockAlign);
    m_format.BitsPerSample = 16;
    m_format.AverageBytesPerSecond = static_cast<u32>(blockAlign * rate);
    m_open = true;
    return true;
}

u32 OGGStream::DecodeInto(u8* buffer, u32 length)
{
    if (m_formatChanged)
        return 0;
    int link = 0;
    const int ask = static_cast<int>(std::min<u32>(length, INT_MAX));
    long got = OV_HOLE;
    // A hole (a lost page, or the seam where a chained file's next part
    // begins) is reported once and decoding goes on after it: callers take a
    // short count for the end of the sound. Every hole uses up data, so this
    // ends with the data.
    while (got == OV_HOLE)
        got = ov_read(m_decoder, reinterpret_cast<char*>(buffer), ask, kLittleEndian, kTwoByteSamples,
                      kSignedSamples, &link);
    if (got <= 0)
        return 0;
    const vorbis_info* info = ov_info(m_decoder, -1);
    if (info == nullptr || info->channels != m_format.Channels ||
        static_cast<u64>(info->rate) != m_format.SamplesPerSecond)
    {
        m_formatChanged = true;
        return 0;
    }
    return static_cast<u32>(got);
}

u32 OGGStream::Read(void* buffer, u32 n)
{
    if (!m_open || n == 0 || buffer == nullptr)
        return 0;
    u8* out = static_cast<u8*>(buffer);
    u32 produced = 0;
    const u32 frame = m_format.BlockAlign;
    while (produced < n)
    {
        if (m_carryStart < m_carryEnd)
        {
            const u32 take = std::min(m_carryEnd - m_carryStart, n - produced);
            std::memcpy(out + produced, m_carry + m_carryStart, take);
            m_carryStart += take;
            produced += take;
            continue;
        }
        const u32 wanted = n - produced;
        if (wanted >= frame)
        {
            const u32 got = DecodeInto(out + produced, wanted - wanted % frame);
            if (got == 0)
                break;
            produced += got;
        }
        else
        {
            // The request ends inside a frame: decode one whole frame aside.
            const u32 got = DecodeInto(m_carry, frame);
            if (got == 0)
                break;
            m_carryStart = 0;
            m_carryEnd = got;
        }
    }
    return produced;
}

size_t OGGStream::ReadCallback(void* destination, size_t size, size_t count, void* stream)
{
    auto* self = static_cast<OGGStream*>(stream);
    // The decoder tells an error from the end of the data by errno after a
    // read of 0 bytes, as after fread: a value some earlier call left behind
    // must not turn the end of a sound into a read error.
    errno = 0;
    if (self == nullptr || self->m_source == nullptr || size == 0 || count == 0)
        return 0;
    const size_t wanted = count > SIZE_MAX / size ? SIZE_MAX : size * count;
    const u32 ask = static_cast<u32>(std::min<size_t>(wanted, UINT32_MAX));
    const u32 got = self->m_source->Read(destination, ask);
    errno = 0;
    return got;
}
