#include "game/movement/DravonWalkingGraph.h"

namespace
{
DravonWalkingGraph g_walkingGraph;
} // namespace

DravonWalkingGraph& GetDravonWalkingGraph()
{
    return g_walkingGraph;
}

i32 DravonWalkingGraph::AddNode(const Vector&)
{
    return -1;
}
void DravonWalkingGraph::SetNodeDisabled(i32, bool) {}
void DravonWalkingGraph::AddLink(i32, i32) {}
void DravonWalkingGraph::Clear()
{
    m_nodes.Clear();
}
i32 DravonWalkingGraph::GetNodeCount() const
{
    return m_nodes.Size();
}
Vector DravonWalkingGraph::GetNodePosition(i32) const
{
    return Vector(0.0f, 0.0f, 0.0f, 0.0f);
}
bool DravonWalkingGraph::IsNodeDisabled(i32) const
{
    return false;
}
i32 DravonWalkingGraph::FindClosestWalkingNode(float, float, float, bool) const
{
    return -1;
}
bool DravonWalkingGraph::FindPath(const Vector&, const Vector&, float*) const
{
    return false;
}
