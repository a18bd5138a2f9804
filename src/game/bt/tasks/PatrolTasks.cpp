/*
 * Runs an enemy's patrol as separate behaviour tree steps that pass their results through the
 * agent's blackboard. One task sets the name of the current path, a second picks a node on it and
 * writes the choice to "NextPatrolNode" along with a movement destination, and a third acts on
 * that choice when the node's action name matches its own. The choice is stored as indices, which
 * FindChosenPatrolNode turns back into a path entry, so the choosing task has to succeed before
 * the third can match. A change of path is noticed by comparing the current path name with the
 * previous one, and it restarts the walk from the nearest node.
 */
#include "game/bt/tasks/PatrolTasks.h"

#include "core/log/GameConsole.h"
#include "core/math/Matrix.h"
#include "core/random/Rand.h"
#include "game/bt/DravonTaskBoundReads.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/entities/DravonEnemyEntity.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "scene/EntityManager.h"

static const DravonTaskRegistration<BTTaskDravonEntityEnemyChangePatrolPath> s_changePatrolPathRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityEnemyChoosePatrolNode> s_choosePatrolNodeRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityEnemyExecutePatrolNode> s_executePatrolNodeRegistration;

namespace PatrolTaskSteps
{
// Properties registered with this flag are read through the ReadBound helpers in this file, while
// those registered with 0 are read straight from their members.
constexpr u32 kPatrolInput = kBehaviourPropertyListenable;

// The agent's active path: the enemy's path named by "CurrentPatrolPath";
// null without an enemy agent or such a path.
EnemyPatrolPath* ActivePath(DravonEnemyEntity& enemy)
{
    // The path is looked up by name on every call, so a new "CurrentPatrolPath" takes effect at
    // the next lookup.
    const DravonBlackboardText* current =
        GetTextVariable(enemy.GetAIBlackboard(), kBlackboardCurrentPatrolPath);
    return current != nullptr ? enemy.FindPatrolPath(current->GetName()) : nullptr;
}

// "LastPatrolNodeIndex": -1 when absent or never given a value; a variable
// of another kind is logged and reads -1 too.
i32 ReadLastIndex(AIBlackboard& blackboard)
{
    AIBlackboardVariable* variable = blackboard.FindVariable(kBlackboardLastPatrolNodeIndex);
    if (variable == nullptr || variable->type == kAIBlackboardUntyped)
        return -1;
    if (variable->type != kAIBlackboardInt)
    {
        AIBlackboard::ReportTypeInconsistency(kBlackboardLastPatrolNodeIndex);
        return -1;
    }
    return variable->value.intValue;
}


// The node nearest `position` in the x-z plane (the earlier on a tie); -1
// when a node of the path is gone.
i32 NearestNode(const EnemyPatrolPath& path, const Vector& position)
{
    // -1 also marks that no candidate has been measured yet, so the initial best of 0 is never
    // compared. Squared distances 9, 4, 4 give index 1: the strict comparison keeps the earlier of
    // two equal nodes.
    i32 nearest = -1;
    float best = 0.0f;
    for (i32 i = 0; i < path.m_patrolPathNodeNames.Size(); ++i)
    {
        const Entity* node = path.m_patrolPathNodeNames[i].m_node.Get();
        if (node == nullptr)
            return -1;
        const float distance = SquaredDistanceXZ(node->GetGlobalPosition(), position);
        if (nearest < 0 || distance < best)
        {
            nearest = i;
            best = distance;
        }
    }
    return nearest;
}

// `path`'s place among `enemy`'s paths.
i32 PathIndex(const DravonEnemyEntity& enemy, const EnemyPatrolPath& path)
{
    // Paths are matched by address, not by name, so `path` must be an element of this enemy's own
    // array; a copy would give -1.
    for (i32 i = 0; i < enemy.m_patrolPaths.Size(); ++i)
    {
        if (&enemy.m_patrolPaths[i] == &path)
            return i;
    }
    return -1;
}

// The payload of "NextPatrolNode": the path's index among the enemy's paths
// and the node's index plus one (0: no node chosen, as a new request reads).
void WriteChosenNode(DravonEntityRequest& request, i32 pathIndex, i32 nodeIndex, Entity* node)
{
    // The general request fields are reused here: `run` holds the path index and `orderCounter`
    // the node index plus one. FindChosenPatrolNode reverses this encoding, so the two must change
    // together.
    request.entity = SafePointer<DravonGameEntity>(DravonGameEntity::From(node));
    request.run = pathIndex;
    request.orderCounter = nodeIndex + 1;
}

void WriteNodeDestination(AIBlackboard& blackboard, const Vector& position)
{
    PointGoToDestinationAt(blackboard, kBlackboardGoToDestination, position, true);
    PointGoToDestinationAt(blackboard, kBlackboardConditionGoToDestination, position, false);
}
} // namespace PatrolTaskSteps

// Checks both stored indices against the enemy's present arrays before using them. With run 1 and
// orderCounter 3 it returns node 2 of path 1; an orderCounter of 0 becomes node index -1 and gives
// null. The node comes from the path entry, not from the request's entity, and the result points
// into the enemy's array rather than to a copy.
PatrolPathNodeEntry* FindChosenPatrolNode(AIBlackboard& blackboard, DravonEnemyEntity& enemy)
{
    const DravonEntityRequest* request = GetEntityRequestVariable(blackboard, kBlackboardNextPatrolNode);
    if (request == nullptr)
        return nullptr;
    const i32 pathIndex = request->run;
    const i32 nodeIndex = request->orderCounter - 1;
    if (pathIndex < 0 || pathIndex >= enemy.m_patrolPaths.Size())
        return nullptr;
    EnemyPatrolPath& path = enemy.m_patrolPaths[pathIndex];
    if (nodeIndex < 0 || nodeIndex >= path.m_patrolPathNodeNames.Size())
        return nullptr;
    PatrolPathNodeEntry& entry = path.m_patrolPathNodeNames[nodeIndex];
    return entry.m_node.Get() != nullptr ? &entry : nullptr;
}

// ---- Change path ----

void BTTaskDravonEntityEnemyChangePatrolPath::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityEnemyChangePatrolPath>& builder)
{
    using T = BTTaskDravonEntityEnemyChangePatrolPath;
    builder.Add("PathName", &T::m_pathName, PatrolTaskSteps::kPatrolInput, "Nazwa sciezki do wlaczenia");
}

// Only the current name is written. "PreviousPatrolPath" is left alone because the choosing task
// detects the switch by the difference between the two. The name is not checked against the
// enemy's paths here; one that matches none makes the choosing task fail.
i32 BTTaskDravonEntityEnemyChangePatrolPath::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    DravonBlackboardText* current =
        blackboard != nullptr ? GetTextVariable(*blackboard, kBlackboardCurrentPatrolPath) : nullptr;
    if (current == nullptr)
        return kBehaviourFailure;
    current->SetName(ReadBoundName(*this, &ctx, "PathName", m_pathName));
    return kBehaviourSuccess;
}

// ---- Choose node ----

void BTTaskDravonEntityEnemyChoosePatrolNode::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityEnemyChoosePatrolNode>& builder)
{
    using T = BTTaskDravonEntityEnemyChoosePatrolNode;
    builder.Add("RandomNode", &T::m_randomNode, PatrolTaskSteps::kPatrolInput, "Losowy nastepny wezel");
    builder.Add("AvoidPreviousNode", &T::m_avoidPreviousNode, 0,
                "Przy losowaniu nie wybiera ostatnio wybranego wezla");
    builder.Add("GoToTags", &T::m_goToTags, 0, "Tagi dla celu (nieuzywane przez zadanie)");
}

// Tests only that the active path exists and has nodes, and changes nothing. Start can still fail,
// for instance when the picked node's entity is gone.
i32 BTTaskDravonEntityEnemyChoosePatrolNode::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonEnemyEntity* enemy = DravonEnemyEntity::From(GetTaskAgent(ctx));
    const EnemyPatrolPath* path = enemy != nullptr ? PatrolTaskSteps::ActivePath(*enemy) : nullptr;
    return path != nullptr && path->m_patrolPathNodeNames.Size() > 0 ? kBehaviourSuccess : kBehaviourFailure;
}

i32 BTTaskDravonEntityEnemyChoosePatrolNode::Start(BehaviourTreeInstance& ctx, u32 base)
{
    using namespace PatrolTaskSteps;
    DravonEnemyEntity* enemy = DravonEnemyEntity::From(GetTaskAgent(ctx));
    if (enemy == nullptr)
        return kBehaviourFailure;
    AIBlackboard& blackboard = enemy->GetAIBlackboard();
    DravonBlackboardText* current = GetTextVariable(blackboard, kBlackboardCurrentPatrolPath);
    DravonBlackboardText* previous = GetTextVariable(blackboard, kBlackboardPreviousPatrolPath);
    if (current == nullptr || previous == nullptr)
        return kBehaviourFailure;
    i32 last = ReadLastIndex(blackboard);
    // The last index belongs to the path it was chosen on, so on a switch it is dropped and the
    // choice starts without a predecessor.
    if (current->GetName() != previous->GetName())
    {
        previous->SetName(current->GetName());
        last = -1;
    }

    EnemyPatrolPath* path = enemy->FindPatrolPath(current->GetName());
    if (path == nullptr || path->m_patrolPathNodeNames.Size() == 0)
        return kBehaviourFailure;
    // At least 1 after the check above, which keeps the modulo operations below from dividing by
    // zero.
    const i32 count = path->m_patrolPathNodeNames.Size();

    i32 index = 0;
    // Either the task's property or the path's own flag is enough to make the choice random.
    if (ReadBoundBool(*this, &ctx, "RandomNode", m_randomNode) || path->m_forceRandomNode)
    {
        // With 5 nodes, last 3 and draw 7, the start is 4, the offset 7 % 4 = 3, and the index 7 %
        // 5 = 2. Offsets 0 to 3 reach nodes 4, 0, 1 and 2, but not 3. A single-node path must take
        // the plain draw, since count - 1 would be a zero divisor.
        const i32 draw = Rand();
        // Avoiding the last node draws among the n - 1 others, so one draw
        // always gives a node and never the last one again.
        if (m_avoidPreviousNode && count > 1 && last >= 0)
            index = (last % count + 1 + draw % (count - 1)) % count;
        else
            index = draw % count;
    }
    else if (last < 0)
    {
        // With no predecessor, an ordered walk joins the path at the node closest to the enemy
        // instead of at node 0.
        index = NearestNode(*path, enemy->GetGlobalPosition());
        if (index < 0)
            return kBehaviourFailure;
    }
    else
    {
        // Wraps around at the end: with 4 nodes, 1 leads to 2 and 3 leads to 0.
        index = (last + 1) % count;
    }

    // The node and the request variable are both checked before anything is written below, so a
    // failure here leaves the chosen node, the last index and the destination as they were.
    Entity* node = path->m_patrolPathNodeNames[index].m_node.Get();
    if (node == nullptr)
        return kBehaviourFailure;
    DravonEntityRequest* request = GetEntityRequestVariable(blackboard, kBlackboardNextPatrolNode);
    if (request == nullptr)
        return kBehaviourFailure;
    WriteChosenNode(*request, PathIndex(*enemy, *path), index, node);
    blackboard.SetInt(kBlackboardLastPatrolNodeIndex, index);
    if (BTTaskDravonEntityEnemyChoosePatrolNodeData* data = TaskData(ctx, base))
        data->lastChosen = index;
    WriteNodeDestination(blackboard, node->GetGlobalPosition());
    return kBehaviourSuccess;
}

// ---- Execute node ----

void BTTaskDravonEntityEnemyExecutePatrolNode::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityEnemyExecutePatrolNode>& builder)
{
    using T = BTTaskDravonEntityEnemyExecutePatrolNode;
    builder.Add("ActionName", &T::m_actionName, 0, "Akcja patrolu wykonywana przez te galaz");
    builder.Add("SaveItemTargetAsPosition", &T::m_saveItemTargetAsPosition, 0,
                "Akcja losowego przedmiotu wezla staje sie celem ruchu");
    builder.Add("SaveItemTargetAsTarget", &T::m_saveItemTargetAsTarget, 0,
                "Losowy przedmiot wezla staje sie celem ataku");
    builder.Add("TargetItemActionTag", &T::m_targetItemActionTag, 0, "Tag akcji przedmiotu dla celu ruchu");
}

// Shared by Condition and Start so that both apply the same test. Tasks with different action
// names can therefore stand side by side, and only those naming the chosen node's action pass.
PatrolPathNodeEntry*
BTTaskDravonEntityEnemyExecutePatrolNode::FindMatchingNode(BehaviourTreeInstance& ctx) const
{
    DravonEnemyEntity* enemy = DravonEnemyEntity::From(GetTaskAgent(ctx));
    PatrolPathNodeEntry* entry =
        enemy != nullptr ? FindChosenPatrolNode(enemy->GetAIBlackboard(), *enemy) : nullptr;
    return entry != nullptr && entry->m_actionName == m_actionName ? entry : nullptr;
}

i32 BTTaskDravonEntityEnemyExecutePatrolNode::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    return FindMatchingNode(ctx) != nullptr ? kBehaviourSuccess : kBehaviourFailure;
}

i32 BTTaskDravonEntityEnemyExecutePatrolNode::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    // The gate saw the node in this update; one gone since (or a start
    // without the gate) has nothing to hand over.
    const PatrolPathNodeEntry* entry = FindMatchingNode(ctx);
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (entry == nullptr || agent == nullptr)
        return kBehaviourFailure;

    EntityManager& manager = GetEntityManager();
    // Names are resolved before the draw, so those that yield no item take no share of it: three
    // names with one unresolved draw between two. A name listed twice is added twice and is twice
    // as likely.
    DynarraySafe<DravonItemEntity*> items;
    for (const NameString& name : entry->m_itemTargetsNames)
    {
        if (name.IsEmpty() || !manager.IsInitialised())
            continue;
        if (DravonItemEntity* item = DravonItemEntity::From(manager.FindEntityByName(name.c_str())))
            items.Add(item);
    }
    // A node without usable items is still a success, and the movement destination and attack
    // target keep their values. This also keeps the modulo below from dividing by zero.
    if (items.Size() == 0)
        return kBehaviourSuccess;
    DravonItemEntity* item = items[Rand() % items.Size()];

    AIBlackboard& blackboard = agent->GetAIBlackboard();
    // Both options use the one item drawn above, so the movement destination and the attack target
    // agree when both are set.
    if (m_saveItemTargetAsPosition)
    {
        if (DravonGoToDestination* destination =
                GetGoToDestinationVariable(blackboard, kBlackboardGoToDestination))
        {
            // Without a matching action the destination's action becomes null and its transform
            // keeps the earlier value, such as the node position written by the choosing task. The
            // item is still recorded and the task still succeeds.
            VCDravonItemAction* action = item->GetActionWithTag(m_targetItemActionTag);
            destination->action = SafePointer<VCDravonItemAction>(action);
            if (action != nullptr)
                destination->transform = action->GetActionPosition(agent, nullptr);
            else
                GameConsole::PrintErrorMessage(
                    kChannelGeneral,
                    "BTTaskDravonEntityEnemyExecutePatrolNode: Target item has no action with tag:%s",
                    m_targetItemActionTag.c_str());
            destination->item = SafePointer<DravonGameEntity>(item);
            // Cleared so that an animation name left from an earlier destination does not carry
            // over to this one.
            destination->overrideAnimation = NameString();
        }
    }
    if (m_saveItemTargetAsTarget)
    {
        if (DravonBlackboardEntity* target = GetEntityVariable(blackboard, kBlackboardAttackTarget))
            target->entity = SafePointer<DravonGameEntity>(item);
    }
    return kBehaviourSuccess;
}
