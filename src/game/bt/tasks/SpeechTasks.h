#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/time/Time.h"
#include "game/bt/DravonTaskBlock.h"
#include "platform/Types.h"

class DravonGameEntity;

// Lines in speech bubbles and the waits on them. The agent's speech
// component chooses the text, shows the bubble and times it; these tasks
// only ask for a line (DRAVON_EVENT_SPEAK) and read the speech state back
// (while a bubble shows, the time since the last speech or dialogue,
// whether another character's blocking line holds the agent). An agent
// without a speech component says nothing and has nothing to wait for.
// Every time is on the gameplay clock, which stands still while gameplay
// is paused.

// The editor's preview of a text-key list parameter: the localised texts of
// every listed key (in the string manager's default language, missing ones
// left out), separated by blank lines, or "NO TEXTS FOUND" when none has a
// text. Written into `buffer` (at most size - 1 bytes, always terminated
// when size > 0); answers the length written. Carried by the "Texts"
// parameter's registration in the slot of value names.
struct DravonTextKeyListPreview
{
    u32 (*preview)(const DynarraySafe<NameString>& keys, char* buffer, u32 size);
};
u32 PreviewTextKeyList(const DynarraySafe<NameString>& keys, char* buffer, u32 size);
// The registration flag that marks a value-name slot holding a preview.
inline constexpr u32 kTaskPropertyEditorPreview = 0x4000000;

struct BTTaskDravonEntitySpeakData
{
    // When the line of the current run stops showing.
    Time speechEnd;
    // Runs of this node for the agent since its instance was set up; the
    // sequence position of the next run.
    i32 sequenceIndex = 0;
};

// Asks the agent to say one of "Texts" (bound: the variable's
// comma-separated keys), led by the key that the global script function
// "LuaTextFunctionName" returns for the agent when it is set. Only a
// function that game or mod scripts defined may be named: the rule of
// data-named calls (ScriptCallAllowList.h) refuses library, loader and
// engine functions with a warning. A function that cannot be called, or
// returns neither a string nor a number, adds an empty key (which the
// speech component skips); the script stack is left as it was found.
//
// The addressee is the agent's "AttackTarget" with
// "TakeTargetAsSpeechTarget"; else the entity of the first
// "RememberedEnemies" entry named "RememberedTargetName" (letter case
// ignored) when that name is set; else, for an enemy, the scene's first
// dweller; else nobody.
//
// Results: in sequence mode ("EnableSequencedSpeak", one text per run in
// list order) a run in which nothing was said fails (1) unless
// "SequencedSpeakWithLoop" is set, as the sequence is exhausted then; every
// other run succeeds. With "WaitForCompletion" the task runs while the line
// shows: the time the speech component answered (a refused line answers
// 1 s). A line with "Delay" is queued by the speech component and the task
// does not wait for it (BTTaskDravonEntityWaitForSpeak does).
//
// With "CanSkip" the player may cut the line of the dweller that has the
// focus and carries kSkippableDwellerTag: a left or right click, or the
// gamepad's accept button (which is then consumed), once kSkipDelaySeconds
// have passed since the latest start of this node by any agent (the moment
// is kept in the task object, shared by all agents of the tree). An
// earlier press is lost.
class BTTaskDravonEntitySpeak
    : public RTTIReflectedNode<BTTaskDravonEntitySpeak, DravonActionTask<BTTaskDravonEntitySpeakData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntitySpeak";
    static constexpr const char* kTaskHelpText =
        "Postac mowi jedna z linii (dymek); opcjonalnie czeka, az linia zniknie, i pozwala ja pominac.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntitySpeak>& builder);

    static constexpr const char* kSkippableDwellerTag = "ZK_Story1_dweller";
    static constexpr double kSkipDelaySeconds = 0.75;
    // The preview the editor shows for an empty list.
    static constexpr const char* kNoTextsPreview = "NO TEXTS FOUND";

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

    // The earliest time of a skip, set by the latest Start.
    Time GetSkipAllowedAt() const { return m_skipAllowedAt; }

private:
    // The script function's key (empty when it gives none), or nothing
    // without a function name.
    void AppendScriptTextKey(DravonGameEntity* agent, DynarraySafe<NameString>& texts) const;
    DravonGameEntity* ChooseAddressee(DravonGameEntity& agent) const;
    // Whether the player asked to cut the line in this frame (the gamepad
    // press is consumed when it counts as the ask).
    bool IsSkipPressed() const;

    DynarraySafe<NameString> m_texts;
    DynarraySafe<NameString> m_animations;
    bool m_waitForCompletion = true;
    bool m_canSkip = false;
    NameString m_luaTextFunctionName;
    i32 m_priority = 0;
    bool m_localized = true;
    NameString m_speechClass;
    bool m_eventText = false;
    u32 m_eventTextsToFetch = 1;
    NameString m_rememberedTargetName;
    bool m_takeTargetAsSpeechTarget = false;
    bool m_enableSequencedSpeak = false;
    bool m_sequencedSpeakWithLoop = false;
    float m_delay = 0.0f;
    bool m_targetBlockingSpeak = false;
    float m_minVisibleTime = 0.0f;

    Time m_skipAllowedAt;
};

// Runs while the agent's speech bubble shows (a delayed line waits until it
// has been said and gone); succeeds once there is none.
class BTTaskDravonEntityWaitForSpeak
    : public RTTIReflectedNode<BTTaskDravonEntityWaitForSpeak, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityWaitForSpeak";
    static constexpr const char* kTaskHelpText = "Czeka, az zniknie dymek z linia postaci.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityWaitForSpeak>& builder);

    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;
};

// Waits until "TimeToWait" seconds have passed since the agent's last
// speech or dialogue. As a gate it fails when that time has passed already
// (there is nothing to wait for), so a branch behind it starts only to
// wait.
class BTTaskDravonEntityWaitAfterSpeech
    : public RTTIReflectedNode<BTTaskDravonEntityWaitAfterSpeech, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityWaitAfterSpeech";
    static constexpr const char* kTaskHelpText =
        "Czeka, az od ostatniej linii lub dialogu postaci minie podany czas.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityWaitAfterSpeech>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

private:
    float m_timeToWait = 0.0f;
};

// Runs while another character's blocking line holds the agent. As a gate
// it fails when nothing holds it.
class BTTaskDravonEntityWaitWhileBlockingSpeech
    : public RTTIReflectedNode<BTTaskDravonEntityWaitWhileBlockingSpeech, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityWaitWhileBlockingSpeech";
    static constexpr const char* kTaskHelpText =
        "Czeka, dopoki blokujaca linia innej postaci skierowana do tej postaci trwa.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityWaitWhileBlockingSpeech>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;
};
