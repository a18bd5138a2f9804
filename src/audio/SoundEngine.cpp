#include "audio/SoundEngine.h"

bool SoundEngine::Start(float sfxVolume, float musicVolume, float voiceVolume)
{
    m_sfxVolume = sfxVolume;
    m_musicVolume = musicVolume;
    m_voiceVolume = voiceVolume;
    m_running = true;
    return true;
}

void SoundEngine::Stop()
{
    m_running = false;
}

SoundEngine& GetSoundEngine()
{
    static SoundEngine engine;
    return engine;
}
