#pragma once
#include "sequences/SequenceAction.h"

// The dwellers in a cutscene: walking, speaking, animations, their AI and
// their visibility. Dwellers are found by character name among the running
// scene's dwellers; other entities by entity name. A missing name or
// character is logged and the action does nothing.

// Sends the dweller `DwellerName` walking to the entity `TargetEntityName`
// ("Move Mode": 0 walk, 1 run, 2 slow walk). The cutscene does not wait for
// the arrival.
class SequenceActionDwellerGoto : public RTTIReflected<SequenceActionDwellerGoto, SequenceAction>
{
public:
    static constexpr const char* kRTTIClassName = "SequenceActionDwellerGoto";
    static void RegisterRTTI(RTTIClassBuilder<SequenceActionDwellerGoto>& builder);

    SequenceActionDwellerGoto() : RTTIReflected(true) {}

    const char* GetClassName() const override { return kRTTIClassName; }
    void OnBegin(Sequence* sequence, bool skipping) override;

    NameString m_dwellerName;
    NameString m_targetEntityName;
    u32 m_moveMode = 0;
};

// The dweller says "Localized text" (a text key) above everything else it
// might say, for at least "Min visible time" seconds when that is above 0.
class SequenceActionDwellerSpeak : public RTTIReflected<SequenceActionDwellerSpeak, SequenceAction>
{
public:
    static constexpr const char* kRTTIClassName = "SequenceActionDwellerSpeak";
    static void RegisterRTTI(RTTIClassBuilder<SequenceActionDwellerSpeak>& builder);

    SequenceActionDwellerSpeak() : RTTIReflected(true) {}

    const char* GetClassName() const override { return kRTTIClassName; }
    void OnBegin(Sequence* sequence, bool skipping) override;

    NameString m_dwellerName;
    NameString m_localizedText;
    float m_minVisibleTime = 0.0f;
};

// As DwellerSpeak for any game entity, with an upper bound on the time too.
class SequenceActionEntitySpeak : public RTTIReflected<SequenceActionEntitySpeak, SequenceAction>
{
public:
    static constexpr const char* kRTTIClassName = "SequenceActionEntitySpeak";
    static void RegisterRTTI(RTTIClassBuilder<SequenceActionEntitySpeak>& builder);

    SequenceActionEntitySpeak() : RTTIReflected(true) {}

    const char* GetClassName() const override { return kRTTIClassName; }
    void OnBegin(Sequence* sequence, bool skipping) override;

    NameString m_entityName;
    NameString m_localizedText;
    float m_minVisibleTime = 0.0f;
    float m_maxVisibleTime = 0.0f;
};

// `Pause`: every dweller's trees pause and the dwellers fall silent;
// otherwise their trees resume.
class SequenceActionPauseOrResumeDwellersAI
    : public RTTIReflected<SequenceActionPauseOrResumeDwellersAI, SequenceAction>
{
public:
    static constexpr const char* kRTTIClassName = "SequenceActionPauseOrResumeDwellersAI";
    static void RegisterRTTI(RTTIClassBuilder<SequenceActionPauseOrResumeDwellersAI>& builder);

    SequenceActionPauseOrResumeDwellersAI() : RTTIReflected(true) {}

    const char* GetClassName() const override { return kRTTIClassName; }
    void OnBegin(Sequence* sequence, bool skipping) override;

    bool m_pause = true;
};

// Shows or hides every dweller with all its children.
class SequenceActionShowOrHideDwellers
    : public RTTIReflected<SequenceActionShowOrHideDwellers, SequenceAction>
{
public:
    static constexpr const char* kRTTIClassName = "SequenceActionShowOrHideDwellers";
    static void RegisterRTTI(RTTIClassBuilder<SequenceActionShowOrHideDwellers>& builder);

    SequenceActionShowOrHideDwellers() : RTTIReflected(true) {}

    const char* GetClassName() const override { return kRTTIClassName; }
    void OnBegin(Sequence* sequence, bool skipping) override;

    bool m_show = true;
};

// Starts "Animation name" on the dweller's body (its collidable child) as
// StartMeshAnimation does; a dweller without a body is left alone.
class SequenceActionStartDwellerAnimation
    : public RTTIReflected<SequenceActionStartDwellerAnimation, SequenceAction>
{
public:
    static constexpr const char* kRTTIClassName = "SequenceActionStartDwellerAnimation";
    static void RegisterRTTI(RTTIClassBuilder<SequenceActionStartDwellerAnimation>& builder);

    SequenceActionStartDwellerAnimation() : RTTIReflected(true) {}

    const char* GetClassName() const override { return kRTTIClassName; }
    void OnBegin(Sequence* sequence, bool skipping) override;

    NameString m_dwellerName;
    NameString m_animationName;
};
