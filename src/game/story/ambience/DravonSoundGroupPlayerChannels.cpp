/*
 * Stores volume changes for the nine channels, sends each to the engine at once and logs it for
 * read-back.
 */
#include "game/story/ambience/DravonSoundGroupPlayer.h"

void DravonSoundGroupPlayer::SetChannelVolume(i32 channel, float volume, float fadeSeconds)
{
    if (channel < 0 || channel >= static_cast<i32>(kChannelCount))
        return;
    const u32 index = static_cast<u32>(channel);
    DravonSoundChannel& state = m_channels[index];
    state.m_from = state.m_to;
    state.m_to = volume;
    state.m_fadeTime = fadeSeconds;
    state.m_fadeStart = Now();
    ApplyChannel(index);
    SoundGroupVolumeRequest request;
    request.channel = index;
    request.volume = volume;
    request.fadeSeconds = fadeSeconds;
    m_requests.Add(request);
}

float DravonSoundGroupPlayer::GetChannelVolume(i32 channel) const
{
    if (channel < 0 || channel >= static_cast<i32>(kChannelCount))
        return 0.0f;
    // Neither the fade's progress nor the channel's scale is included, so a channel scaled to 0.5
    // with a target of 1 still reads 1.
    return m_channels[static_cast<u32>(channel)].m_to;
}
