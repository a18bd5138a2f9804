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

i32 DravonSoundGroupPlayer::AddEntityAmbientSound(const NameString& entryName, Entity* entity)
{
    if (entryName.IsEmpty())
        return -1;
    DravonEntityAmbientSound sound;
    sound.handle = ++m_lastEntitySoundHandle;
    sound.entryName = entryName;
    sound.entity = entity;
    m_entitySounds.Add(sound);
    GameConsole::PrintMessage(1, kChannelSound, "Ambient sound %d at an entity: %s", sound.handle,
                              entryName.GetText());
    return sound.handle;
}

void DravonSoundGroupPlayer::RemoveEntityAmbientSound(i32 handle)
{
    for (i32 i = 0; i < m_entitySounds.Size(); ++i)
    {
        if (m_entitySounds[i].handle == handle)
        {
            m_entitySounds.RemoveAt(i);
            return;
        }
    }
}
