#pragma once
#include "core/names/NameString.h"
#include "game/bt/DravonTaskBlock.h"

// Tasks that tag the agent or its target, around a branch or once, test
// tags, and gates on what the diary recorded recently.
//
// Tags are entity state (DravonGameEntity's tag list), shared by every tree,
// component and script that looks at the entity: a tag one tree puts on
// stays until something takes it off. The decorators that tag around their
// child therefore pair every successful Start with exactly one Finish, also
// when the agent's tree instance is released while the child runs.

// What a tag operation parameter ("OnEnter", "Task" ...) does to an entity.
// Stored as an unsigned enumeration; any other stored value does nothing.
enum class DravonTagOperation : u32
{
    Add = 0,
    Remove = 1,
    DoNothing = 2,
};

struct BTTaskDravonEntityAddTagDecoratorData
{
    // The tag read when the child started: the one its Finish applies. A
    // bound "Tag" reads its stored value once the variable scope above is no
    // longer in force (the release of the instance), and the tag put on at
    // the start must still be the one taken off.
    NameString tag;
};

// Tags the agent around its child: "OnEnter" applies "Tag" when the child
// starts, "OnComplete" when the child ends (also when a selector above
// interrupted it) and "OnInterrupt" when the agent's tree instance is
// released while the child runs. Defaults: add, then remove.
class BTTaskDravonEntityAddTagDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityAddTagDecorator,
                               DravonDecoratorTask<BTTaskDravonEntityAddTagDecoratorData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityAddTagDecorator";
    static constexpr const char* kTaskHelpText =
        "Dodaje (lub usuwa) tag postaci na czas wykonywania galezi i cofa to po jej zakonczeniu.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityAddTagDecorator>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    void Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted) override;

    bool HasDebugValue() const override { return true; }
    const char* GetDebugValue() const override { return m_tag.c_str(); }
    const char* GetDebugLabel() const override { return "Tag"; }
    // The tag and the agent's entity name.
    void FillDebugInfo(BehaviourTreeInstance& ctx, char* label, u32 labelCapacity, char* value,
                       u32 valueCapacity) override;

private:
    NameString m_tag;
    u32 m_onEnter = static_cast<u32>(DravonTagOperation::Add);
    u32 m_onComplete = static_cast<u32>(DravonTagOperation::Remove);
    u32 m_onInterrupt = static_cast<u32>(DravonTagOperation::Remove);
};

// One tag operation ("Task" with "Tag") on the agent's attack target, or on
// the agent itself with "UseMeInsteadOfTarget"; ends within its start. Its
// gate fails (logged) while no live target is proposed, unless it acts on
// the agent.
class BTTaskDravonEntityAddTagInTarget
    : public RTTIReflectedNode<BTTaskDravonEntityAddTagInTarget, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityAddTagInTarget";
    static constexpr const char* kTaskHelpText =
        "Dodaje lub usuwa tag celu ataku (albo samej postaci) i od razu konczy sie sukcesem.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityAddTagInTarget>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

    bool HasDebugValue() const override { return true; }
    const char* GetDebugValue() const override { return m_tag.c_str(); }
    const char* GetDebugLabel() const override { return "Tag"; }
    void FillDebugInfo(BehaviourTreeInstance& ctx, char* label, u32 labelCapacity, char* value,
                       u32 valueCapacity) override;

private:
    NameString m_tag;
    u32 m_task = static_cast<u32>(DravonTagOperation::Add);
    bool m_useMeInsteadOfTarget = false;
};

struct BTTaskDravonEntityAddTagInTargetDecoratorData
{
    // The tag read when the child started (see the agent's tag decorator).
    NameString tag;
};

// Tags the agent's attack target while its child runs. The target is read
// again when the child ends: when it changed meanwhile, the new target loses
// the tag and the old one keeps it. Fails (logged) without a live target.
class BTTaskDravonEntityAddTagInTargetDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityAddTagInTargetDecorator,
                               DravonDecoratorTask<BTTaskDravonEntityAddTagInTargetDecoratorData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityAddTagInTargetDecorator";
    static constexpr const char* kTaskHelpText =
        "Dodaje tag celowi ataku na czas wykonywania galezi i usuwa go po jej zakonczeniu.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityAddTagInTargetDecorator>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    void Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted) override;

    bool HasDebugValue() const override { return true; }
    const char* GetDebugValue() const override { return m_tag.c_str(); }
    const char* GetDebugLabel() const override { return "Tag"; }
    void FillDebugInfo(BehaviourTreeInstance& ctx, char* label, u32 labelCapacity, char* value,
                       u32 valueCapacity) override;

private:
    NameString m_tag;
};

// Lets its child start when the agent (or, with "CheckTargetInsteadOfMe",
// the proposed attack target) carries "Tag"; "InvertCondition" turns the
// test round. Fails (logged) when the target is asked for and none is set.
class BTTaskDravonEntityCheckTagDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityCheckTagDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityCheckTagDecorator";
    static constexpr const char* kTaskHelpText = "Przepuszcza galaz, gdy postac (lub jej cel) ma podany tag.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityCheckTagDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_tag;
    bool m_checkTargetInsteadOfMe = false;
    bool m_invertCondition = false;
};

// Lets its child start when the diary holds an entry of the event "EventID"
// (and, when given, the sub-identifier "EventSubID") later than the start of
// the day "PrevDays" days back at 0:00 on the game day's clock (0: today's
// hours after midnight; a negative count: the whole game). An empty
// "EventID" matches nothing. "InvertCondition" turns the answer round.
class BTTaskDravonEntityCheckEventDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityCheckEventDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityCheckEventDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy w dzienniku jest zdarzenie EventID z ostatnich PrevDays dni (-1: cala gra).";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityCheckEventDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_eventID;
    NameString m_eventSubID;
    i32 m_prevDays = -1;
    bool m_invertCondition = false;
};

// Lets its child start when the diary holds an entry of the event "EventID"
// (and "EventSubID" when given) recorded since the end of the previous day:
// later than the main parameters' DayEndHour of yesterday (of day 0 on the
// first day). An empty "EventID" is a data error logged for every entry
// examined, and matches nothing. "InvertCondition" turns the answer round.
class BTTaskDravonEntityCheckLastNightsEventDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityCheckLastNightsEventDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityCheckLastNightsEventDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy w dzienniku jest zdarzenie EventID od konca poprzedniego dnia.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityCheckLastNightsEventDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_eventID;
    NameString m_eventSubID;
    bool m_invertCondition = false;
};
