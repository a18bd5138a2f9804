#pragma once
#include "game/bt/DravonTaskBlock.h"

// What a visitor's or trader's tree does about its dealings with the
// player. The trading and request components open and close trades and
// requests and keep their state in the agent's blackboard:
// "LastNPCRequestState" (running and ended bytes; the game entity's update
// clears both once ended is set, so "running" stays set until the update
// after the close), "WasNPCRequest" (set when one opens, cleared when the
// AI starts) and "LastNPCRequestResult" (the result code of the last one).
// The tasks here read that state, switch the offers on and off by tag, and
// pass the visit's begin and a character's joining on.

// The result codes of a trade or request, as "CheckSuccess" names them.
enum class DravonNPCRequestResult : u32
{
    Failure = 0,
    Success = 1,
    Wait = 2,
    CantMakeIt = 3,
    ImportantSuccess = 4,
    Postpone = 5,
};

// Switches the agent's trade offer ("Trade") or request offer off (tag
// "TradeDisabled", respectively "NPCRequestDisabled", added once) or on
// again ("Enable": the tag removed). Succeeds.
class BTTaskDravonEntityEnableNPCRequest
    : public RTTIReflectedNode<BTTaskDravonEntityEnableNPCRequest, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityEnableNPCRequest";
    static constexpr const char* kTaskHelpText = "Wlacza lub wylacza handel albo prosbe postaci.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityEnableNPCRequest>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_enable = true;
    bool m_trade = true;
};

// Lets its branch start while a trade or request of the agent runs (with
// "InvertCondition": while none does) and ends the running child once that
// stops holding: with success when "ReturnSuccessOnBreak", else failure.
class BTTaskDravonEntityIsDuringNPCRequestDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityIsDuringNPCRequestDecorator, DravonActionDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityIsDuringNPCRequestDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz w czasie handlu lub prosby postaci i konczy ja, gdy sie skoncza.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityIsDuringNPCRequestDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

private:
    // Whether the gate's condition holds for the agent now.
    bool Holds(BehaviourTreeInstance& ctx) const;

    bool m_invertCondition = false;
    bool m_returnSuccessOnBreak = true;
};

// Lets its branch start when a trade or request took place since the AI
// started ("WasNPCRequest") and its result equals "CheckSuccess". Tested
// once, when the branch is evaluated.
class BTTaskDravonEntityCheckLastNPCRequestResultDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityCheckLastNPCRequestResultDecorator,
                               DravonActionDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityCheckLastNPCRequestResultDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy ostatni handel lub prosba postaci skonczyly sie wynikiem CheckSuccess.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityCheckLastNPCRequestResultDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    u32 m_checkSuccess = static_cast<u32>(DravonNPCRequestResult::Success);
};

// Tells the visits system that the agent's visit begins. Succeeds.
class BTTaskDravonEntityBeginVisit
    : public RTTIReflectedNode<BTTaskDravonEntityBeginVisit, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityBeginVisit";
    static constexpr const char* kTaskHelpText = "Zaczyna odwiedziny postaci w schronie.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityBeginVisit>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
};

// The agent joins the shelter (its dweller controller makes it a dweller).
// Succeeds.
class BTTaskDravonEntityJoinShelter
    : public RTTIReflectedNode<BTTaskDravonEntityJoinShelter, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityJoinShelter";
    static constexpr const char* kTaskHelpText = "Postac dolacza do mieszkancow schronu.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityJoinShelter>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
};
