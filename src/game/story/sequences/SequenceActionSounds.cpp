/*
 * Plays, preloads and stops the sounds of a cutscene. Sounds that a sequence starts itself go
 * straight to the sound engine or the sound table on fixed channels, while the game's own music
 * and ambience are handled by the sound group player. Only the music action remembers anything
 * between calls: the engine's id taken in OnBegin, which OnFinish uses to stop that one piece.
 */
#include "game/story/sequences/SequenceActionSounds.h"

#include "audio/SoundEngine.h"
#include "audio/SoundEntriesContainer.h"
#include "audio/SoundParamWrapper.h"
#include "core/log/GameConsole.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"

void SequenceActionPlayMusic::RegisterRTTI(RTTIClassBuilder<SequenceActionPlayMusic>& builder)
{
    builder.Add("Music file path", &SequenceActionPlayMusic::m_musicFilePath);
    builder.Add("Fade out time", &SequenceActionPlayMusic::m_fadeOutTime);
}

// Hands the file path to the caller's list and loads nothing itself. The path is logged even when
// it is empty, but an empty one is not added.
void SequenceActionPlayMusic::ReportResources(DynarraySafe<NameString>& names)
{
    GameConsole::PrintMessage(0, kChannelGeneral, "[SequenceActionPlayMusic::ReportResources] %s",
                              m_musicFilePath.c_str());
    if (!m_musicFilePath.IsEmpty())
        names.Add(m_musicFilePath);
}

void SequenceActionPlayMusic::OnBegin(Sequence* sequence, bool skipping)
{
    (void)sequence;
    (void)skipping;
    const SoundParamWrapper params = SoundParamWrapper::StreamedMusic(kSequenceMusicChannel);
    // An empty path is no file: the engine would queue a play of nothing.
    m_instance = m_musicFilePath.IsEmpty()
                     ? 0
                     : GetSoundEngine().PlaySystemSound(m_musicFilePath.c_str(), &params, nullptr);
    // Zero covers both an empty path and a play that the engine did not start; OnFinish then has
    // nothing to stop.
    if (m_instance == 0)
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "[SequenceActionPlayMusic] Could not find sound file with path '%s'.",
                                       m_musicFilePath.c_str());
}

void SequenceActionPlayMusic::OnFinish(Sequence* sequence, bool skipping)
{
    (void)sequence;
    if (m_instance == 0)
        return;
    // Stopping by id ends only the piece this action began. While skipping, the fade is 0, so the
    // music does not trail into what follows.
    GetSoundEngine().StopSound(m_instance, skipping ? 0.0f : m_fadeOutTime, nullptr);
    // Forgetting the id makes a second OnFinish do nothing.
    m_instance = 0;
}

void SequenceActionPlaySingleSound::RegisterRTTI(RTTIClassBuilder<SequenceActionPlaySingleSound>& builder)
{
    builder.Add("Sound Name in SoundTable", &SequenceActionPlaySingleSound::m_soundName);
}

// Unlike the music action, this one loads the sounds directly and leaves the list untouched: the
// member names an entry of the sound table, not a file.
void SequenceActionPlaySingleSound::ReportResources(DynarraySafe<NameString>& names)
{
    (void)names;
    GameConsole::PrintMessage(0, kChannelGeneral, "[SequenceActionPlaySingleSound::ReportResources] %s",
                              m_soundName.c_str());
    if (!m_soundName.IsEmpty())
        SoundEntriesContainer::LoadEntrySounds(m_soundName.c_str());
}

void SequenceActionPlaySingleSound::OnBegin(Sequence* sequence, bool skipping)
{
    (void)sequence;
    (void)skipping;
    // Checked on its own so that an unset name gets a clear message instead of a lookup in the
    // sound table.
    if (m_soundName.IsEmpty())
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "[SequenceActionPlaySingleSound] No sound name.");
        return;
    }
    SoundEntriesContainer::_PlaySoundEntry(m_soundName.c_str(), nullptr, kSequenceSoundChannel, 0.0f, 1.0f,
                                           nullptr, 0);
}

void SequenceActionStartMusic::RegisterRTTI(RTTIClassBuilder<SequenceActionStartMusic>& builder)
{
    (void)builder;
}

void SequenceActionStartMusic::OnBegin(Sequence* sequence, bool skipping)
{
    (void)sequence;
    (void)skipping;
    DravonSoundGroupPlayer& player = GetDravonSoundGroupPlayer();
    const NameString noTag;
    // The place is asked for when the step runs, so the same sequence can be used in the shelter
    // and while scavenging.
    if (GetDravonGameDelegate().IsScavenge())
    {
        player.PlayScavengeMusic();
        player.PlayGroupSound(NameString(kScavengeAmbience), noTag);
    }
    else
    {
        player.PlayShelterMusic();
        player.PlayGroupSound(NameString(kShelterAmbience), noTag);
    }
    // Played in both places, after the place's own ambience has been requested.
    player.PlayGroupSound(NameString(kSpecialAmbience), noTag);
}

void SequenceActionStopAllSequenceSounds::RegisterRTTI(
    RTTIClassBuilder<SequenceActionStopAllSequenceSounds>& builder)
{
    builder.Add("Sound fade out time", &SequenceActionStopAllSequenceSounds::m_soundFadeOutTime);
}

void SequenceActionStopAllSequenceSounds::OnBegin(Sequence* sequence, bool skipping)
{
    (void)sequence;
    (void)skipping;
    // Not a number or not positive: the sounds end at once.
    const float fade = m_soundFadeOutTime > 0.0f ? m_soundFadeOutTime : 0.0f;
    // Works by channel and not by id, so it needs no record of which actions started the sounds.
    // Music from the music action is on another channel and goes on until its own OnFinish.
    GetSoundEngine().StopChannelSounds(kSequenceSoundChannel, fade);
}

void SequenceActionStopMusic::RegisterRTTI(RTTIClassBuilder<SequenceActionStopMusic>& builder)
{
    (void)builder;
}

void SequenceActionStopMusic::OnBegin(Sequence* sequence, bool skipping)
{
    (void)sequence;
    (void)skipping;
    DravonSoundGroupPlayer& player = GetDravonSoundGroupPlayer();
    // The music is told to fade before the player is switched over to the radio.
    player.StopMusic(kFadeSeconds);
    player.SwitchToRadio();
}
