/*
 * Binds the properties of patrol paths and their node entries to the names used in data, leaving
 * out the entity references m_node and m_graph.
 */
#include "game/entities/EnemyPatrolPath.h"

static const RTTIRegistration<PatrolPathNodeEntry> s_patrolPathNodeEntryRegistration;
static const RTTIRegistration<EnemyPatrolPath> s_enemyPatrolPathRegistration;

namespace
{
// An editor hint: the node list is edited entry by entry.
constexpr u32 kPatrolNodeListHint = 0x10000;
} // namespace

void PatrolPathNodeEntry::RegisterRTTI(RTTIClassBuilder<PatrolPathNodeEntry>& builder)
{
    using T = PatrolPathNodeEntry;
    builder.Add("NodeName", &T::m_nodeName);
    builder.Add("ActionName", &T::m_actionName);
    builder.Add("ItemTargetsNames", &T::m_itemTargetsNames);
}

void EnemyPatrolPath::RegisterRTTI(RTTIClassBuilder<EnemyPatrolPath>& builder)
{
    using T = EnemyPatrolPath;
    builder.Add("PathName", &T::m_pathName);
    builder.Add("PatrolGraphName", &T::m_patrolGraphName);
    // The elements are PatrolPathNodeEntry objects, so their own properties come from the
    // registration above. A list left empty here is what makes the path take the graph's flag
    // children later.
    builder.Add("PatrolPathNodeNames", &T::m_patrolPathNodeNames, kPatrolNodeListHint);
    builder.Add("CanBeChoosedByRandom", &T::m_canBeChoosedByRandom);
    builder.Add("ForceRandomNode", &T::m_forceRandomNode);
}
