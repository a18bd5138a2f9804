#include "game/story/DravonSoundParams.h"

static const RTTIRegistration<DravonSoundParams> s_soundParamsRegistration;

namespace
{
DravonSoundParams g_soundParams;
} // namespace

DravonSoundParams& GetDravonSoundParams()
{
    return g_soundParams;
}

void DravonSoundParams::Reset()
{
    Remember(ConfigRequest::Reset);
    m_entries.Free();
    m_music.Free();
    m_scavengeDefaultMusicEntries.Free();
    m_shelterDefaultMusicEntries.Free();
    m_shelterWinterMusicEntries.Free();
    m_shelterCheerfulMusicEntries.Free();
}
