#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonConfigBase.h"
#include "game/config/DravonSpeechesConfigRecords.h"

// What characters say: the least pause between two speeches of one class
// (applied by the speech component) and the dialogue animation presets
// (drawn by the dialogue component). Its file only overwrites what it holds.
class DravonSpeechesConfig : public RTTIReflected<DravonSpeechesConfig, DravonConfigBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSpeechesConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonSpeechesConfig>& builder);
    // Adds the keys a file of `classVersion` holds, in file order.
    static void RegisterKeys(RTTIClassBuilder<DravonSpeechesConfig>& builder, u32 classVersion);

    // What GetMinimalTimeInterval answers for a class it does not list.
    static constexpr float kNoInterval = -1.0f;

    const char* GetFileName() const override { return "SpeechesConfig"; }
    const char* GetDisplayName() const override { return "Speeches Config"; }
    // Empties "Classes" only; the animation presets keep their contents.
    void Reset() override;

    // "MinimalTimeInterval" of the first class named `className`, or
    // kNoInterval.
    float GetMinimalTimeInterval(const NameString& className) const;
    // One animation of the first preset named `presetName`, drawn with one
    // value of the shared multiply-with-carry generator modulo the preset's
    // animation count. The empty name, with no draw, when no preset has
    // that name or the preset lists no animation.
    NameString PickPresetAnimation(const NameString& presetName) const;
    // Whether some preset is named `name` (even one listing no animation).
    bool HasPreset(const NameString& name) const;

    DynarraySafe<DravonSpeechClassConfig> m_classes;
    DravonSpeechAnimationsPresetsConfig m_animationPresets;
};

// The game's one DravonSpeechesConfig, built before main and destroyed at exit.
DravonSpeechesConfig& GetDravonSpeechesConfig();
