#pragma once
#include "sequences/SequenceAction.h"

// The cinematic tools of a cutscene: presets, captions and text boxes on the
// cinematics screen of the running "Game" state. Outside that state there
// is no screen and each action does nothing.

// Applies "Preset Name" to the tool "Element Name" over the action's time.
// While the player skips only the preset "HIDE" is applied (at once): what
// a skipped cutscene would have shown stays hidden.
class SequenceActionCinematicApplyPreset
    : public RTTIReflected<SequenceActionCinematicApplyPreset, SequenceAction>
{
public:
    static constexpr const char* kRTTIClassName = "SequenceActionCinematicApplyPreset";
    static constexpr const char* kHidePreset = "HIDE";
    static void RegisterRTTI(RTTIClassBuilder<SequenceActionCinematicApplyPreset>& builder);

    SequenceActionCinematicApplyPreset() : RTTIReflected(false) {}

    const char* GetClassName() const override { return kRTTIClassName; }
    void OnBegin(Sequence* sequence, bool skipping) override;

    NameString m_elementName;
    NameString m_presetName;
};

// Sets the text of the text tool "Element Name" to `Text`'s string in the
// current language. Nothing while skipping.
class SequenceActionCinematicChangeText
    : public RTTIReflected<SequenceActionCinematicChangeText, SequenceAction>
{
public:
    static constexpr const char* kRTTIClassName = "SequenceActionCinematicChangeText";
    static void RegisterRTTI(RTTIClassBuilder<SequenceActionCinematicChangeText>& builder);

    SequenceActionCinematicChangeText() : RTTIReflected(true) {}

    const char* GetClassName() const override { return kRTTIClassName; }
    void OnBegin(Sequence* sequence, bool skipping) override;

    NameString m_elementName;
    NameString m_text;
};

// Hides the cinematic tools now, or (`Postpone`) marks the screen to hide
// them later.
class SequenceActionCinematicHideTools
    : public RTTIReflected<SequenceActionCinematicHideTools, SequenceAction>
{
public:
    static constexpr const char* kRTTIClassName = "SequenceActionCinematicHideTools";
    static void RegisterRTTI(RTTIClassBuilder<SequenceActionCinematicHideTools>& builder);

    SequenceActionCinematicHideTools() : RTTIReflected(true) {}

    const char* GetClassName() const override { return kRTTIClassName; }
    void OnBegin(Sequence* sequence, bool skipping) override;

    bool m_postpone = false;
};

// Puts `Text`'s string into the text box tool "Element Name" and fits the
// box to it. Nothing while skipping.
class SequenceActionCinematicSetTextBox
    : public RTTIReflected<SequenceActionCinematicSetTextBox, SequenceAction>
{
public:
    static constexpr const char* kRTTIClassName = "SequenceActionCinematicSetTextBox";
    static void RegisterRTTI(RTTIClassBuilder<SequenceActionCinematicSetTextBox>& builder);

    SequenceActionCinematicSetTextBox() : RTTIReflected(true) {}

    const char* GetClassName() const override { return kRTTIClassName; }
    void OnBegin(Sequence* sequence, bool skipping) override;

    NameString m_elementName;
    NameString m_text;
};

// Shows the cinematic tools. Nothing while skipping.
class SequenceActionCinematicShowTools
    : public RTTIReflected<SequenceActionCinematicShowTools, SequenceAction>
{
public:
    static constexpr const char* kRTTIClassName = "SequenceActionCinematicShowTools";
    static void RegisterRTTI(RTTIClassBuilder<SequenceActionCinematicShowTools>& builder);

    SequenceActionCinematicShowTools() : RTTIReflected(true) {}

    const char* GetClassName() const override { return kRTTIClassName; }
    void OnBegin(Sequence* sequence, bool skipping) override;
};

// Applies "Preset Name" to the tool "Element Name" at once, skipping or not.
class SequenceActionInstantCinematicApplyPreset
    : public RTTIReflected<SequenceActionInstantCinematicApplyPreset, SequenceAction>
{
public:
    static constexpr const char* kRTTIClassName = "SequenceActionInstantCinematicApplyPreset";
    static void RegisterRTTI(RTTIClassBuilder<SequenceActionInstantCinematicApplyPreset>& builder);

    SequenceActionInstantCinematicApplyPreset() : RTTIReflected(true) {}

    const char* GetClassName() const override { return kRTTIClassName; }
    void OnBegin(Sequence* sequence, bool skipping) override;

    NameString m_elementName;
    NameString m_presetName;
};
