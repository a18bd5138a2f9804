#include "game/movement/DravonNewMovementComponent.h"

#include "game/entities/DravonGameEntity.h"
#include "scene/MeshEntity.h"

// The aim point and the mesh's shader preset.

namespace
{
// The mesh of an aimed-at entity: the entity itself when it is a mesh, else
// a game entity's body (its collidable child); null for neither.
MeshEntity* TargetMeshOf(Entity& target)
{
    if (MeshEntity* mesh = MeshEntity::From(&target))
        return mesh;
    const DravonGameEntity* character = DravonGameEntity::From(&target);
    return character != nullptr ? character->GetCollidableChild() : nullptr;
}
} // namespace

void DravonNewMovementComponent::UpdateTargetPoint()
{
    Entity* target = m_targetEntity.Get();
    if (target == nullptr)
        return;
    MeshEntity* mesh = m_targetNodeIndex >= 0 ? TargetMeshOf(*target) : nullptr;
    if (mesh != nullptr)
        mesh->GetGlobalHierarchyPositionVector(m_targetNodeIndex, m_aimPoint);
    else
        m_aimPoint = target->GetGlobalPosition();
    m_hasTarget = true;
}

void DravonNewMovementComponent::SetMeshShaderPreset(const NameString& presetName)
{
    if (MeshEntity* mesh = GetMesh())
        mesh->SetShaderPreset(presetName);
}
