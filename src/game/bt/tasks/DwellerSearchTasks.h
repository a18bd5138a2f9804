#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/bt/DravonTaskBlock.h"
#include "reflection/RTTIRegistration.h"

class DravonGameEntity;
class UIElement;

// Character tasks around the shelter's other dwellers and the character's
// own situation: picking a dweller by the levels of its parameters, the
// focus and scavenging gates, an icon above the character while a branch
// runs, the suffer performance of the movement component (a scripted pain,
// push-back or recovery pose that takes the character out of its normal
// movement for a while) and the character's removal from the scene.

// One condition of the dweller search: the dweller's level of
// "ParameterName" lies in ["MinParameterLevel", "MaxParameterLevel"], both
// ends included; a parameter the dweller lacks has level 0.
struct DravonFindDwellerByParameterEntry
    : public RTTIReflected<DravonFindDwellerByParameterEntry, RTTIPropertiesBase>
{
    static constexpr const char* kRTTIClassName = "DravonFindDwellerByParameterEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonFindDwellerByParameterEntry>& builder);

    // Whether `dweller` meets the condition.
    bool Holds(const DravonGameEntity& dweller) const;

    NameString m_parameterName;
    i32 m_minParameterLevel = 0;
    i32 m_maxParameterLevel = 0;
};

struct BTTaskDravonEntityFindDwellerByParameterData
{
    // The dweller the last evaluation found; Start commits it.
    SafePointer<DravonGameEntity> FoundDweller;
};

// Passes when a dweller of the running scene other than the agent meets any
// entry of "Parameters" (the first such dweller in the scene's list); with
// "ExcludeProtector" the agent's protector (the kid's, as its child
// component answers) is never taken. Start makes the found dweller the
// target of both sets and succeeds.
class BTTaskDravonEntityFindDwellerByParameter
    : public RTTIReflectedNode<BTTaskDravonEntityFindDwellerByParameter,
                               DravonActionTask<BTTaskDravonEntityFindDwellerByParameterData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityFindDwellerByParameter";
    static constexpr const char* kTaskHelpText =
        "Wybiera mieszkanca, ktorego poziom parametru miesci sie w zakresie, i czyni go celem.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityFindDwellerByParameter>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

private:
    DynarraySafe<DravonFindDwellerByParameterEntry> m_parameters;
    bool m_excludeProtector = false;
};

// Passes when the agent (with "CheckTarget": the condition target) is the
// dweller the player has focused; with "InvertCondition" when it is not.
// "CheckTarget" without a live target fails and logs.
class BTTaskDravonEntityIsSelectedDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityIsSelectedDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityIsSelectedDecorator";
    static constexpr const char* kTaskHelpText = "Przepuszcza galaz, gdy postac jest wybrana przez gracza.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityIsSelectedDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_invertCondition = false;
    bool m_checkTarget = false;
};

// Passes during a scavenging night (the game delegate's IsScavenge); with
// "InvertCondition" in the shelter.
class BTTaskDravonEntityIsScavengeModeDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityIsScavengeModeDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityIsScavengeModeDecorator";
    static constexpr const char* kTaskHelpText = "Przepuszcza galaz podczas nocnej wyprawy.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityIsScavengeModeDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_invertCondition = false;
};

struct BTTaskDravonEntityStateIconDecoratorData
{
    // The icon shown from Start to Finish; weak, as the in-game screen owns
    // it once it is the screen's child.
    SafePointer<UIElement> Icon;
};

// Shows, while its child runs, a copy of the in-game screen's element named
// "IconName" that follows the agent's body on screen. Icons the main
// configuration disables (every one, or those in its list) are not shown
// and the child runs without. Without the screen or such an element the
// decorator fails and logs; the child does not run. Kept for old trees.
class BTTaskDravonEntityStateIconDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityStateIconDecorator,
                               DravonDecoratorTask<BTTaskDravonEntityStateIconDecoratorData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityStateIconDecorator";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityStateIconDecorator>& builder);

    void OnInstanceDataInitialised(BehaviourTreeInstance& ctx, u32 base) override;
    void OnInstanceDataReleased(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    void Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted) override;

private:
    NameString m_iconName;
};

// Asks the agent's movement to suffer ("Animation" is the base name of the
// suffer animations; a negative "Time" leaves the length to the movement)
// and runs while it suffers: succeeds when the suffering has ended, fails
// when the movement refuses or reports no suffering.
class BTTaskDravonEntitySuffer : public RTTIReflectedNode<BTTaskDravonEntitySuffer, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntitySuffer";
    static constexpr const char* kTaskHelpText = "Postac cierpi (animacja bolu), dopoki ruch to zglasza.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntitySuffer>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_animation;
    float m_time = -1.0f;
    bool m_continueAction = true;
    bool m_interruptable = false;
};

// Runs while the agent is in any suffer state or in the push-back after a
// shot or a close-combat hit; always succeeds, at once when it is in none.
class BTTaskDravonEntityWaitForSuffer
    : public RTTIReflectedNode<BTTaskDravonEntityWaitForSuffer, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityWaitForSuffer";
    static constexpr const char* kTaskHelpText =
        "Czeka, az postac przestanie cierpiec i zostanie odepchnieta do konca.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityWaitForSuffer>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;
};

// Removes the agent from the running scene at the scene's next update;
// succeeds, also without a scene.
class BTTaskDravonEntitySuicide : public RTTIReflectedNode<BTTaskDravonEntitySuicide, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntitySuicide";
    static constexpr const char* kTaskHelpText = "Usuwa postac ze sceny przy jej nastepnej aktualizacji.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntitySuicide>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
};
