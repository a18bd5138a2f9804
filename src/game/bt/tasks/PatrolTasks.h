#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/bt/DravonTaskBlock.h"

#include <cstdint>

class AIBlackboard;
class DravonEnemyEntity;
class PatrolPathNodeEntry;

// Enemy patrols: an enemy (DravonEnemyEntity) walks the nodes of one of its
// named patrol paths. The agent's blackboard keeps the state:
//
//   "CurrentPatrolPath"    text: the active path's name
//   "PreviousPatrolPath"   text: the path that was active at the last choice
//   "LastPatrolNodeIndex"  plain integer: the node chosen last (-1 none)
//   "NextPatrolNode"       entity request: the node chosen last
//
// The request's payload names the node entry by its place in the enemy's
// paths, not by address: the paths are the enemy's data and may be resolved
// anew, and an index that no longer fits is caught by a bounds test. Its
// entity is the node when the node is a game entity (flags are not); the
// execute task reads the entry's own node reference.

inline constexpr const char* kBlackboardCurrentPatrolPath = "CurrentPatrolPath";
inline constexpr const char* kBlackboardPreviousPatrolPath = "PreviousPatrolPath";
inline constexpr const char* kBlackboardLastPatrolNodeIndex = "LastPatrolNodeIndex";
inline constexpr const char* kBlackboardNextPatrolNode = "NextPatrolNode";

// The node entry that the agent's "NextPatrolNode" names, when it names one
// of `enemy`'s entries whose node is still there; null otherwise (never
// written, path or node list changed, node gone).
PatrolPathNodeEntry* FindChosenPatrolNode(AIBlackboard& blackboard, DravonEnemyEntity& enemy);

// Makes `PathName` the active path; the next node choice then starts at
// the node nearest the enemy. Succeeds.
class BTTaskDravonEntityEnemyChangePatrolPath
    : public RTTIReflectedNode<BTTaskDravonEntityEnemyChangePatrolPath, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityEnemyChangePatrolPath";
    static constexpr const char* kTaskHelpText = "Zmienia aktywna sciezke patrolu przeciwnika.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityEnemyChangePatrolPath>& builder);

    // 0 with the path set; 1 without an agent.
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

    bool HasDebugValue() const override { return true; }
    const char* GetDebugValue() const override { return m_pathName.c_str(); }
    const char* GetDebugLabel() const override { return "PathName"; }

private:
    NameString m_pathName;
};

struct BTTaskDravonEntityEnemyChoosePatrolNodeData
{
    // The index this agent's choice took last; the largest value before
    // any. Kept for the debug view; the choice reads "LastPatrolNodeIndex".
    i32 lastChosen = INT32_MAX;
};

// Chooses the next node of the active path and makes it the destination of
// a following go-to (both phases, as a pure translation to the node):
//
// - after a change of the active path (it differs from "PreviousPatrolPath")
//   the node nearest the enemy in the x-z plane, the earlier on a tie; every
//   node must then exist;
// - otherwise the node after the last one, wrapping after the last;
// - at random (one Rand() draw) with "RandomNode" or a path that forces it.
//   With "AvoidPreviousNode", more than one node and a last node known, the
//   draw is among the other n - 1 nodes: (last + 1 + r mod (n - 1)) mod n,
//   so the last node is never repeated.
//
// The gate fails without an active path with nodes; Start fails when the
// chosen node (or, for the nearest, any node) is gone.
class BTTaskDravonEntityEnemyChoosePatrolNode
    : public RTTIReflectedNode<BTTaskDravonEntityEnemyChoosePatrolNode,
                               DravonActionTask<BTTaskDravonEntityEnemyChoosePatrolNodeData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityEnemyChoosePatrolNode";
    static constexpr const char* kTaskHelpText =
        "Wybiera nastepny wezel sciezki patrolu (po kolei, losowo albo najblizszy po zmianie sciezki) "
        "i ustawia go jako cel ruchu.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityEnemyChoosePatrolNode>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_randomNode = false;
    bool m_avoidPreviousNode = false;
    DynarraySafe<NameString> m_goToTags;
};

// Passes when the chosen node ("NextPatrolNode") is there and its action is
// "ActionName". Start hands over one of the node's target items, drawn with
// Rand() among those that are live item entities: with
// "SaveItemTargetAsPosition" its first action tagged "TargetItemActionTag"
// becomes "GoToDestination" (the place the agent uses it from; an item
// without such an action is logged and the old place kept), with
// "SaveItemTargetAsTarget" the item becomes "AttackTarget". Start succeeds,
// and fails when the node has gone since the gate passed.
class BTTaskDravonEntityEnemyExecutePatrolNode
    : public RTTIReflectedNode<BTTaskDravonEntityEnemyExecutePatrolNode, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityEnemyExecutePatrolNode";
    static constexpr const char* kTaskHelpText =
        "Warunek: akcja wybranego wezla patrolu to ActionName; przekazuje jeden z przedmiotow wezla "
        "jako cel ruchu lub ataku.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityEnemyExecutePatrolNode>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

    bool HasDebugValue() const override { return true; }
    const char* GetDebugValue() const override { return m_actionName.c_str(); }
    const char* GetDebugLabel() const override { return "ActionName"; }

private:
    // The chosen node's entry when it is there and its action is ours.
    PatrolPathNodeEntry* FindMatchingNode(BehaviourTreeInstance& ctx) const;

    NameString m_actionName;
    bool m_saveItemTargetAsPosition = false;
    bool m_saveItemTargetAsTarget = false;
    NameString m_targetItemActionTag;
};
