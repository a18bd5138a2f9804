#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "reflection/RTTIRegistration.h"
#include "scene/entities/Entity.h"

// One node of an enemy's patrol path: a direct child of the path's graph
// entity, named in data. `m_node` is found when the scene has been set up
// (DravonEnemyEntity::ResolvePatrolPaths) and is never stored. The action
// and item-target names are read by the patrol tasks that walk the path.
class PatrolPathNodeEntry : public RTTIReflected<PatrolPathNodeEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "PatrolPathNodeEntry";
    static void RegisterRTTI(RTTIClassBuilder<PatrolPathNodeEntry>& builder);

    PatrolPathNodeEntry() = default;
    PatrolPathNodeEntry(const PatrolPathNodeEntry& other) { *this = other; }
    PatrolPathNodeEntry& operator=(const PatrolPathNodeEntry& other)
    {
        if (this != &other)
        {
            m_nodeName = other.m_nodeName;
            m_node = other.m_node;
            m_actionName = other.m_actionName;
            m_itemTargetsNames.Assign(other.m_itemTargetsNames);
        }
        return *this;
    }
    PatrolPathNodeEntry(PatrolPathNodeEntry&&) = default;
    PatrolPathNodeEntry& operator=(PatrolPathNodeEntry&&) = default;

    NameString m_nodeName;
    SafePointer<Entity> m_node;
    NameString m_actionName;
    DynarraySafe<NameString> m_itemTargetsNames;
};

// A named patrol route of an enemy over the children of one scene entity
// (the graph, usually a graph of DravonFlagEntity children). The graph
// reference is filled when the scene has been set up and is never stored;
// a path without node entries takes the graph's flag children then.
// Copying copies names, references and lists element by element.
class EnemyPatrolPath : public RTTIReflected<EnemyPatrolPath, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "EnemyPatrolPath";
    static void RegisterRTTI(RTTIClassBuilder<EnemyPatrolPath>& builder);

    EnemyPatrolPath() = default;
    EnemyPatrolPath(const EnemyPatrolPath& other) { *this = other; }
    EnemyPatrolPath& operator=(const EnemyPatrolPath& other)
    {
        if (this != &other)
        {
            m_pathName = other.m_pathName;
            m_patrolGraphName = other.m_patrolGraphName;
            m_patrolPathNodeNames.Assign(other.m_patrolPathNodeNames);
            m_canBeChoosedByRandom = other.m_canBeChoosedByRandom;
            m_graph = other.m_graph;
            m_forceRandomNode = other.m_forceRandomNode;
        }
        return *this;
    }
    EnemyPatrolPath(EnemyPatrolPath&&) = default;
    EnemyPatrolPath& operator=(EnemyPatrolPath&&) = default;

    NameString m_pathName;
    NameString m_patrolGraphName;
    DynarraySafe<PatrolPathNodeEntry> m_patrolPathNodeNames;
    // Whether a random start may draw this path.
    bool m_canBeChoosedByRandom = true;
    SafePointer<Entity> m_graph;
    // Read by the node-choosing task: every next node drawn at random.
    bool m_forceRandomNode = false;
};
