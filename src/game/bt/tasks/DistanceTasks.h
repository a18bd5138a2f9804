#pragma once
#include "core/names/NameString.h"
#include "game/bt/DravonTaskBlock.h"

// How far the branch's target is: from the agent, or from the entities the
// agent remembers under "RememberedInsteadOfMeName" (at their current
// positions, not the remembered ones). Distances lie in the plane of the
// building: only x (along it) and z (the height) count, the depth y not.
//
// The two gates test the proposed target "ConditionAttackTarget"; the save
// action, which runs once its branch started, measures to "AttackTarget".
// A remembered entity that is gone is passed over: it has no position.

// "SavedDistance": the float the save action writes and the change gate
// reads (0.0 until first saved).
inline constexpr const char* kBlackboardSavedDistance = "SavedDistance";

// Lets its child run while the distance stands in "Relation" to "Distance"
// (compared as squares, a boundary value counting for the relations that
// include equality). With names, any one remembered entity standing in the
// relation passes. "PositionInsteadOfTarget" measures from the agent to the
// proposed destination instead, and needs no target. Without a live
// proposed target the gate fails, logged.
class BTTaskDravonEntityCheckDistanceToTargetDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityCheckDistanceToTargetDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityCheckDistanceToTargetDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy odleglosc do celu (w plaszczyznie x-z) spelnia relacje z Distance.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityCheckDistanceToTargetDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    u32 m_relation = 0;
    float m_distance = 10.0f;
    NameString m_rememberedInsteadOfMeName;
    bool m_positionInsteadOfTarget = false;
};

// Lets its child run while the distance changed against "SavedDistance" as
// "Relation" asks: "Less" / "Less Equal" it shrank by more than / at least
// "Distance", "Greater" / "Greater Equal" it grew by more than / at least
// "Distance", "Equal" it stayed within 0.00001. With names, any one
// remembered entity passes. Without a live proposed target the gate fails,
// logged.
class BTTaskDravonEntityCheckDistanceToTargetChangeDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityCheckDistanceToTargetChangeDecorator,
                               DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityCheckDistanceToTargetChangeDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy odleglosc do celu zmienila sie wzgledem SavedDistance zgodnie z relacja.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityCheckDistanceToTargetChangeDecorator>& builder);

    // The change below which a distance counts as unchanged.
    static constexpr float kUnchangedTolerance = 0.00001f;

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    u32 m_relation = 0;
    float m_distance = 10.0f;
    NameString m_rememberedInsteadOfMeName;
};

// Stores the distance to "AttackTarget" (from the agent, or from the first
// live entity remembered under "RememberedInsteadOfMeName") in
// "SavedDistance". Its gate fails, logged, without a live proposed target,
// and, with a name, while no live entity is remembered under it; the start
// fails, storing nothing, without a live target or remembered entity.
class BTTaskDravonEntitySaveDistanceToTarget
    : public RTTIReflectedNode<BTTaskDravonEntitySaveDistanceToTarget, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntitySaveDistanceToTarget";
    static constexpr const char* kTaskHelpText =
        "Zapisuje odleglosc do celu ataku (w plaszczyznie x-z) w zmiennej SavedDistance.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntitySaveDistanceToTarget>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_rememberedInsteadOfMeName;
};
