#include "game/story/DravonSoundGroupPlayer.h"

#include "core/log/GameConsole.h"
#include "game/flow/GameSystemCallLog.h"

namespace
{
DravonSoundGroupPlayer g_soundGroupPlayer;
} // namespace

DravonSoundGroupPlayer& GetDravonSoundGroupPlayer()
{
    return g_soundGroupPlayer;
}

void DravonSoundGroupPlayer::SetChannelVolume(u32 channel, float volume, float fadeSeconds)
{
    if (channel >= kChannelCount)
    {
        GameConsole::PrintWarningMessage(kChannelSound,
                                         "Sound group player has no channel %u: volume ignored", channel);
        return;
    }
    m_volumes[channel] = volume;
    SoundGroupVolumeRequest request;
    request.channel = channel;
    request.volume = volume;
    request.fadeSeconds = fadeSeconds;
    m_requests.Add(request);
}

float DravonSoundGroupPlayer::GetChannelVolume(u32 channel) const
{
    return channel < kChannelCount ? m_volumes[channel] : 0.0f;
}

void DravonSoundGroupPlayer::Update()
{
    RecordGameSystemCall("DravonSoundGroupPlayer::Update");
}

void DravonSoundGroupPlayer::Clear()
{
    RecordGameSystemCall("DravonSoundGroupPlayer::Clear");
}
