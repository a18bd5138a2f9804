// Reading and marking the walking graph: nearest nodes, the per-link and
// per-node extras, doors and the script methods.
#include "core/log/GameConsole.h"
#include "game/entities/DravonGameEntity.h"
#include "game/movement/Dravon.h"

#include <cfloat>

namespace
{
// The depths at which the script methods look for their node.
constexpr float kGraphScriptProbeDepth = 0.0f;
// Used as the y of the probe point, so SetSpecialNodeType can pick another node than the other
// script methods at the same x and z. With nodes straight above each other at y -0.8 and 1.2, a
// probe at 0 takes the lower and a probe at 1 the upper.
constexpr float kGraphSpecialTypeProbeDepth = 1.0f;

const char* const kGraphDoorBesideNonSimpleLink =
    "Door %s is leading directly to a non-simple movement node. Door should never be located next to stairs, "
    "ladders and stuff like that.";

// One more element at the end of `array` in its empty state, the capacity
// doubling as Add's does (the records hold arrays and do not copy); its
// index, or -1 when memory runs out.
template <typename T> i32 GraphAppendEmpty(DynarraySafe<T>& array)
{
    const i32 index = array.Size();
    if (index == array.MaxSize && !array.SetCapacity(index < 2 ? 4 : index * 2))
        return -1;
    if (!array.SetSize(index + 1))
        return -1;
    return index;
}

// Turns a simple link into the door kind `doorType`; a link of any other
// kind is left as it is, reported, and false returned.
bool GraphMakeDoorLink(DravonWalkingLink& link, u32 doorType, const DravonGameEntity& door)
{
    // Tested before anything is written, so a refused link keeps its mask, type and mandatory
    // flag.
    if (link.Type != DRAVON_LINKKIND_SIMPLE)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral, kGraphDoorBesideNonSimpleLink,
                                       door.GetName().c_str());
        return false;
    }
    // The door bits are added to the mask the link already has, while its kind is replaced
    // outright.
    link.Mask |= DravonWalkingLink::kDoorMask;
    link.Type = doorType;
    link.Mandatory = 1;
    return true;
}
} // namespace

// An index outside the array, such as the -1 of a failed search, gives nullptr, so callers can
// pass a search result straight in and test only the pointer.
const DravonWalkingNode* Dravon::GetNode(i32 index) const
{
    return index >= 0 && index < Nodes.Size() ? &Nodes[index] : nullptr;
}

DravonWalkingNode* Dravon::GetNode(i32 index)
{
    return index >= 0 && index < Nodes.Size() ? &Nodes[index] : nullptr;
}

i32 Dravon::FindClosestWalkingNode(float x, float y, float z, bool skipDisabled) const
{
    return FindClosestNode(x, y, z, true, skipDisabled);
}

// The 0 stands in for a height that the search ignores when useDepth is false.
i32 Dravon::FindClosestWalkingNode2D(float x, float z, bool skipDisabled) const
{
    return FindClosestNode(x, 0.0f, z, false, skipDisabled);
}

// Looks at the cell holding the point and its eight neighbours by probing one cell side away in x
// and z, so a node further off can be missed even when it is the only one. The result is -1 when
// no node qualifies.
i32 Dravon::FindClosestNode(float x, float y, float z, bool useDepth, bool skipDisabled) const
{
    const float cellX = GetCellSizeX();
    const float cellZ = GetCellSizeZ();
    i32 closest = -1;
    float closestDistance = FLT_MAX;
    // Column offsets outer, rows inner, each cell's list in order: of equal
    // distances the first found is kept.
    for (i32 column = -1; column <= 1; ++column)
    {
        for (i32 row = -1; row <= 1; ++row)
        {
            const DravonCellDescriptor* cell =
                GetCellAt(x + static_cast<float>(column) * cellX, z + static_cast<float>(row) * cellZ, true);
            if (cell == nullptr)
                continue;
            for (i32 n = 0; n < cell->NodeList.Size(); ++n)
            {
                const DravonWalkingNode* node = GetNode(cell->NodeList[n]);
                if (node == nullptr || (skipDisabled && !node->IsEnabled()))
                    continue;
                const float ox = node->Position[0] - x;
                // Without depth, height counts for nothing. From the origin, a node at (0, 3, 0)
                // scores 0 and beats one at (2, 0, 0) scoring 4; with depth it scores 9 and loses.
                const float oy = useDepth ? node->Position[1] - y : 0.0f;
                const float oz = node->Position[2] - z;
                // Squared distances order the nodes just as true ones would, so no root is taken.
                const float distance = ox * ox + oy * oy + oz * oz;
                if (distance < closestDistance)
                {
                    closest = cell->NodeList[n];
                    closestDistance = distance;
                }
            }
        }
    }
    return closest;
}

// The link stores an index, not a pointer, because adding a set can move the whole table. For the
// same reason a returned pointer should not be kept across a call that may create another set.
DravonLinkEvaluatorSet* Dravon::GetEvaluatorSet(DravonWalkingLink& link, bool create)
{
    if (link.EvaluatorSet >= 0 && link.EvaluatorSet < EvaluatorSets.Size())
        return &EvaluatorSets[link.EvaluatorSet];
    if (!create || EvaluatorSets.Size() >= kMaxExtraRecords)
        return nullptr;
    const i32 index = GraphAppendEmpty(EvaluatorSets);
    if (index < 0)
        return nullptr;
    link.EvaluatorSet = static_cast<i16>(index);
    return &EvaluatorSets[index];
}

const DravonLinkEvaluatorSet* Dravon::GetEvaluatorSet(i32 index) const
{
    return index >= 0 && index < EvaluatorSets.Size() ? &EvaluatorSets[index] : nullptr;
}

// Returns the node's one record, shared by its door and its special type, and makes it on demand
// when `create` is set. An index outside the graph gives nullptr even then. The pointer is good
// only until another record is added.
DravonSpecialNodeRecord* Dravon::GetSpecialNodeRecord(i32 node, bool create)
{
    DravonWalkingNode* walkingNode = GetNode(node);
    if (walkingNode == nullptr)
        return nullptr;
    if (walkingNode->SpecialIndex >= 0 && walkingNode->SpecialIndex < SpecialRecords.Size())
        return &SpecialRecords[walkingNode->SpecialIndex];
    if (!create)
        return nullptr;
    if (SpecialRecords.Size() >= kMaxExtraRecords)
    {
        // The flag limits this to one message, however many nodes are turned away afterwards.
        if (!m_graphSpecialRecordsFullReported)
            GameConsole::PrintErrorMessage(
                kChannelGeneral,
                "[ERROR] [Dravon] The walking graph has no room for more special node "
                "records: node %d gets none",
                node);
        m_graphSpecialRecordsFullReported = true;
        return nullptr;
    }
    const i32 index = GraphAppendEmpty(SpecialRecords);
    if (index < 0)
        return nullptr;
    walkingNode->SpecialIndex = static_cast<i16>(index);
    return &SpecialRecords[index];
}

const DravonSpecialNodeRecord* Dravon::GetSpecialNodeRecord(const DravonWalkingNode& node) const
{
    return node.SpecialIndex >= 0 && node.SpecialIndex < SpecialRecords.Size()
               ? &SpecialRecords[node.SpecialIndex]
               : nullptr;
}

// Puts a door on a node and turns the links on both sides of it into door links. For a door on
// node 5 linked with node 6, the link 5 to 6 becomes DOOROUT and the link 6 to 5 becomes DOORIN.
void Dravon::AssignDoorsToNodes(i32 node, DravonGameEntity* door)
{
    if (door == nullptr)
        return;
    DravonSpecialNodeRecord* record = GetSpecialNodeRecord(node, true);
    if (record == nullptr)
        return;
    // Needs no range check: a record is returned only for a node inside the array.
    DravonWalkingNode& doorNode = Nodes[node];
    // The door already there keeps the node, and the links are left as they are. A pointer that no
    // longer yields an entity does not count, so the node can take a new door.
    if (const DravonGameEntity* first = record->Door.Get())
    {
        GameConsole::PrintErrorMessage(
            kChannelGeneral, "Multiple door entities found at %f,%f. First: %s, second: %s",
            static_cast<double>(doorNode.Position[0]), static_cast<double>(doorNode.Position[2]),
            door->GetName().c_str(), first->GetName().c_str());
        return;
    }
    record->Door = SafePointer<DravonGameEntity>(door);

    for (u16 i = 0; i < doorNode.LinkCount; ++i)
    {
        DravonWalkingLink& out = doorNode.Links[i];
        if (!GraphMakeDoorLink(out, DRAVON_LINKKIND_DOOROUT, *door))
            continue;
        DravonWalkingNode* neighbour = GetNode(out.Target);
        if (neighbour == nullptr)
            continue;
        // Runs through the whole list without stopping at the first match, since a neighbour may
        // hold several links back to this node.
        for (u16 j = 0; j < neighbour->LinkCount; ++j)
        {
            if (neighbour->Links[j].Target == node)
                GraphMakeDoorLink(neighbour->Links[j], DRAVON_LINKKIND_DOORIN, *door);
        }
    }
}

// Sets the count instead of stepping it: a node that two disable points brought to 2 is cleared by
// one enabling call, and disabling puts it at 1 whatever it was. Disabled nodes must take part in
// the search, or the node to enable would be passed over for a neighbour.
void Dravon::EnableClosestWalkingNode(float x, float z, bool enable)
{
    if (DravonWalkingNode* node = GetNode(FindClosestWalkingNode(x, kGraphScriptProbeDepth, z, false)))
        node->DisableCount = enable ? 0 : 1;
}

// Searches exactly as EnableClosestWalkingNode does, so it reports on the node that call would
// change. With no node near, the answer is false.
bool Dravon::IsClosestWalkingNodeEnabled(float x, float z) const
{
    const DravonWalkingNode* node = GetNode(FindClosestWalkingNode(x, kGraphScriptProbeDepth, z, false));
    return node != nullptr && node->IsEnabled();
}

// Marks only the links leading out of the node; those its neighbours hold towards it keep their
// masks. Bits are added and none removed.
void Dravon::AddMaskToClosestWalkingNode(float x, float z, u32 mask)
{
    DravonWalkingNode* node = GetNode(FindClosestWalkingNode(x, kGraphScriptProbeDepth, z, false));
    if (node == nullptr)
        return;
    for (u16 i = 0; i < node->LinkCount; ++i)
        node->Links[i].Mask |= mask;
}

void Dravon::SetSpecialNodeType(float x, float z, u32 type)
{
    const i32 node = FindClosestWalkingNode(x, kGraphSpecialTypeProbeDepth, z, false);
    // A failed search passes -1 on, which yields no record, so nothing is written.
    if (DravonSpecialNodeRecord* record = GetSpecialNodeRecord(node, true))
        record->SpecialType = type;
}
