#include "game/flow/ShaderPresetRecursive.h"

#include "reflection/TemplateTypeTable.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/MeshEntity.h"
#include "scene/entities/Entity.h"

#include <vector>

namespace
{
// A mesh entity by its template's type, and of the mesh entity's class so
// that it can be switched.
MeshEntity* ShaderPresetMeshOf(Entity& entity)
{
    const EntityTemplate* entityTemplate = entity.GetTemplate();
    if (entityTemplate == nullptr ||
        !IsTemplateTypeDerivedFrom(GetTemplateTypeTable(), entityTemplate->GetTypeId(), ENTITY_MESH))
        return nullptr;
    return MeshEntity::From(&entity);
}
} // namespace

void SetShaderPresetRecursive(Entity* root, const NameString& presetName)
{
    // Depth first in child order, without recursion: children are pushed
    // last to first.
    std::vector<Entity*> pending;
    if (root != nullptr)
        pending.push_back(root);
    while (!pending.empty())
    {
        Entity* entity = pending.back();
        pending.pop_back();
        if (MeshEntity* mesh = ShaderPresetMeshOf(*entity))
        {
            mesh->SetShaderPreset(presetName);
            // No keep flag: a custom preset does not stand in for the name.
            mesh->TemporarySetShaderPreset(presetName.c_str(), 0);
        }
        for (i32 index = entity->GetChildCount() - 1; index >= 0; --index)
            if (Entity* child = entity->GetChild(index))
                pending.push_back(child);
    }
}
