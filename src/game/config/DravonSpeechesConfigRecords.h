#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// The plain records of the speeches configuration: speech classes with
// their pause, and the dialogue animation presets.

// A speech class and the seconds that must pass between two of its speeches
// by the same character.
class DravonSpeechClassConfig : public RTTIReflected<DravonSpeechClassConfig, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSpeechClassConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonSpeechClassConfig>& builder);

    NameString m_className;
    float m_minimalTimeInterval = 1.0f;
};

// A named set of animations a dialogue gesture is drawn from.
class DravonSpeechAnimationPresetConfig : public RTTIReflected<DravonSpeechAnimationPresetConfig, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSpeechAnimationPresetConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonSpeechAnimationPresetConfig>& builder);

    // Editor hint of the name key.
    static constexpr u32 kNameFlags = 0x10;

    NameString m_name;
    DynarraySafe<NameString> m_animations;
};

// The presets and the ones used when a dialogue line names no animation.
class DravonSpeechAnimationsPresetsConfig
    : public RTTIReflected<DravonSpeechAnimationsPresetsConfig, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSpeechAnimationsPresetsConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonSpeechAnimationsPresetsConfig>& builder);

    NameString m_defaultListenerPreset;
    NameString m_defaultSpeakerPreset;
    // Stored as "Pressets".
    DynarraySafe<DravonSpeechAnimationPresetConfig> m_presets;
};
