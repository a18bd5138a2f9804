/*
 * Answers where a character sees from and in which direction, and passes animation tags on, all
 * through the first mesh among its direct children. Tag changes are announced by an event even
 * when there is no mesh to change. The eye getters return nothing to tell success from failure and
 * leave out untouched without a mesh, so the caller should fill it beforehand.
 */
#include "game/entities/DravonGameEntity.h"

#include "reflection/TemplateTypeTable.h"
#include "scene/MeshEntity.h"

#include <cmath>

namespace
{
// The hierarchy node a character sees from.
constexpr const char* kEyeNodeName = "Oko";
} // namespace

MeshEntity* DravonGameEntity::GetCollidableChild() const
{
    for (i32 i = 0; i < GetChildCount(); ++i)
    {
        Entity* child = GetChild(i);
        if (child != nullptr && child->IsKindOf(ENTITY_MESH))
            return MeshEntity::From(child);
    }
    return nullptr;
}

void DravonGameEntity::AddAnimationTag(const NameString& name)
{
    if (MeshEntity* mesh = GetCollidableChild())
        mesh->AddAnimationTag(name);
    SendGameEvent(DRAVON_EVENT_ANIMATIONTAGSCHANGED, nullptr, true);
}

void DravonGameEntity::RemoveAnimationTag(const NameString& name)
{
    if (MeshEntity* mesh = GetCollidableChild())
        mesh->RemoveAnimationTag(name);
    SendGameEvent(DRAVON_EVENT_ANIMATIONTAGSCHANGED, nullptr, true);
}

bool DravonGameEntity::HasAnimationTag(const NameString& name) const
{
    const MeshEntity* mesh = GetCollidableChild();
    return mesh != nullptr && mesh->HasAnimationTag(name);
}

void DravonGameEntity::GetEyePosition(Vector& out) const
{
    MeshEntity* mesh = GetCollidableChild();
    if (mesh == nullptr)
        return;
    const i32 eye = mesh->GetHierarchySubobjectIndex(kEyeNodeName);
    // A negative index means the mesh has no eye node; the centre of its world bounds then stands
    // in for the eye.
    if (eye >= 0)
    {
        mesh->GetGlobalHierarchyPositionVector(eye, out);
        return;
    }
    mesh->ComputeWorldBounds().GetCenter(out);
}

// The eye node looks along minus its second axis; a mesh without one looks
// along minus its third axis. A degenerate axis leaves `out` unchanged
// rather than dividing by zero.
void DravonGameEntity::GetEyeDirection(Vector& out) const
{
    MeshEntity* mesh = GetCollidableChild();
    if (mesh == nullptr)
        return;
    Vector axis;
    const i32 eye = mesh->GetHierarchySubobjectIndex(kEyeNodeName);
    if (eye >= 0)
    {
        Matrix node;
        mesh->GetGlobalHierarchyPosition(eye, node);
        axis = node[1];
    }
    else
    {
        axis = mesh->GetGlobalLocationMatrix()[2];
    }
    axis.x = -axis.x;
    axis.y = -axis.y;
    axis.z = -axis.z;
    const float length = axis.Length3();
    // The negated comparison refuses NaN as well as zero, and isfinite refuses infinity. An axis
    // of (0, 2, 0) is turned into (0, -2, 0), has length 2 and gives (0, -1, 0).
    if (!(length > 0.0f) || !std::isfinite(length))
        return;
    out = axis * (1.0f / length);
}
