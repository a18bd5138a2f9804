#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/bt/DravonTaskBlock.h"

class DravonGameEntity;

// What characters hold and own, seen from their trees: taking an item in
// hand (for good, or while a branch runs), waiting for the item in hand to
// cool down, gating a branch on the pieces of items in the agent's or the
// shelter's inventory, making the target consume an item, and listening to
// a guitar player.
//
// While the main configuration's "EnableToggleWeaponButton" is on, the
// player switches a dweller's weapon himself: both carry tasks then leave a
// dweller's hands alone and succeed (or run their child) without effect.

// Takes "ItemName" in hand and leaves it there; an empty name puts away
// what the agent holds. The gate refuses a named item that has no
// definition or that the agent has not equipped; the run fails on a name
// without a definition (logged by the item configuration).
class BTTaskDravonEntityCarryItem
    : public RTTIReflectedNode<BTTaskDravonEntityCarryItem, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityCarryItem";
    static constexpr const char* kTaskHelpText =
        "Bierze przedmiot do reki i zostawia go tam; pusta nazwa odklada to, co postac trzyma.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityCarryItem>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_itemName;
};

struct BTTaskDravonEntityCarryItemDecoratorData
{
    // This run put the item in hand at Start: only then does Finish put it
    // away again.
    bool Carried = false;
    // The carry slot of the item taken, the one the put-away empties.
    u32 CarriedSlot = 0;
};

// Holds "ItemName" in hand while its child runs. With "CarryOnEnter" off it
// never takes or puts away anything. A name without a definition, or an
// item the agent has not equipped, fails the branch with
// "FailureWhenNoItem" and runs the child empty-handed without it; with
// "UnCarryOnExit" the item it took itself is put away when the child ends.
class BTTaskDravonEntityCarryItemDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityCarryItemDecorator,
                               DravonDecoratorTask<BTTaskDravonEntityCarryItemDecoratorData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityCarryItemDecorator";
    static constexpr const char* kTaskHelpText =
        "Trzyma przedmiot w rece, dopoki dziecko dziala, i odklada go, gdy dziecko konczy.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityCarryItemDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    void Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted) override;

private:
    NameString m_itemName;
    bool m_failureWhenNoItem = true;
    // The carry slot the request names: 0 none, 1 gun, 2 melee, 3 torso,
    // 4 head, 5 bag.
    u32 m_slot = 1;
    bool m_carryOnEnter = true;
    bool m_unCarryOnExit = true;
};

// Runs while the item in hand cools down ("CarriedItem" busy until a later
// time of the gameplay clock), then succeeds. A character that never held
// anything has a "CarriedItem" created at time zero and succeeds at once.
class BTTaskDravonEntityWaitForCarriedItemCooldown
    : public RTTIReflectedNode<BTTaskDravonEntityWaitForCarriedItemCooldown, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityWaitForCarriedItemCooldown";
    static constexpr const char* kTaskHelpText = "Czeka, az trzymany przedmiot ostygnie po uzyciu.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityWaitForCarriedItemCooldown>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;
};

// Passes its branch while the agent's own inventory (the shelter's with
// "CheckShelterItems") holds between "MinimalCount" and "MaximalCount"
// pieces of "InventoryItemName", both bounds inclusive and a negative bound
// meaning none. A missing item counts as no pieces only for a positive
// lower bound: it fails then and passes otherwise. A character that keeps
// no inventory holds nothing.
class BTTaskDravonEntityCheckInventoryDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityCheckInventoryDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityCheckInventoryDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy w ekwipunku postaci lub schronu jest od MinimalCount do MaximalCount sztuk "
        "przedmiotu.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityCheckInventoryDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_inventoryItemName;
    i32 m_minimalCount = -1;
    i32 m_maximalCount = -1;
    bool m_checkShelterItems = false;
};

// The same bounds over a list of items: passes as soon as one name, tested
// in list order, satisfies them (a name without a stack does when
// "MinimalCount" is at most 0); an empty list fails.
class BTTaskDravonEntityCheckMultipleInventoryDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityCheckMultipleInventoryDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityCheckMultipleInventoryDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy choc jeden z przedmiotow listy ma w ekwipunku od MinimalCount do "
        "MaximalCount sztuk.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityCheckMultipleInventoryDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    DynarraySafe<NameString> m_inventoryItemNames;
    i32 m_minimalCount = -1;
    i32 m_maximalCount = -1;
    bool m_checkShelterItems = false;
};

// The "AttackTarget" takes "ItemName" in as consumed (its influences, its
// markers), once: an item the target has already consumed has no effect.
// Always succeeds; without a target, a definition or an item entity as
// target nothing happens.
class BTTaskDravonEntityMakeTargetConsumeItem
    : public RTTIReflectedNode<BTTaskDravonEntityMakeTargetConsumeItem, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityMakeTargetConsumeItem";
    static constexpr const char* kTaskHelpText =
        "Cel ataku spozywa podany przedmiot (jego wplywy dzialaja na cel).";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityMakeTargetConsumeItem>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_itemName;
};

struct BTTaskDravonEntityCanListenToGuitarPlayDecoratorData
{
    // The player this agent listens to, taken at Start. Each agent keeps
    // its own: agents sharing the tree may listen to different players.
    SafePointer<DravonGameEntity> ListenedPlayer;
};

// Runs its branch while the target plays the guitar well enough to listen
// to: the target's guitar player answers anew at every question (a good
// play is a fresh draw each time), so the child can be ended at any update
// while the target still plays. The gate asks "ConditionAttackTarget", the
// run the "AttackTarget" taken at Start.
class BTTaskDravonEntityCanListenToGuitarPlayDecorator
    : public RTTIReflectedNode<
          BTTaskDravonEntityCanListenToGuitarPlayDecorator,
          DravonActionDecoratorTask<BTTaskDravonEntityCanListenToGuitarPlayDecoratorData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityCanListenToGuitarPlayDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, dopoki cel gra na gitarze na tyle dobrze, ze mozna go sluchac.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityCanListenToGuitarPlayDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;
};
