#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/entities/AnimationItemEffect.h"
#include "scene/entities/EntityConstants.h"
#include "scene/entities/EntityServices.h"
#include "scene/hooks/EntityScriptHooks.h"
#include "scene/scheduler/ScriptSchedulerHelper.h"
#include "scene/templates/MeshTemplate.h"
#include "scene/templates/MeshTemplateAnimationItemDefinition.h"

#include <cstring>

namespace
{
enum ItemEventKind : i32
{
    kItemEventSpawn = 1,
    kItemEventRemove = 2,
    kItemEventStopEffect = 3,
};

// The callback the scheduler hands back to the entity, which deletes it.
constexpr i32 kDeleteCallback = 0;

bool IsNamed(const Entity& entity, const char* name)
{
    const char* own = entity.GetName().c_str();
    return own != nullptr && std::strcmp(own, name) == 0;
}

void SetHidden(Entity& entity, bool hidden)
{
    if (hidden)
        entity.RaiseFlag(ENTITYFLAG_HIDDEN, false);
    else
        entity.ClearFlag(ENTITYFLAG_HIDDEN, false);
}

// The scene that holds the entities: items are created where their parent
// lives.
EntityManager* SceneEntityManagerOfItems()
{
    return dynamic_cast<EntityManager*>(EntityServices::GetInstalled());
}

// The item child called `name`, or null.
Entity* FindItemChild(const Entity& parent, const char* name)
{
    for (i32 i = 0; i < parent.GetChildCount(); ++i)
    {
        Entity* child = parent.GetChild(i);
        if (child != nullptr && child->CheckFlag(kEntityFlagAnimationItem) != 0 && IsNamed(*child, name))
            return child;
    }
    return nullptr;
}

const MeshTemplateAnimationItemDefinition* FindItemDefinition(const EntityTemplate* source, const char* name)
{
    const MeshTemplate* meshTemplate = MeshTemplate::Of(source);
    if (meshTemplate == nullptr)
        return nullptr;
    for (const MeshTemplateAnimationItemDefinition* item : meshTemplate->GetItemDefinitions())
    {
        const char* itemName = item != nullptr ? item->m_name.c_str() : nullptr;
        if (itemName != nullptr && std::strcmp(itemName, name) == 0)
            return item;
    }
    return nullptr;
}

// Takes an item child off its mesh, hidden, and has the engine clock's
// scheduler delete it on its next run. It waits under the scene root rather
// than keeping a parent that no longer lists it, so that the mesh may die
// first.
void DismissItemChild(Entity& child)
{
    child.SetParentInPlace(nullptr);
    child.ClearFlag(kEntityFlagAnimationItem, false);
    SetHidden(child, true);
    EntityScriptHooks::ScheduleCallback(&child, kDeleteCallback, 0.0f, SCRIPTCALL_SYSTEMTIME);
}
} // namespace

void MeshEntity::OnMeshTemplateReloaded()
{
    RebuildHierarchyInstance();
    RecreateRenderingContext(true);
    RefreshMaterialColors();
    // The old instance took its mounts with it: every child rides again on
    // the bone its "Mount to bone" names.
    for (i32 i = 0; i < GetChildCount(); ++i)
    {
        if (Entity* child = GetChild(i))
            child->UpdateBoneMount();
    }
}

void MeshEntity::HandleAnimationItemEvent(const char* name, i32 kind)
{
    if (name == nullptr || name[0] == '\0')
        return;
    switch (kind)
    {
    case kItemEventSpawn:
        SpawnAnimationItem(name);
        return;
    case kItemEventRemove:
        if (Entity* child = FindItemChild(*this, name))
            DismissItemChild(*child);
        return;
    case kItemEventStopEffect:
    {
        Entity* child = FindItemChild(*this, name);
        if (child == nullptr || !child->IsKindOf(ENTITY_SFX))
            return;
        child->ClearFlag(kEntityFlagAnimationItem, false);
        if (auto* effect = dynamic_cast<AnimationItemEffect*>(child))
        {
            effect->SetDeleteAtStop(true);
            effect->BreakLoop(nullptr);
        }
        return;
    }
    default:
        return;
    }
}

void MeshEntity::SpawnAnimationItem(const char* name)
{
    if (FindItemChild(*this, name) != nullptr)
        return;
    const MeshTemplateAnimationItemDefinition* item = FindItemDefinition(m_animationSourceTemplate, name);
    EntityManager* manager = SceneEntityManagerOfItems();
    if (item == nullptr || item->m_templatePath.IsNull() || manager == nullptr)
        return;
    Matrix offset;
    offset.LoadComplexTransformation(item->m_mountPosition, item->m_mountRotation,
                                     Vector(1.0f, 1.0f, 1.0f, 1.0f));
    // The entity manager reports a template it cannot find.
    Entity* child = manager->CreateEntityInGame(item->m_templatePath, this, offset, 0);
    if (child == nullptr)
        return;
    child->SetName(name);
    child->RaiseFlag(kEntityFlagAnimationItem, false);
    if (!MountEntity(item->m_bone.c_str(), child, offset, 0))
    {
        child->DeleteMe();
        return;
    }
    SetHidden(*child, IsHidden());
}

void MeshEntity::RemoveAnimationItemChildren()
{
    for (i32 i = GetChildCount() - 1; i >= 0; --i)
    {
        Entity* child = GetChild(i);
        if (child != nullptr && child->CheckFlag(kEntityFlagAnimationItem) != 0)
            DismissItemChild(*child);
    }
}
