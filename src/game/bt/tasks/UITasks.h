#pragma once
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/bt/DravonTaskBlock.h"

class Sequence;

// Tasks that stage scripted moments on screen: the full-screen fade, the
// HUD, the information box, a message floating over the agent, a part of
// the agent's own compound entity, and cinematic sequences.
//
// They reach the UI through the game delegate: the in-game HUD screen and
// the overlay panel screen of the running "Game" state. Outside that state
// (no screen, no panel, no day flow) the tasks that need one fail (1)
// without acting.
//
// None keeps per-agent data. The fade and the sequence keep their run
// state in the task object itself: every agent running the same tree
// shares one elapsed fade time and one started sequence, so a second agent
// starting the node restarts the first one's count.

// Fades the in-game screen's "FadeEffect" over "Time" seconds of gameplay
// and runs until that time has passed. The switch's name notwithstanding,
// set it uncovers the view (the effect blends out and hides), clear it
// covers the view (the effect shows and blends in, the day and common
// fade contents hiding at once): trees are authored against this meaning.
// A time of 0 (or less, or not a number) succeeds in the update it starts.
class BTTaskDravonFadeInOut : public RTTIReflectedNode<BTTaskDravonFadeInOut, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonFadeInOut";
    static constexpr const char* kTaskHelpText =
        "Sciemnia lub rozjasnia ekran gry w podanym czasie i czeka, az ten czas minie.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonFadeInOut>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

    // The shared elapsed time, in seconds.
    float GetElapsedTime() const { return m_elapsed; }

private:
    // "Time" as the fade and the wait use it: a value that is not a number
    // counts as 0.
    float FadeSeconds() const;

    bool m_uncover = false;
    float m_time = 0.0f;
    float m_elapsed = 0.0f;
};

// Hides ("Hide") or shows the in-game HUD at once and sets the process-wide
// HUD-hidden switch to match (item action icons hide while it is set).
// Succeeds in the update it starts; fails without an in-game screen,
// leaving the switch as it was.
class BTTaskDravonHideUI : public RTTIReflectedNode<BTTaskDravonHideUI, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonHideUI";
    static constexpr const char* kTaskHelpText = "Ukrywa lub pokazuje interfejs gry (HUD).";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonHideUI>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_hide = false;
};

// Hides ("Hide") or shows the agent's direct child entity "ChildName"
// (exact name) with all its descendants. Fails without an agent or such a
// direct child; a deeper descendant of that name is not looked for.
class BTTaskDravonHideCompoundElement
    : public RTTIReflectedNode<BTTaskDravonHideCompoundElement, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonHideCompoundElement";
    static constexpr const char* kTaskHelpText =
        "Ukrywa lub pokazuje bezposrednie dziecko (czesc) wlasnej encji postaci wraz z jego potomkami.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonHideCompoundElement>& builder);

    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_childName;
    bool m_hide = false;
};

// Opens the information box ("InfoBox" of the overlay panel screen, one
// "UI/Buttons/Continue" button) with the string key "Message". With
// "WaitForCompletion" it runs while the box is the active panel: it ends
// when the player closes it, or as soon as another panel opens over it.
// Fails, opening nothing, without the overlay screen or its "InfoBox".
class BTTaskDravonOpenMessageBox
    : public RTTIReflectedNode<BTTaskDravonOpenMessageBox, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonOpenMessageBox";
    static constexpr const char* kTaskHelpText =
        "Otwiera okno informacyjne z tekstem i opcjonalnie czeka, az gracz je zamknie.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonOpenMessageBox>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_message;
    bool m_waitForCompletion = true;
};

// Floats the localised string key "Message" over the agent for "Duration"
// seconds of gameplay (both read through their bindings): a
// "StandaloneMessage" of the in-game screen's recipe, which follows the
// agent and goes once its time is up. Succeeds at once; fails without an
// agent, an in-game screen or the message recipe.
class BTTaskDravonEntityDisplayMessage
    : public RTTIReflectedNode<BTTaskDravonEntityDisplayMessage, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityDisplayMessage";
    static constexpr const char* kTaskHelpText =
        "PRZESTARZALE: wyswietla nad postacia komunikat z tabeli tekstow na podany czas.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityDisplayMessage>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_message;
    float m_duration = 3.0f;
};

// Starts the cinematic sequence "SequenceName" on the gameplay clock and,
// with "WaitForCompletion", runs while it plays. Fails when the day flow
// does not allow a sequence now (outside a run too), and when the sequence
// system starts nothing (an empty or unknown name, a sequence disabled in
// the editor or already playing: the system logs why). The started
// sequence is kept weakly: one the sequence system deleted meanwhile (a new
// scene) ends the wait with failure.
class BTTaskDravonStartSeque_nceAction
    : public RTTIReflectedNode<BTTaskDravonStartSeque_nceAction, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonStartSeque_nceAction";
    static constexpr const char* kTaskHelpText =
        "Uruchamia sekwencje filmowa i opcjonalnie czeka na jej koniec.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonStartSeque_nceAction>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

    // The shared started sequence; null before a start, after a refused
    // one, or once the sequence is gone.
    Sequence* GetStartedSequence() const;

private:
    bool m_waitForCompletion = true;
    NameString m_sequenceName;
    SafePointer<Sequence> m_sequence;
};
