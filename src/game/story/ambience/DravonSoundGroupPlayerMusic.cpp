#include "game/story/ambience/DravonSoundGroupPlayer.h"

#include "game/flow/GameSystemCallLog.h"

// Stub bodies: the music comes with its own change.
i32 DravonSoundGroupPlayer::PlayMusic(const NameString& musicName)
{
    RecordGameSystemCall("DravonSoundGroupPlayer::PlayMusic");
    m_currentMusic = musicName;
    m_musicInstance = -1;
    return -1;
}

i32 DravonSoundGroupPlayer::PlayScavengeMusic()
{
    RecordGameSystemCall("DravonSoundGroupPlayer::PlayScavengeMusic");
    return -1;
}

i32 DravonSoundGroupPlayer::PlayShelterMusic()
{
    RecordGameSystemCall("DravonSoundGroupPlayer::PlayShelterMusic");
    return -1;
}

i32 DravonSoundGroupPlayer::PlayOneOf(const DynarraySafe<NameString>& candidates)
{
    (void)candidates;
    return -1;
}

void DravonSoundGroupPlayer::StopMusic(float fadeSeconds, i32 instance)
{
    RecordGameSystemCall("DravonSoundGroupPlayer::StopMusic");
    StopInstance(instance < 0 ? m_musicInstance : instance, fadeSeconds);
    m_currentMusic = NameString();
}

void DravonSoundGroupPlayer::PauseMusicFor(i32 holder)
{
    RecordGameSystemCall("DravonSoundGroupPlayer::PauseMusicFor");
    m_musicPauseRequests.Add(holder);
}

void DravonSoundGroupPlayer::ResumeMusicFor(i32 holder)
{
    RecordGameSystemCall("DravonSoundGroupPlayer::ResumeMusicFor");
    m_musicPauseRequests.RemoveAll(holder);
}
