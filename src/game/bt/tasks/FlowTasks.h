#pragma once
#include "core/names/NameString.h"
#include "game/bt/DravonTaskBlock.h"
#include "game/bt/DravonTaskRelation.h"

// Tasks with which story and scenario trees steer the run itself rather
// than a character: ending the run, the day or the scavenging night,
// sending the player to another location, holding automatic scene changes
// back, pausing the game clock, the field of vision, blending the scene's
// look, quest entries in the diary, and gates on the day, the location's
// tags, the morning's intro and winter.
//
// None keeps per-agent data and each ends within the update in which it
// starts. They reach the game through the game delegate, the day-flow
// controller of the running in-game state (absent outside the game), the
// running scene, the campaign's clock and the diary. Main thread only.

// Ends the run with "Mode" as the result kind (0 defeat, 1 the war
// survived, 2 an escape, 3 the story ending, or a custom ending of the
// running set-up); succeeds in its start.
class BTTaskEndGame : public RTTIReflectedNode<BTTaskEndGame, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskEndGame";
    static constexpr const char* kTaskHelpText = "Konczy rozgrywke z podanym rodzajem zakonczenia (Mode).";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskEndGame>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

private:
    u32 m_mode = 1;
};

// Starts blending the scene's look towards the scene-parameters template
// "FSETemplate" over "BlendTime" seconds (negative: the template's own
// time). A name that names no scene-parameters template is logged and
// fails.
class BTTaskDravonActivateFSE : public RTTIReflectedNode<BTTaskDravonActivateFSE, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonActivateFSE";
    static constexpr const char* kTaskHelpText =
        "Przechodzi plynnie do parametrow sceny z podanego szablonu (efekt pelnoekranowy).";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonActivateFSE>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_fseTemplate;
    float m_blendTime = 0.0f;
};

// Sends the player to the scene "LevelName".
//
// While scavenging the switch is requested at once (a non-empty
// "DwellerName" is logged as a likely data mistake: the scavenger is
// already out). In the shelter the day ends on the spot (the clock to its
// end, the away dwellers back, the skipped hours delivered to the scene's
// entities) and the night set-up begins with "LevelName" and "DwellerName"
// as its choice, so that it opens no panel. Fails, changing nothing,
// outside the in-game state.
class BTTaskDravonChangeScene : public RTTIReflectedNode<BTTaskDravonChangeScene, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonChangeScene";
    static constexpr const char* kTaskHelpText =
        "Zmienia scene na LevelName; w schronie konczy dzien i wysyla DwellerName na wyprawe.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonChangeScene>& builder);

    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_levelName;
    NameString m_dwellerName;
};

// Holds the current flow state's automatic scene changes back ("Block"
// true) or lets them go again. Nothing outside the in-game state.
class BTTaskDravonBlockSceneTransition
    : public RTTIReflectedNode<BTTaskDravonBlockSceneTransition, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonBlockSceneTransition";
    static constexpr const char* kTaskHelpText =
        "Blokuje (lub odblokowuje) automatyczne przejscia miedzy scenami.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonBlockSceneTransition>& builder);

    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_block = false;
};

// The player leaves: the scavenging night ends at a location, the day ends
// in the shelter.
class BTTaskDravonEndScavenge : public RTTIReflectedNode<BTTaskDravonEndScavenge, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEndScavenge";
    static constexpr const char* kTaskHelpText = "Konczy wyprawe (na lokacji) albo dzien (w schronie).";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEndScavenge>&) {}

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
};

// Asks the current flow state to end the day (in the day: on to the next
// visit or to the evening).
class BTTaskDravonSkipTime : public RTTIReflectedNode<BTTaskDravonSkipTime, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonSkipTime";
    static constexpr const char* kTaskHelpText = "Przewija czas: prosi biezacy etap dnia o zakonczenie dnia.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonSkipTime>&) {}

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
};

// Sets the game clock's pause flag to "Pause" (logged) from its gate: the
// flag changes whenever the branch is evaluated while the task is idle,
// whether or not a selector then starts it; started, it succeeds at once.
class BTTaskDravonPauseGameClock
    : public RTTIReflectedNode<BTTaskDravonPauseGameClock, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonPauseGameClock";
    static constexpr const char* kTaskHelpText =
        "Zatrzymuje (lub wznawia) zegar gry juz przy sprawdzaniu galezi.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonPauseGameClock>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_pause = false;
};

// A quest entry in the diary for the scene's first dweller ("EventTitle",
// "EventText", shown in the day log with "VisibleInDayLog"), and the quest
// event for the story's listeners.
class BTTaskDravonLogQuestEvent : public RTTIReflectedNode<BTTaskDravonLogQuestEvent, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonLogQuestEvent";
    static constexpr const char* kTaskHelpText = "Zapisuje zdarzenie zadania w dzienniku.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonLogQuestEvent>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_eventTitle;
    NameString m_eventText;
    bool m_visibleInDayLog = false;
};

// Switches the field-of-vision effect on or off ("Enable").
class BTTaskDravonEnableFieldOfVision
    : public RTTIReflectedNode<BTTaskDravonEnableFieldOfVision, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEnableFieldOfVision";
    static constexpr const char* kTaskHelpText = "Wlacza lub wylacza efekt pola widzenia.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEnableFieldOfVision>& builder);

    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_enable = false;
};

// Lets its child start when the campaign's current day stands in
// "Relation" to "Value" (bound, read as an integer). Both sides compare as
// unsigned 32-bit numbers, so a "Value" of -1 is above every day. A
// relation outside the enumeration, or no running scene, fails.
class BTTaskDravonCheckGameDayDecorator
    : public RTTIReflectedNode<BTTaskDravonCheckGameDayDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonCheckGameDayDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy biezacy dzien gry spelnia relacje z Value.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonCheckGameDayDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    u32 m_value = 0;
    u32 m_relation = static_cast<u32>(DravonTaskRelation::Less);
};

// Lets its child start when the running scene's location lists "Tag"
// (bound) among its "LocationTags"; fails without a location.
class BTTaskDravonCheckLocationTagDecorator
    : public RTTIReflectedNode<BTTaskDravonCheckLocationTagDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonCheckLocationTagDecorator";
    static constexpr const char* kTaskHelpText = "Przepuszcza galaz, gdy lokacja ma podany tag.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonCheckLocationTagDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_tag;
};

// Lets its child start during the morning's intro (the camera's flight at
// the start of a day), or outside it with "InvertCondition". Tested only
// when the branch starts; fails outside the in-game state either way.
class BTTaskDravonIsDuringIntroDecorator
    : public RTTIReflectedNode<BTTaskDravonIsDuringIntroDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonIsDuringIntroDecorator";
    static constexpr const char* kTaskHelpText = "Przepuszcza galaz w trakcie intra poczatku dnia.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonIsDuringIntroDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_invertCondition = false;
};

// Lets its child start while the scene's winter effects are on (or forced
// by the debug switch), or while they are off with "InvertCondition";
// fails without a running scene.
class BTTaskDravonIsWinterDecorator
    : public RTTIReflectedNode<BTTaskDravonIsWinterDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonIsWinterDecorator";
    static constexpr const char* kTaskHelpText = "Przepuszcza galaz, gdy trwaja efekty zimy.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonIsWinterDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_invertCondition = false;
};
