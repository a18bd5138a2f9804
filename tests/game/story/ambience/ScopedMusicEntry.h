#pragma once
#include "game/story/ambience/DravonSoundParams.h"

#include <string>

// A music entry of the game's sound configuration for one scope: callers
// that play music by name find it, and it is gone again afterwards.
class ScopedMusicEntry
{
public:
    ScopedMusicEntry(const char* name, const char* fileName, float volume = 1.0f) : m_name(name)
    {
        DynarraySafe<DravonMusicParamsEntry>& music = GetDravonSoundParams().m_music;
        DravonMusicParamsEntry& entry = music[music.Grow(1, true)];
        entry.m_name = m_name;
        entry.m_fileName = NameString(fileName);
        entry.m_volume = volume;
    }
    ~ScopedMusicEntry()
    {
        DynarraySafe<DravonMusicParamsEntry>& music = GetDravonSoundParams().m_music;
        for (i32 i = music.Size() - 1; i >= 0; --i)
        {
            if (music[i].m_name == m_name)
            {
                music.RemoveAt(i);
                break;
            }
        }
    }
    ScopedMusicEntry(const ScopedMusicEntry&) = delete;
    ScopedMusicEntry& operator=(const ScopedMusicEntry&) = delete;

private:
    NameString m_name;
};
