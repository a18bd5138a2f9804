// The Entity class as scripts see every scene object: life, hierarchy and
// identity rows here, the other roles in EntityBinding*.cpp. Entities are
// engine-owned (no collector): scripts destroy them through DeleteMe only.
#include "bindings/entities/EntityBindingRows.h"

#include "core/containers/TreePath.h"
#include "core/log/GameConsole.h"
#include "resources/templates/EntityTemplate.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateFolder.h"

#include <cstdio>
#include <cstring>

namespace
{
// An absent or empty text reaches scripts as nil.
const char* TextOrNull(const char* text)
{
    return text && text[0] ? text : nullptr;
}

// ---- Life and hierarchy ----

void DeleteMe(Entity& self)
{
    self.DeleteMe();
}

Entity* SetParent(Entity& self, LuaNilOr<Entity> parent)
{
    self.SetParent(parent.object);
    return parent.object;
}

Entity* SetParentInPlace(Entity& self, LuaNilOr<Entity> parent)
{
    self.SetParentInPlace(parent.object);
    return parent.object;
}

Entity* GetChild(const Entity& self, i32 index)
{
    Entity* child = self.GetChild(index);
    if (!child)
        CheckRowIndex("GetChild", index, self.GetChildCount());
    return child;
}

// Kept for scripts written against a physics world the engine no longer has.
void DoNothing(Entity&) {}

// ---- Identity ----

const char* SetName(Entity& self, const char* name)
{
    self.SetName(name);
    return name;
}

const char* GetName(const Entity& self)
{
    return self.GetName().IsEmpty() ? nullptr : self.GetName().c_str();
}

const char* GetTemplateName(const Entity& self)
{
    const EntityTemplate* entityTemplate = self.GetTemplate();
    return entityTemplate ? TextOrNull(entityTemplate->GetName()) : nullptr;
}

// The folder path of the template's directory entry (the outermost folder
// only with `withRoot`) and its name within that folder. A template outside
// the directory has no folders: its own name stands alone. The text lives in
// one buffer that the next call overwrites, as scripts have always had it.
const char* GetTemplateFullName(const Entity& self, bool withRoot)
{
    static char s_fullName[260];
    const EntityTemplate* entityTemplate = self.GetTemplate();
    if (!entityTemplate)
        return nullptr;
    entityTemplate->GetFullName(s_fullName, sizeof(s_fullName), withRoot);
    return TextOrNull(s_fullName);
}

TemplateIdentifierView GetTemplateGUID(const Entity& self)
{
    const EntityTemplate* entityTemplate = self.GetTemplate();
    return {entityTemplate ? &entityTemplate->GetGUID() : nullptr};
}

u32 GetType(const Entity& self)
{
    return self.GetEntityKind();
}

// ---- Kind tests ----

template <u32 Kind> bool IsKind(const Entity& self)
{
    return self.IsKindOf(Kind);
}

bool IsGraphNode(const Entity& self)
{
    const Entity* parent = self.GetParent();
    return parent && parent->IsKindOf(ENTITY_GRAPH);
}

bool IsPartOfCompoundEntity(const Entity& self)
{
    return self.CheckFlag(ENTITYFLAG_PARTOFCOMPOUND) != 0;
}
} // namespace

void BindEntityLifeAndIdentityRows(EntityRows& entity)
{
    entity.Method<&DeleteMe>("DeleteMe");
    entity.Method<&Entity::DeleteChildren>("DeleteChildren");
    entity.Method<&SetParent>("SetParent");
    entity.Method<&SetParentInPlace>("SetParentInPlace");
    entity.Method<&Entity::GetParent>("GetParent");
    entity.Method<&Entity::GetChildCount>("GetChildrenCount");
    entity.Method<&GetChild>("GetChild");
    entity.Method<&Entity::GetChildByName>("GetChildByName");
    entity.Method<&Entity::IncreaseDeleteGuardCounter>("IncreaseDeleteGuardCounter");
    entity.Method<&Entity::DecreaseDeleteGuardCounter>("DecreaseDeleteGuardCounter");
    entity.Method<&DoNothing>("AddUnitToPhysXDynamicWorld");
    entity.Method<&DoNothing>("AddTowerToPhysXDynamicWorld");

    entity.Method<&SetName>("SetName");
    entity.Method<&GetName>("GetName");
    entity.Method<&GetName>("ToString");
    entity.Method<&GetType>("GetType");
    entity.Method<&Entity::GetGroup>("GetGroup");
    entity.Method<&Entity::SetGroup>("SetGroup");
    entity.Method<&Entity::IsInGroups>("IsInGroups");
    entity.Method<&Entity::GetGUID>("GetGUID");
    entity.Method<&Entity::GetRandomId>("GetRandomId");
    entity.Method<&Entity::GetReusableId>("GetReusableId");
    entity.Method<&GetTemplateName>("GetTemplateName");
    entity.Method<&GetTemplateGUID>("GetTemplateGUID");
    entity.Method<&GetTemplateFullName>("GetTemplateFullName", luabind::Defaults<bool>{{false}});
    entity.Method<&Entity::GetLayer>("GetLayer");
    entity.Method<&Entity::SetLayer>("SetLayer");

    entity.Method<&IsKind<ENTITY_MESH>>("IsMesh");
    entity.Method<&IsKind<ENTITY_TRIGGER>>("IsTrigger");
    entity.Method<&IsKind<ENTITY_GRAPH>>("IsGraph");
    entity.Method<&IsKind<ENTITY_FLAG>>("IsFlag");
    entity.Method<&IsGraphNode>("IsGraphNode");
    entity.Method<&IsPartOfCompoundEntity>("IsPartOfCompoundEntity");
    entity.Method<&IsKind<ENTITY_SFX>>("IsSFX");
    entity.Method<&IsKind<ENTITY_INGAMEUI>>("IsInGameUI");
    entity.Method<&IsKind<ENTITY_COMPOUND>>("IsCompound");
}

void BindEntityClass(LuaModuleScope& module)
{
    EntityRows entity(module, "Entity", nullptr, nullptr);
    BindEntityLifeAndIdentityRows(entity);
    BindEntityLocationRows(entity);
    BindEntityFlagAndPropertyRows(entity);
    BindEntitySetScriptAndSoundRows(entity);
    BindEntityMultiplayerRows(entity);
}
