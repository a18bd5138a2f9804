#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/bt/DravonTaskBlock.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/bt/DravonTaskVariables.h"
#include "reflection/SimpleGUID.h"

class BehaviourTreeEntity;
class DravonGameEntity;
class DravonItemEntity;

// Per-agent record of the find-item task (and of the smart-item task that
// derives from it). Entity references are weak: an item destroyed between
// the evaluation that chose it and the start that hands it on reads as
// none, and the start then fails instead of handing on a dead entity.
struct BTTaskDravonFindItemData
{
    // The candidate the last successful evaluation chose.
    SafePointer<DravonGameEntity> item;
    // Its GUID; the smart-item task finds its item again by it.
    SimpleGUID itemGUID;
    // The entity the agent's "RunningItem" entry named when a smart-item run
    // started; the null GUID when none.
    SimpleGUID previousRunningItemGUID;
    // The item whose tree the smart-item task last started for the agent.
    SafePointer<DravonGameEntity> lastRunItem;
    // The tree entity a smart-item run created, while it runs.
    SafePointer<BehaviourTreeEntity> treeEntity;
    // The first 16 candidates of the last successful evaluation, in list
    // order (found.entries[i].entity mirrors foundRefs[i]).
    DravonFoundItems found;
    SafePointer<DravonGameEntity> foundRefs[DravonFoundItems::kCapacity];
};

// Finds an item of the scene for the agent and hands it on: as the go-to
// destination (the item, its action tagged "ActionTag" and the place the
// agent uses it from), as the list of items found and, with "SaveAsTarget",
// as the agent's target. The usual first step of a branch that walks to an
// item and uses it.
//
// Evaluation (Condition) searches and chooses; it writes the condition set
// ("ConditionGoToDestination", keeping its override animation, and
// "ConditionFoundItems") and fails (1), writing nothing, when no candidate
// is left. Start never searches again: it hands the choice on to both sets
// (the run-time destination drops its override animation) and ends at
// once with 0, or with 1 when no item was chosen or the chosen one is gone.
//
// The search (CollectCandidates): with "Range" 0 or more the item-group
// entities whose world box touches the box of half-size "Range" around the
// agent on all three axes (0: the box touches the agent's position), in the
// grid's order; with a negative "Range" the scene's item list in its order.
// Each entity passes the candidate test (IsCandidateAccepted) and then,
// with "MinRange" 0 or more, must lie at least that far away (3D; equal
// passes). Keys: the squared 3D distance, or with "GetClosestByPath" (and
// not "GetClosest") the walking distance; with either switch the list is
// sorted by key, ties keeping gathering order, so the first entry is the
// choice; without both the list keeps gathering order and the choice is
// drawn from the shared multiply-with-carry generator over every
// candidate, not only the 16 kept.
//
// Main thread only.
class BTTaskDravonFindItem
    : public RTTIReflectedNode<BTTaskDravonFindItem, DravonActionTask<BTTaskDravonFindItemData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonFindItem";
    static constexpr const char* kTaskHelpText =
        "Szuka przedmiotu w scenie (filtry tagow, rezerwacji, drogi) i ustawia go jako cel ruchu.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonFindItem>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    void OnInstanceDataInitialised(BehaviourTreeInstance& ctx, u32 base) override;
    void OnInstanceDataReleased(BehaviourTreeInstance& ctx, u32 base) override;

    // The target line: "*Target*" and the name of the agent's
    // "AttackTarget", "NULL" without one.
    bool HasDebugValue() const override { return true; }
    const char* GetDebugValue() const override { return "Target"; }
    const char* GetDebugLabel() const override { return "*Target*"; }
    void FillDebugInfo(BehaviourTreeInstance& ctx, char* label, u32 labelCapacity, char* value,
                       u32 valueCapacity) override;

protected:
    // What one search reads once: the parameters (bound or stored) and the
    // agent's answers that every candidate test shares.
    struct SearchContext;

    // The search: appends to `out` (cleared first) every accepted entity
    // with its key, in the order the parameters ask for. A sorted search
    // with `keepNearest` above 0 keeps only that many first entries (the
    // rest could never be chosen or kept); an unsorted one keeps them all.
    // The entities are plain addresses valid until the scene next changes;
    // a caller that keeps one past that keeps a weak reference.
    void CollectCandidates(BehaviourTreeInstance& ctx, DravonGameEntity& agent, Dynarray<DravonFoundItem>& out,
                           i32 keepNearest = -1) const;
    // The candidate test in its fixed order (the agent itself, the kid's
    // protector, the tagged action and its state, the item tag, the item's
    // reservations, its running actions, the excluded tags, the names, the
    // walking path and its length, the shared group); `pathLength` gets the
    // walking distance (0 without the path test or for an empty path).
    // `asItem` is the candidate as an item entity, null when it is none.
    virtual bool IsCandidateAccepted(SearchContext& search, DravonGameEntity& candidate,
                                     const DravonItemEntity* asItem, float& pathLength) const;
    // The destination the choice makes: the action tagged "ActionTag" (none
    // when the tag is empty or the item lacks it), the place the agent uses
    // it from (else the item's position) and the item. Written into the
    // phase's variable; the run-time one drops its override animation.
    // False when the variable holds another type (the accessor logged it).
    bool WriteDestination(BehaviourTreeInstance& ctx, DravonGameEntity& agent, DravonGameEntity& item,
                          DravonTaskPhase phase) const;
    // The record's found items into the phase's variable; entries whose
    // entity is gone since the search are left out.
    static void WriteFoundItems(AIBlackboard& blackboard, BTTaskDravonFindItemData& data,
                                DravonTaskPhase phase);

    float m_range = -1.0f;
    float m_minRange = -1.0f;
    bool m_getClosest = true;
    NameString m_actionTag;
    bool m_notRunningAction = false;
    bool m_notReservedAction = false;
    NameString m_itemTag;
    DynarraySafe<NameString> m_excludeItemTags;
    bool m_notRunningItem = false;
    bool m_notReservedItem = false;
    bool m_checkPath = false;
    u32 m_ignoreMask = 0;
    float m_maskCostMultiplier = -1.0f;
    DynarraySafe<NameString> m_ignoreWalkingNodeEntityTags;
    bool m_saveAsTarget = false;
    bool m_ignoreMyself = false;
    float m_maxPathDistance = -1.0f;
    bool m_getClosestByPath = false;
    DynarraySafe<NameString> m_itemNames;
    bool m_sameGroupAsMine = false;
    bool m_ignoreMyProtector = false;
};
