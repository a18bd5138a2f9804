/*
 * Turns the names in an enemy's patrol paths into scene entities, then picks the path it starts
 * on. ResolvePatrolPaths must run first, because the choice considers only paths whose graph has
 * been found. Enemies coordinate through a group bit on the graph entity itself: whoever picks a
 * graph marks it, and later enemies pass it over. The result is passed on as a path name on the
 * blackboard, which FindPatrolPath turns back into a path.
 */
#include "core/log/GameConsole.h"
#include "core/random/Rand.h"
#include "game/entities/DravonEnemyEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonTemplateTypes.h"
#include "scene/EntityManager.h"

namespace enemyentitypatrol
{
const char* const kCurrentPatrolPathVariable = "CurrentPatrolPath";

bool IsTaken(const Entity& graph)
{
    return graph.IsInGroups(DRAVON_GROUP_TAKEN);
}

void Take(Entity& graph)
{
    // Adds the bit to the graph's existing groups, so its other memberships survive.
    graph.SetGroup(graph.GetGroup() | DRAVON_GROUP_TAKEN);
}
} // namespace enemyentitypatrol

void DravonEnemyEntity::ResolvePatrolPaths()
{
    EntityManager& manager = GetEntityManager();
    for (EnemyPatrolPath& path : m_patrolPaths)
    {
        Entity* graph = path.m_patrolGraphName.IsEmpty()
                            ? nullptr
                            : manager.FindEntityByName(path.m_patrolGraphName.c_str());
        if (graph == nullptr)
        {
            GameConsole::PrintMessage(
                kLogDefault, kChannelGeneral, "Unable to find enemy graph %s for enemy %s in path %s",
                path.m_patrolGraphName.c_str(), GetName().c_str(), path.m_pathName.c_str());
            // Leaves the path's nodes unresolved too, since they are looked up only among the
            // graph's children.
            continue;
        }
        // Entries filled in here stay in the list, so a later call on the same path takes the
        // other branch and looks them up by name.
        if (path.m_patrolPathNodeNames.Size() == 0)
        {
            for (i32 i = 0; i < graph->GetChildCount(); ++i)
            {
                Entity* child = graph->GetChild(i);
                if (child == nullptr || !child->IsKindOf(DRAVON_TEMPLATE_FLAG))
                    continue;
                PatrolPathNodeEntry entry;
                entry.m_nodeName = child->GetName();
                entry.m_node = child;
                path.m_patrolPathNodeNames.Add(entry);
            }
        }
        else
        {
            for (PatrolPathNodeEntry& entry : path.m_patrolPathNodeNames)
            {
                Entity* node = graph->GetChildByName(entry.m_nodeName.c_str());
                if (node == nullptr)
                {
                    GameConsole::PrintMessage(
                        kLogDefault, kChannelGeneral,
                        "Unable to find node %s in enemy graph %s for enemy %s in path %s",
                        entry.m_nodeName.c_str(), path.m_patrolGraphName.c_str(), GetName().c_str(),
                        path.m_pathName.c_str());
                    continue;
                }
                entry.m_node = node;
            }
        }
        // Set even when some nodes were not found, so such a path can still be chosen.
        path.m_graph = graph;
    }
}

void DravonEnemyEntity::ChooseInitialPatrolPath()
{
    using namespace enemyentitypatrol;
    if (m_patrolPaths.Size() == 0)
        return;
    AIBlackboard& blackboard = GetAIBlackboard();
    if (!m_randomDefaultPatrolPath)
    {
        // Fetched before the path is checked, so that the variable exists even if no path can be
        // taken.
        DravonBlackboardText* current = GetTextVariable(blackboard, kCurrentPatrolPathVariable);
        EnemyPatrolPath* path = FindPatrolPath(m_defaultPatrolPath);
        if (current == nullptr || path == nullptr)
            return;
        Entity* graph = path->m_graph.Get();
        // With a fixed default there is no second choice: if another enemy holds the graph, the
        // variable keeps its text.
        if (graph == nullptr || IsTaken(*graph))
            return;
        Take(*graph);
        current->Set(m_defaultPatrolPath.c_str());
        return;
    }

    // Holds indices into m_patrolPaths, not positions among the free paths.
    DynarraySafe<i32> candidates;
    for (i32 i = 0; i < m_patrolPaths.Size(); ++i)
    {
        const EnemyPatrolPath& path = m_patrolPaths[i];
        const Entity* graph = path.m_graph.Get();
        if (path.m_canBeChoosedByRandom && graph != nullptr && !IsTaken(*graph))
            candidates.Add(i);
    }
    // Also protects the modulo below from dividing by zero.
    if (candidates.Size() == 0)
        return;
    // If paths 0 and 3 of four are free, the candidates are {0, 3}; a Rand() of 7 gives 7 % 2 = 1
    // and so path 3.
    const i32 chosen = candidates[Rand() % candidates.Size()];
    DravonBlackboardText* current = GetTextVariable(blackboard, kCurrentPatrolPathVariable);
    if (current == nullptr)
        return;
    EnemyPatrolPath& path = m_patrolPaths[chosen];
    current->Set(path.m_pathName.c_str());
    // The graph is known to be non-null from the candidate test.
    Take(*path.m_graph.Get());
}

// The pointer leads into m_patrolPaths and must not be kept across a change to that list. Of two
// paths with the same name only the first can be reached.
EnemyPatrolPath* DravonEnemyEntity::FindPatrolPath(const NameString& name)
{
    for (EnemyPatrolPath& path : m_patrolPaths)
    {
        if (path.m_pathName == name)
            return &path;
    }
    return nullptr;
}
