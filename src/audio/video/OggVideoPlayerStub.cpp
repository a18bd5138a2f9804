// Temporary bodies for the player's interface until the decoder lands: a
// player that never becomes active and never has a frame. The video engine
// builds and runs against it (a video ends at its first update).
#include "audio/video/OggVideoPlayer.h"

#include "audio/SoundEngine.h"

struct OggVideoPlayer::Decoders
{
};

void OggVideoPlayer::SetClock(Clock clock)
{
    (void)clock;
}

OggVideoPlayer::OggVideoPlayer(SoundEngine& sound) : m_sound(sound) {}

OggVideoPlayer::OggVideoPlayer() : m_sound(GetSoundEngine()) {}

OggVideoPlayer::~OggVideoPlayer() = default;

void OggVideoPlayer::Reset()
{
    m_active = false;
    m_volume = 1.0f;
}

void OggVideoPlayer::Open(const char* name, const char* folder, bool loop, float volume)
{
    (void)name;
    (void)folder;
    m_loop = loop;
    m_volume = volume;
}

void OggVideoPlayer::Close()
{
    m_active = false;
}

void OggVideoPlayer::Release()
{
    Close();
    delete this;
}

bool OggVideoPlayer::Update()
{
    return false;
}

bool OggVideoPlayer::GetFrame(const u8*& y, const u8*& u, const u8*& v, i32& yStride, i32& chromaStride)
{
    y = u = v = nullptr;
    yStride = chromaStride = 0;
    return false;
}

u32 OggVideoPlayer::GetFrameWidth() const
{
    return 0;
}

u32 OggVideoPlayer::GetFrameHeight() const
{
    return 0;
}

i16 OggVideoPlayer::ConvertSample(float value)
{
    (void)value;
    return 0;
}

void OggVideoPlayer::AudioOperation(BaseThread* thread, u32 op, CommandBuffer& ring)
{
    (void)thread;
    (void)op;
    (void)ring;
}
