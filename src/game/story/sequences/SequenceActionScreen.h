#pragma once
#include "sequences/SequenceAction.h"

// The in-game screen during a cutscene: the blackout, the full-screen fade
// and the HUD. Outside the in-game state there is no screen and the screen
// steps do nothing.

// Shows the in-game screen's blackout at its half strength, at once.
class SequenceActionBlackoutGameScreen
    : public RTTIReflected<SequenceActionBlackoutGameScreen, SequenceAction>
{
public:
    static constexpr const char* kRTTIClassName = "SequenceActionBlackoutGameScreen";
    static void RegisterRTTI(RTTIClassBuilder<SequenceActionBlackoutGameScreen>& builder);

    SequenceActionBlackoutGameScreen() : RTTIReflected(true) {}

    const char* GetClassName() const override { return kRTTIClassName; }
    void OnBegin(Sequence* sequence, bool skipping) override;
};

// "Fade in": the picture appears over "Fade time"; otherwise it goes dark.
class SequenceActionFadeScreen : public RTTIReflected<SequenceActionFadeScreen, SequenceAction>
{
public:
    static constexpr const char* kRTTIClassName = "SequenceActionFadeScreen";
    static void RegisterRTTI(RTTIClassBuilder<SequenceActionFadeScreen>& builder);

    SequenceActionFadeScreen() : RTTIReflected(true) {}

    const char* GetClassName() const override { return kRTTIClassName; }
    void OnBegin(Sequence* sequence, bool skipping) override;

    bool m_fadeIn = false;
    float m_fadeTime = 1.0f;
};

// Shows or hides the HUD and the items' action icons, and sets the
// program's "HUD hidden" switch to match (the delegate's cutscene flag,
// which keeps the icons hidden and the day's clock still).
class SequenceActionShowOrHideInGameUI
    : public RTTIReflected<SequenceActionShowOrHideInGameUI, SequenceAction>
{
public:
    static constexpr const char* kRTTIClassName = "SequenceActionShowOrHideInGameUI";
    static constexpr float kFadeSeconds = 0.3f;
    static void RegisterRTTI(RTTIClassBuilder<SequenceActionShowOrHideInGameUI>& builder);

    SequenceActionShowOrHideInGameUI() : RTTIReflected(true) {}

    const char* GetClassName() const override { return kRTTIClassName; }
    void OnBegin(Sequence* sequence, bool skipping) override;

    bool m_show = true;
};
