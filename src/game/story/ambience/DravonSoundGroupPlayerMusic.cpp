#include "game/story/ambience/DravonSoundGroupPlayer.h"

#include "audio/SoundEngine.h"
#include "audio/SoundParamWrapper.h"
#include "core/random/Rand.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonLocationStateInfo.h"
#include "game/shelter/DravonScene.h"
#include "game/story/ambience/DravonSoundParams.h"

#include <algorithm>

namespace DravonSoundGroupPlayerMusicLocal
{
// The engine loops a sound endlessly for a loop count of 0.
constexpr u32 kEndlessLoops = 0;
// Fades of the music's pause and resume, and of the radio channel sounds a
// new shelter track silences.
constexpr float kHoldFadeSeconds = 1.0f;

// How often `name` occurs among the newest `window` names of `recent`.
i32 CountAmongNewest(const DynarraySafe<NameString>& recent, i32 window, const NameString& name)
{
    const i32 first = std::max(0, recent.Size() - std::max(window, 0));
    i32 count = 0;
    for (i32 i = first; i < recent.Size(); ++i)
        count += recent[i] == name ? 1 : 0;
    return count;
}
} // namespace DravonSoundGroupPlayerMusicLocal

i32 DravonSoundGroupPlayer::PlayMusic(const NameString& musicName)
{
    using namespace DravonSoundGroupPlayerMusicLocal;
    RecordGameSystemCall("DravonSoundGroupPlayer::PlayMusic");
    // The music playing gives way: once its id is forgotten nothing could
    // stop it again, and an endless track would play on under every later
    // one.
    StopInstance(m_musicInstance, kHoldFadeSeconds);
    m_musicInstance = -1;
    m_currentMusic = NameString();
    const DravonMusicParamsEntry* entry = GetDravonSoundParams().FindMusic(musicName);
    if (entry == nullptr)
        return -1;
    m_musicVolume = entry->m_volume;
    SoundParamWrapper params = SoundParamWrapper::StreamedMusic(static_cast<i32>(kMusicChannel));
    params.Volume = entry->m_volume;
    if (entry->m_loop)
        params.LoopCount = kEndlessLoops;
    params.StartDelay = 0.0f;
    m_musicInstance =
        static_cast<i32>(GetSoundEngine().PlaySystemSound(entry->m_fileName.c_str(), &params, nullptr));
    m_currentMusic = musicName;
    return m_musicInstance;
}

i32 DravonSoundGroupPlayer::PlayScavengeMusic()
{
    RecordGameSystemCall("DravonSoundGroupPlayer::PlayScavengeMusic");
    const DravonScene* scene = GetRunningDravonScene();
    const DravonLocationStateInfo* location = scene != nullptr ? scene->GetLocationState() : nullptr;
    const DynarraySafe<NameString>* own = location != nullptr ? location->GetMusicList() : nullptr;
    if (own != nullptr && !own->IsEmpty())
        return PlayOneOf(*own);
    return PlayOneOf(GetDravonSoundParams().m_scavengeDefaultMusicEntries);
}

i32 DravonSoundGroupPlayer::PlayShelterMusic()
{
    using namespace DravonSoundGroupPlayerMusicLocal;
    RecordGameSystemCall("DravonSoundGroupPlayer::PlayShelterMusic");
    const DravonSoundParams& sounds = GetDravonSoundParams();
    const DravonEmotionalInfluenceConfig& mood = GetDravonEmotionalInfluenceConfig();
    const DravonGlobalState& campaign = GetDravonGlobalState();
    const DynarraySafe<NameString>* candidates = &sounds.m_shelterDefaultMusicEntries;
    if (campaign.GetAverageDepressionChange() < mood.m_avgDepressionChangeForCheerfulMusic)
    {
        // The dwellers cheered up: the music carries the mood, the effects
        // and ambience step back.
        candidates = &sounds.m_shelterCheerfulMusicEntries;
        for (i32 channel = 0; channel <= static_cast<i32>(kGroupSoundsChannel); ++channel)
            SetChannelVolume(channel, mood.m_fadeOutAmbient, 0.0f);
    }
    else if (campaign.GetIsWinter() || campaign.IsWinterEffects())
    {
        candidates = &sounds.m_shelterWinterMusicEntries;
    }
    const i32 instance = PlayOneOf(*candidates);
    if (instance == -1)
        return -1;
    // The shelter's music takes over from the radio.
    for (DynarraySafe<DravonRadioChannelSound>* list : {&m_offChannels, &m_fmChannels})
    {
        for (DravonRadioChannelSound& sound : *list)
        {
            StopInstance(sound.m_instance, kHoldFadeSeconds);
            sound.m_instance = -1;
        }
    }
    return instance;
}

i32 DravonSoundGroupPlayer::PlayOneOf(const DynarraySafe<NameString>& candidates)
{
    using namespace DravonSoundGroupPlayerMusicLocal;
    const DravonSoundParams& sounds = GetDravonSoundParams();
    DynarraySafe<NameString> allowed;
    for (const NameString& name : candidates)
    {
        const DravonMusicParamsEntry* entry = sounds.FindMusic(name);
        if (entry == nullptr)
            continue;
        // "Last played" counts the track about to play: the window holds one
        // name fewer.
        const i32 occurrences = CountAmongNewest(m_recentMusic, entry->m_lastPlayed - 1, name);
        if (entry->m_occurrenceLimitInLastPlayed >= occurrences)
            allowed.Add(name);
    }
    if (allowed.IsEmpty())
        return -1;
    const NameString chosen = allowed[Rand() % allowed.Size()];
    const i32 instance = PlayMusic(chosen);
    m_recentMusic.Add(chosen);
    if (m_recentMusic.Size() > kRecentMusicLimit)
        m_recentMusic.RemoveAt(0);
    return instance;
}

void DravonSoundGroupPlayer::StopMusic(float fadeSeconds, i32 instance)
{
    RecordGameSystemCall("DravonSoundGroupPlayer::StopMusic");
    const bool current = instance < 0 || instance == m_musicInstance;
    StopInstance(instance < 0 ? m_musicInstance : instance, fadeSeconds);
    if (current)
        m_currentMusic = NameString();
}

void DravonSoundGroupPlayer::PauseMusicFor(i32 holder)
{
    using namespace DravonSoundGroupPlayerMusicLocal;
    RecordGameSystemCall("DravonSoundGroupPlayer::PauseMusicFor");
    if (m_musicPauseRequests.IsEmpty())
    {
        m_radioCloseDelay = 0.0f;
        m_radioFadeStart = Now();
        if (m_musicInstance > 0)
            GetSoundEngine().PauseSound(static_cast<u32>(m_musicInstance), kHoldFadeSeconds, nullptr,
                                        SoundEngine::kAllSounds);
    }
    m_musicPauseRequests.Add(holder);
}

void DravonSoundGroupPlayer::ResumeMusicFor(i32 holder)
{
    using namespace DravonSoundGroupPlayerMusicLocal;
    RecordGameSystemCall("DravonSoundGroupPlayer::ResumeMusicFor");
    if (m_musicPauseRequests.IsEmpty())
        return;
    m_musicPauseRequests.RemoveAll(holder);
    if (!m_musicPauseRequests.IsEmpty())
        return;
    ResumeInstance(m_musicInstance, kHoldFadeSeconds);
    // Channel 3 ducks under the radio only while the music is held: the last
    // holder gone, it comes back to its own volume rather than staying at
    // the radio's last blend.
    if (m_channels[kDuckedChannel].m_scale != 1.0f)
    {
        m_channels[kDuckedChannel].m_scale = 1.0f;
        ApplyChannel(kDuckedChannel);
    }
}
