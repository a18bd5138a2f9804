#include "game/story/ambience/DravonSoundGroupPlayer.h"

#include "game/flow/GameSystemCallLog.h"

// Stub bodies: the radio comes with its own change.
void DravonSoundGroupPlayer::TurnOnRadio()
{
    RecordGameSystemCall("DravonSoundGroupPlayer::TurnOnRadio");
}

void DravonSoundGroupPlayer::TurnOffRadio()
{
    RecordGameSystemCall("DravonSoundGroupPlayer::TurnOffRadio");
}

void DravonSoundGroupPlayer::SetRadioFrequency(float frequency)
{
    RecordGameSystemCall("DravonSoundGroupPlayer::SetRadioFrequency");
    m_radioFrequency = frequency;
}

void DravonSoundGroupPlayer::SetRadioSwitchedOff(bool switchedOff)
{
    RecordGameSystemCall("DravonSoundGroupPlayer::SetRadioSwitchedOff");
    m_radioSwitchedOff = switchedOff;
}

void DravonSoundGroupPlayer::StopRadioChannelSounds()
{
    RecordGameSystemCall("DravonSoundGroupPlayer::StopRadioChannelSounds");
}

void DravonSoundGroupPlayer::UpdateRadio()
{
}

void DravonSoundGroupPlayer::RefreshRadioChannels()
{
}

void DravonSoundGroupPlayer::RebuildFmChannels()
{
}

void DravonSoundGroupPlayer::ApplyRadioChannelVolumes()
{
}

float DravonSoundGroupPlayer::TuningFactor(DravonRadioChannelSound& sound, bool activeList)
{
    (void)sound;
    (void)activeList;
    return 0.0f;
}
