/*
 * Registers the three record types that make up the speeches configuration. They nest by value:
 * the presets record holds a list of presets, and each preset holds a list of animation names.
 */
#include "game/config/DravonSpeechesConfigRecords.h"

static const RTTIRegistration<DravonSpeechClassConfig> s_speechClassRegistration;
static const RTTIRegistration<DravonSpeechAnimationPresetConfig> s_speechAnimationPresetRegistration;
static const RTTIRegistration<DravonSpeechAnimationsPresetsConfig> s_speechAnimationsPresetsRegistration;

void DravonSpeechClassConfig::RegisterRTTI(RTTIClassBuilder<DravonSpeechClassConfig>& builder)
{
    builder.Add("ClassName", &DravonSpeechClassConfig::m_className);
    // In seconds; a record whose file lacks this key keeps the default of 1.
    builder.Add("MinimalTimeInterval", &DravonSpeechClassConfig::m_minimalTimeInterval);
}

void DravonSpeechAnimationPresetConfig::RegisterRTTI(RTTIClassBuilder<DravonSpeechAnimationPresetConfig>& builder)
{
    builder.Add("Name", &DravonSpeechAnimationPresetConfig::m_name, kNameFlags);
    builder.Add("Animations", &DravonSpeechAnimationPresetConfig::m_animations);
}

void DravonSpeechAnimationsPresetsConfig::RegisterRTTI(RTTIClassBuilder<DravonSpeechAnimationsPresetsConfig>& builder)
{
    using P = DravonSpeechAnimationsPresetsConfig;
    // The two defaults are names, not pointers or indices, so they must match the "Name" of a
    // listed preset for a lookup to find it.
    builder.Add("DefaultListenerPreset", &P::m_defaultListenerPreset);
    builder.Add("DefaultSpeakerPreset", &P::m_defaultSpeakerPreset);
    // The stored key is spelled "Pressets"; files carry it so.
    builder.Add("Pressets", &P::m_presets);
}
