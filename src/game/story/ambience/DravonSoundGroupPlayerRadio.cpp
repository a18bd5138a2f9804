/*
 * Fades the radio against the music and works out how loud each channel sounds at the dial's
 * frequency. TurnOnRadio and TurnOffRadio set the state and the start of the fade; UpdateRadio
 * then moves m_radioBlend along the radio group's curves and passes it to the ducked channel, the
 * music and the channel sounds. Changes of dial or switch go through RefreshRadioChannels, which
 * recomputes the channel factors before the volumes are applied. A channel in the list the switch
 * selects plays at factor times blend times its own volume; the other list is held at 0.
 */
#include "game/story/ambience/DravonSoundGroupPlayer.h"

#include "audio/SoundEntriesContainer.h"
#include "core/log/GameConsole.h"
#include "game/config/DravonRadioConfig.h"
#include "game/content/DravonGameSetup.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"

namespace DravonSoundGroupPlayerRadioLocal
{
// The fade of the channel sounds StopRadioChannelSounds ends.
constexpr float kChannelStopFadeSeconds = 1.0f;
} // namespace DravonSoundGroupPlayerRadioLocal

void DravonSoundGroupPlayer::TurnOnRadio()
{
    RecordGameSystemCall("DravonSoundGroupPlayer::TurnOnRadio");
    m_radioSource = nullptr;
    PlayGroupSound(NameString(kRadioGroup), NameString());
    m_radioBlendStart = m_radioBlend;
    const Time now = Now();
    m_groupFadeStart = now;
    m_radioFadeStart = now;
    m_radioState = kRadioFadingIn;
    const i32 today = static_cast<i32>(GetDravonGlobalState().GetCurrentDay());
    if (m_channelsDay != today)
    {
        // Stored before the rebuild because RebuildFmChannels picks the events by m_channelsDay.
        // Turning the radio on again the same day keeps the existing records.
        m_channelsDay = today;
        RebuildFmChannels();
        RefreshRadioChannels();
    }
}

void DravonSoundGroupPlayer::TurnOffRadio()
{
    RecordGameSystemCall("DravonSoundGroupPlayer::TurnOffRadio");
    StopGroupEntry(NameString(kRadioGroup));
    const Time now = Now();
    m_groupFadeStart = now;
    m_radioFadeStart = now;
    m_radioBlendStart = m_radioBlend;
    // Both bits together make UpdateRadio wait out m_radioCloseDelay before it starts the
    // fade-out.
    m_radioState = kRadioFadingOut | kRadioCloseWait;
}

void DravonSoundGroupPlayer::SetRadioFrequency(float frequency)
{
    RecordGameSystemCall("DravonSoundGroupPlayer::SetRadioFrequency");
    m_radioFrequency = frequency;
    RefreshRadioChannels();
}

void DravonSoundGroupPlayer::SetRadioSwitchedOff(bool switchedOff)
{
    RecordGameSystemCall("DravonSoundGroupPlayer::SetRadioSwitchedOff");
    if (switchedOff == m_radioSwitchedOff)
        return;
    m_radioSwitchedOff = switchedOff;
    RefreshRadioChannels();
}

void DravonSoundGroupPlayer::StopRadioChannelSounds()
{
    using namespace DravonSoundGroupPlayerRadioLocal;
    RecordGameSystemCall("DravonSoundGroupPlayer::StopRadioChannelSounds");
    for (DynarraySafe<DravonRadioChannelSound>* list : {&m_offChannels, &m_fmChannels})
    {
        for (DravonRadioChannelSound& sound : *list)
        {
            StopInstance(sound.m_instance, kChannelStopFadeSeconds);
            // With -1 here TuningFactor starts the sound again once the channel is in range; an
            // old id would prevent that.
            sound.m_instance = -1;
        }
    }
}

void DravonSoundGroupPlayer::UpdateRadio()
{
    if ((m_radioState & (kRadioFadingIn | kRadioFadingOut)) == 0)
        return;
    const u32 closeWait = kRadioFadingOut | kRadioCloseWait;
    if ((m_radioState & closeWait) == closeWait)
    {
        // The broadcast the radio closed on plays out its delay first, unless
        // a held music asks for the quiet at once.
        if (SecondsSince(m_radioFadeStart) < m_radioCloseDelay && m_musicPauseRequests.IsEmpty())
            return;
        // With a delay of 3 and no held music, updates return above until 3 seconds have passed.
        // The clock then restarts here, so the curve is read from its beginning and not 3 seconds
        // in. With a delay of 0 the start set by TurnOffRadio stands.
        if (m_radioCloseDelay != 0.0f)
        {
            m_radioCloseDelay = 0.0f;
            m_radioFadeStart = Now();
            m_radioState &= ~kRadioCloseWait;
        }
    }

    float fadeIn = 0.0f;
    float fadeOut = 0.0f;
    // When the curves can't be evaluated, blend and state stay as they are and the next update
    // tries again.
    if (!EvaluateFadeCurves(NameString(kRadioGroup), SecondsSince(m_radioFadeStart), &fadeIn, &fadeOut))
        return;
    if ((m_radioState & kRadioFadingIn) != 0)
    {
        m_radioBlend = fadeIn;
        if (m_radioBlend >= 1.0f)
        {
            m_radioState = kRadioOn;
            m_radioBlendStart = 1.0f;
        }
    }
    else
    {
        m_radioBlend = fadeOut;
        if (m_radioBlend <= 0.0f)
        {
            m_radioState = kRadioOff;
            m_radioBlendStart = 0.0f;
        }
    }
    if (!m_musicPauseRequests.IsEmpty())
    {
        m_channels[kDuckedChannel].m_scale = 1.0f - m_radioBlend;
        ApplyChannel(kDuckedChannel);
    }
    // The music moves opposite to the radio: at blend 0.25 a track of volume 0.8 gets 0.75 * 0.8 =
    // 0.6.
    if (m_musicInstance != -1)
        SetInstanceVolume(m_musicInstance, (1.0f - m_radioBlend) * m_musicVolume);
    ApplyRadioChannelVolumes();
}

void DravonSoundGroupPlayer::RefreshRadioChannels()
{
    // Cleared first because TuningFactor sets the delay only for a fully tuned channel of the
    // active list; otherwise the radio closes without waiting.
    m_radioCloseDelay = 0.0f;
    for (DravonRadioChannelSound& sound : m_offChannels)
        TuningFactor(sound, m_radioSwitchedOff);
    for (DravonRadioChannelSound& sound : m_fmChannels)
        TuningFactor(sound, !m_radioSwitchedOff);
    ApplyRadioChannelVolumes();
}

void DravonSoundGroupPlayer::RebuildFmChannels()
{
    // The old day's channel sounds would play on unheard and unreachable once
    // their records are replaced.
    for (const DravonRadioChannelSound& sound : m_fmChannels)
        StopInstance(sound.m_instance);
    m_fmChannels.Clear();
    const DravonGameSetup& setup = GetDravonGlobalState().GetGameSetup();
    static const DynarraySafe<NameString> s_noTags;
    for (const DravonRadioChannel& channel : GetDravonRadioConfig().m_fmChannels)
    {
        DravonRadioChannelSound sound;
        sound.m_tableEntry = channel.m_noiseSoundTableEntryName;
        sound.m_fadeInBegin = channel.m_fadeInBeginFrequency;
        sound.m_fadeInEnd = channel.m_fadeInEndFrequency;
        sound.m_fadeOutBegin = channel.m_fadeOutBeginFrequency;
        sound.m_fadeOutEnd = channel.m_fadeOutEndFrequency;
        if (const DravonRadioChannelEvents* events = setup.FindRadioChannelEvents(channel.m_name))
        {
            for (const DravonRadioEvent& event : events->m_events)
            {
                // Both days are inclusive: an event from day 3 to day 5 matches on 3, 4 and 5. The
                // first match wins.
                if (event.m_startDay > m_channelsDay || m_channelsDay > event.m_endDay)
                    continue;
                // An event that names no sound keeps the channel's noise but still brings its text
                // and close delay.
                if (!event.m_soundTableEntryName.IsEmpty())
                    sound.m_tableEntry = event.m_soundTableEntryName;
                sound.m_text = event.m_localizedText;
                sound.m_closeDelay = channel.m_delayTime;
                break;
            }
        }
        // Looked up after the events, since one of them may have replaced the table entry.
        sound.m_volume = SoundEntriesContainer::GetSoundEntryParams(sound.m_tableEntry.c_str()).Volume;
        SoundEntriesContainer::FindSoundListForTags(sound.m_tableEntry.c_str(), s_noTags, &sound.m_group,
                                                    nullptr);
        sound.m_instance = -1;
        m_fmChannels.Add(sound);
    }
}

// Sounds of the list not selected are set to 0 rather than stopped, so flipping the switch back
// needs no restart.
void DravonSoundGroupPlayer::ApplyRadioChannelVolumes()
{
    for (const DravonRadioChannelSound& sound : m_offChannels)
        if (sound.m_instance != -1)
            SetInstanceVolume(sound.m_instance,
                              m_radioSwitchedOff ? sound.m_factor * m_radioBlend * sound.m_volume : 0.0f);
    for (const DravonRadioChannelSound& sound : m_fmChannels)
        if (sound.m_instance != -1)
            SetInstanceVolume(sound.m_instance,
                              m_radioSwitchedOff ? 0.0f : sound.m_factor * m_radioBlend * sound.m_volume);
}

// Sets the factor to 1 between the two edges, to the fade curve's value on an edge and to 0
// elsewhere. Each range includes its lower bound and excludes its upper one, so a dial exactly at
// m_fadeInEnd already counts as fully tuned.
float DravonSoundGroupPlayer::TuningFactor(DravonRadioChannelSound& sound, bool activeList)
{
    const float dial = m_radioFrequency;
    float edgePosition = 0.0f;
    bool fadingIn = false;
    bool onEdge = false;
    sound.m_factor = 0.0f;
    if (sound.m_fadeInEnd <= dial && dial < sound.m_fadeOutBegin)
    {
        sound.m_factor = 1.0f;
        if (activeList)
            m_radioCloseDelay = sound.m_closeDelay;
    }
    else if (sound.m_fadeInBegin <= dial && dial < sound.m_fadeInEnd)
    {
        // The range test keeps the divisor above 0. With an edge from 90 to 92, a dial at 91 gives
        // position 0.5.
        edgePosition = (dial - sound.m_fadeInBegin) / (sound.m_fadeInEnd - sound.m_fadeInBegin);
        fadingIn = true;
        onEdge = true;
    }
    else if (sound.m_fadeOutBegin <= dial && dial < sound.m_fadeOutEnd)
    {
        edgePosition = (dial - sound.m_fadeOutBegin) / (sound.m_fadeOutEnd - sound.m_fadeOutBegin);
        onEdge = true;
    }
    if (onEdge)
    {
        float fadeIn = 0.0f;
        float fadeOut = 0.0f;
        if (EvaluateFadeCurves(sound.m_group, edgePosition, &fadeIn, &fadeOut))
            sound.m_factor = fadingIn ? fadeIn : fadeOut;
        else
            GameConsole::PrintErrorMessage(kChannelGeneral, "GroupEntry %s don't exist",
                                           sound.m_group.c_str());
    }
    // Runs for both lists, audible or not. Tuning away keeps the instance, so coming back does not
    // start a second one.
    if (sound.m_factor > 0.0f && sound.m_instance == -1)
        sound.m_instance = static_cast<i32>(SoundEntriesContainer::PlaySoundEntry(
            sound.m_tableEntry.c_str(), m_radioSource.Get(), static_cast<i32>(kGroupSoundsChannel), 0.0f,
            1.0f, nullptr, 0));
    return sound.m_factor;
}
