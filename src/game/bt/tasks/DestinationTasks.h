#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/bt/DravonTaskBlock.h"

class VCDravonItemAction;

// Tasks that write or test the agent's destination for a following go-to:
// "GoToDestination" in the run phase, "ConditionGoToDestination" while a
// branch is only evaluated.

struct BTTaskDravonEntitySetDestinationActionData
{
    // The action the last evaluation found. Weak: an action destroyed before
    // the start reads as none.
    SafePointer<VCDravonItemAction> chosenAction;
};

// Makes an item action the destination: the first entry of the agent's
// "RememberedEnemies", in list order, remembered as "RememberedItemName"
// whose entity is a live item with an action tagged "ActionTag"; with the
// name empty, the same action of the item in "ConditionAttackTarget". The
// gate fails when there is none. Start writes the action, its owner, the
// place the agent uses it from and "OverrideActionAnimation" into
// "GoToDestination" (the condition twin without the animation) and
// succeeds; it fails, writing nothing, when the action or its owner is gone
// by then.
class BTTaskDravonEntitySetDestinationAction
    : public RTTIReflectedNode<BTTaskDravonEntitySetDestinationAction,
                               DravonActionTask<BTTaskDravonEntitySetDestinationActionData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntitySetDestinationAction";
    static constexpr const char* kTaskHelpText =
        "Ustawia jako cel akcje przedmiotu zapamietanego pod nazwa (albo biezacego celu).";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntitySetDestinationAction>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_rememberedItemName;
    NameString m_actionTag;
    NameString m_overrideActionAnimation;
};

// Makes the point 10 units in front of the agent towards the camera (its
// depth y plus 10) the destination of both phases; succeeds.
class BTTaskDravonEntitySetPositionTowardsCamera
    : public RTTIReflectedNode<BTTaskDravonEntitySetPositionTowardsCamera, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntitySetPositionTowardsCamera";
    static constexpr const char* kTaskHelpText = "Ustawia cel ruchu przed postacia, w strone kamery.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntitySetPositionTowardsCamera>& builder);

    // How far towards the camera the point lies.
    static constexpr float kTowardsCameraDepth = 10.0f;

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
};

struct BTTaskDravonDwellerIsForcedGoToDestinationPresentDecoratorData
{
    // The change counter of "ForcedDestination" when the branch started.
    i32 forcedDestinationCounter = 0;
};

// Runs its branch while the player's latest move order for the dweller
// stands. The gate passes when the order's change counter differs from the
// one the branch last started with (so never before the first order);
// Start takes the order over into both destinations (its action, the
// action's owner, its transform) and remembers its counter; once a newer
// order arrives the running branch is ended with failure, and the next
// evaluation starts it afresh. The order variable holding another type
// fails the gate and ends the branch.
class BTTaskDravonDwellerIsForcedGoToDestinationPresentDecorator
    : public RTTIReflectedNode<
          BTTaskDravonDwellerIsForcedGoToDestinationPresentDecorator,
          DravonActionDecoratorTask<BTTaskDravonDwellerIsForcedGoToDestinationPresentDecoratorData>>
{
public:
    static constexpr const char* kRTTIClassName =
        "BTTaskDravonDwellerIsForcedGoToDestinationPresentDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, dopoki stoi ostatni rozkaz ruchu gracza; przekazuje jego cel.";
    static void
    RegisterRTTI(RTTIClassBuilder<BTTaskDravonDwellerIsForcedGoToDestinationPresentDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;
    void OnInstanceDataInitialised(BehaviourTreeInstance& ctx, u32 base) override;
};

// Lets its branch start only when the proposed destination
// ("ConditionGoToDestination", half a unit up) lies in no floor area, or
// in one (over its whole depth) holding no item that carries a tag of
// "ExcludeRoomsWithEntityTags".
class BTTaskDravonCheckPositionDecorator
    : public RTTIReflectedNode<BTTaskDravonCheckPositionDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonCheckPositionDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy cel ruchu nie lezy w pokoju z obiektem o podanych tagach.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonCheckPositionDecorator>& builder);

    // How far the destination point is raised before its room is looked up,
    // and the depth either way the room's box is searched over.
    static constexpr float kPointLift = 0.5f;
    static constexpr float kRoomDepth = 1000.0f;

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    DynarraySafe<NameString> m_excludeRoomsWithEntityTags;
};

// Retired: its gate never lets the branch run. It still makes
// "ConditionGoToDestination" when that is absent, as trees that hold it
// expect.
class BTTaskDravonCheckGoToDestinationDecorator
    : public RTTIReflectedNode<BTTaskDravonCheckGoToDestinationDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonCheckGoToDestinationDecorator";
    static constexpr const char* kTaskHelpText = "Wycofany: nigdy nie przepuszcza galezi.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonCheckGoToDestinationDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    DynarraySafe<NameString> m_tags;
};
