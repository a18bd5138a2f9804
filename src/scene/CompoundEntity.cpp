#include "scene/CompoundEntity.h"

#include "core/log/GameConsole.h"
#include "reflection/NameCompare.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/animation/AnimationParams.h"
#include "scene/entities/DebugDrawQueue.h"
#include "scene/entities/EntityServices.h"
#include "scene/hooks/EntityScriptHooks.h"
#include "scene/templates/CompoundExpansionStack.h"
#include "scene/templates/CompoundTemplate.h"

#include <cstdio>

// The embedded records' registrations live here: every program that makes
// compounds links this file through the compound template, and scenes that
// carry the arrays must read with it.
static const RTTIRegistration<ShaderPresetElement> s_shaderPresetElementRegistration;
static const RTTIRegistration<CompoundEntity> s_compoundEntityRegistration;

namespace
{
// "Local bounding box" is the entity's own box, shown and stored here too.
constexpr u32 kLocalBoundsFlags = 0x2;
// Part names are built in a buffer of this size.
constexpr u32 kPartNameCapacity = 1024;
// Element animations loop on the system clock.
constexpr u32 kPartAnimationFlags = ANIMFLAG_LOOP | ANIMFLAG_SYSTEMTIME;

// The scene that holds the compound: parts are created where it lives.
EntityManager* SceneEntityManager()
{
    return dynamic_cast<EntityManager*>(EntityServices::GetInstalled());
}

bool IsPart(const Entity* entity)
{
    return entity != nullptr && entity->CheckFlag(ENTITYFLAG_PARTOFCOMPOUND) != 0;
}

const BoundingBox4* ScratchBounds(const BoundingBox4& box)
{
    static BoundingBox4 s_box;
    s_box = box;
    return &s_box;
}
} // namespace

void CompoundEntity::RegisterRTTI(RTTIClassBuilder<CompoundEntity>& builder)
{
    using T = CompoundEntity;
    builder.Add("Local color", &T::m_localColor);
    builder.Add("ElemLmMappingArr", &T::m_elementLightmaps);
    builder.Add("ShaderPresetMapping", &T::m_shaderPresetMapping);
    builder.AddSG<BoundingBox4>(
        "Local bounding box", [](const T& e) { return ScratchBounds(e.GetLocalBounds()); },
        [](T& e, const BoundingBox4& box) { e.SetLocalBoundingBox(box); }, kLocalBoundsFlags);
}

CompoundEntity::~CompoundEntity() = default;

CompoundEntity* CompoundEntity::From(Entity* entity)
{
    if (entity == nullptr || !entity->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<CompoundEntity*>(entity);
}

const CompoundEntity* CompoundEntity::From(const Entity* entity)
{
    return From(const_cast<Entity*>(entity));
}

const CompoundTemplate* CompoundEntity::GetCompoundTemplate() const
{
    return CompoundTemplate::Of(GetTemplate());
}

HDRColor CompoundEntity::GetColor() const
{
    return m_localColor;
}

void CompoundEntity::InitFromTemplate(EntityTemplate* entityTemplate, u32 flags)
{
    Entity::InitFromTemplate(entityTemplate, flags);
    if ((flags & kCreationFlagNoParts) == 0)
        CreateParts(flags & ~kMultiplayerCreationFlags);
}

void CompoundEntity::CreateParts(u32 creationFlags)
{
    if (m_partsCreated)
        return;
    m_partsCreated = true;
    if (CheckFlag(kEntityFlagNoParts) != 0)
        return;
    const CompoundTemplate* compoundTemplate = GetCompoundTemplate();
    if (compoundTemplate == nullptr)
        return;
    if (IsCompoundTemplateExpanding(compoundTemplate))
    {
        GameConsole::PrintErrorMessage(
            kChannelEngine, "Cannot create compound %s because it's definition leads to a cycle",
            compoundTemplate->GetName() != nullptr ? compoundTemplate->GetName() : "");
        return;
    }
    ScopedCompoundExpansion expansion(compoundTemplate);
    CreateElementParts(compoundTemplate->GetElements(), this, creationFlags);
    BoundingBox4 partsBounds;
    if (ComputePartsBounds(partsBounds))
        SetLocalBoundingBox(partsBounds);
}

void CompoundEntity::CreateElementParts(const DynarraySafe<CompoundTemplateElement>& elements, Entity* parent,
                                        u32 creationFlags)
{
    EntityManager* manager = SceneEntityManager();
    if (manager == nullptr)
        return;
    for (const CompoundTemplateElement& element : elements)
    {
        // A missing template is logged by the manager; the element's subtree
        // has nowhere to hang and is skipped with it.
        Entity* part = manager->CreateEntity(element.m_templateName.c_str(), parent, element.m_locationMatrix,
                                             creationFlags);
        if (part == nullptr)
            continue;
        part->RaiseFlag(ENTITYFLAG_PARTOFCOMPOUND, false);
        part->SetLayer(GetLayer());
        if (!element.m_name.IsEmpty())
        {
            char name[kPartNameCapacity];
            std::snprintf(name, sizeof(name), "~%s", element.m_name.c_str());
            part->SetName(name);
        }
        if (MeshEntity* mesh = MeshEntity::From(part))
        {
            mesh->SetShaderPreset(TakeShaderPreset(element.m_name, element.m_shaderPreset));
            mesh->SetLocalColorProperty(m_localColor);
            if (!element.m_animation.IsEmpty())
            {
                AnimationParams params;
                params.Flags |= kPartAnimationFlags;
                mesh->StartAnimation("root", element.m_animation.c_str(), &params);
            }
        }
        if (element.m_hidden)
            part->RaiseFlag(ENTITYFLAG_HIDDEN, false);
        CreateElementParts(element.m_children, part, creationFlags);
    }
}

NameString CompoundEntity::TakeShaderPreset(const NameString& elementName, const NameString& fallback)
{
    for (const ShaderPresetElement& entry : m_shaderPresetMapping)
    {
        if (CompareNamesNoCase(entry.m_meshName.c_str(), elementName.c_str()) == 0)
            return entry.m_shaderPreset;
    }
    ShaderPresetElement entry;
    entry.m_meshName = elementName;
    entry.m_shaderPreset = fallback;
    m_shaderPresetMapping.Add(entry);
    return fallback;
}

bool CompoundEntity::ComputePartsBounds(BoundingBox4& box) const
{
    box = BoundingBox4::INVALID;
    bool any = false;
    for (i32 i = 0; i < GetChildCount(); ++i)
    {
        const Entity* child = GetChild(i);
        if (!IsPart(child))
            continue;
        box.Expand3D(child->GetLocalBounds(), child->GetLocalLocationMatrix());
        any = true;
    }
    return any;
}

void CompoundEntity::DestroyPartChildren()
{
    EntityServices* services = EntityServices::GetInstalled();
    for (i32 i = GetChildCount() - 1; i >= 0; --i)
    {
        Entity* child = GetChild(i);
        if (!IsPart(child))
            continue;
        if (services != nullptr)
            services->DestroyEntity(*child);
        else
            child->Release();
    }
}

void CompoundEntity::DestroyParts()
{
    if (!m_partsCreated)
        return;
    DestroyPartChildren();
    m_partsCreated = false;
}

void CompoundEntity::GetParts(Dynarray<Entity*>& out, bool nested) const
{
    const i32 first = out.Size();
    for (i32 i = 0; i < GetChildCount(); ++i)
    {
        if (IsPart(GetChild(i)))
            out.Add(GetChild(i));
    }
    if (!nested)
        return;
    for (i32 next = first; next < out.Size(); ++next)
    {
        const Entity* part = out[next];
        for (i32 i = 0; i < part->GetChildCount(); ++i)
        {
            if (IsPart(part->GetChild(i)))
                out.Add(part->GetChild(i));
        }
    }
}

void CompoundEntity::OnPropertyChanged(const char* propertyName)
{
    Entity::OnPropertyChanged(propertyName);
    // Handing every entry out in turn would leave the last one's preset, so
    // that one is handed out: mesh children that are not parts keep it, the
    // parts take their own entries again when they are rebuilt below.
    if (propertyName != nullptr && CompareNamesNoCase(propertyName, "Shader Preset") == 0 &&
        !m_shaderPresetMapping.IsEmpty())
    {
        const NameString& preset = m_shaderPresetMapping.Last().m_shaderPreset;
        for (i32 i = 0; i < GetChildCount(); ++i)
        {
            if (MeshEntity* mesh = MeshEntity::From(GetChild(i)))
                mesh->SetShaderPreset(preset);
        }
    }
    DestroyParts();
    CreateParts(0);
    RefreshRenderingState();
}

void CompoundEntity::OnPostDeserialize(u32 mode)
{
    const i32 childCount = GetChildCount();
    const i32 storedCount = m_elementLightmaps.Size();
    // When the array cannot grow it keeps its entries; the children past
    // them keep their own mapping.
    if (m_elementLightmaps.SetSize(childCount))
    {
        LightmapMapping unplaced;
        unplaced.m_uvMulAdd = Vector(0.0f, 0.0f, 0.0f, 0.0f);
        unplaced.m_lightmapId = 0xFFFFFFFFu;
        for (i32 i = storedCount; i < childCount; ++i)
            m_elementLightmaps[i] = unplaced;
    }
    for (i32 i = 0; i < childCount; ++i)
    {
        MeshEntity* mesh = MeshEntity::From(GetChild(i));
        if (mesh == nullptr)
            continue;
        if (i < m_elementLightmaps.Size())
            mesh->SetLightmapMapping(m_elementLightmaps[i]);
        if (i < m_shaderPresetMapping.Size())
            mesh->SetShaderPreset(m_shaderPresetMapping[i].m_shaderPreset);
    }
    Entity::OnPostDeserialize(mode);
    RefreshWorldBounds();
}

void CompoundEntity::OnPreSerialize(u32 mode)
{
    Entity::OnPreSerialize(mode);
    BoundingBox4 partsBounds;
    if (!ComputePartsBounds(partsBounds))
        return;
    SetLocalBoundingBox(partsBounds);
    RefreshWorldBounds();
}

void CompoundEntity::OnSceneLoaded()
{
    Entity::OnSceneLoaded();
    Dynarray<Entity*> parts;
    GetParts(parts, true);
    for (Entity* part : parts)
    {
        // Parts made while the scene was read have neither: the scene stores
        // only the compound.
        if (part->GetGUID().IsNull())
        {
            part->_GenerateUniqueGUID();
            part->RecreateRenderingContext(true);
        }
        if (MeshEntity* mesh = MeshEntity::From(part))
            mesh->SetLocalColorProperty(m_localColor);
    }
}

u8 CompoundEntity::SetLayer(u8 layer)
{
    const u8 result = Entity::SetLayer(layer);
    Dynarray<Entity*> parts;
    GetParts(parts, true);
    for (Entity* part : parts)
        part->SetLayer(layer);
    return result;
}

void CompoundEntity::InitInGame()
{
    InitCompoundEntity();
}

void CompoundEntity::InitCompoundEntity()
{
    Entity::InitInGame();
    if (const CompoundTemplate* compoundTemplate = GetCompoundTemplate())
    {
        const DynarraySafe<CompoundTemplateElement>& elements = compoundTemplate->GetElements();
        i32 element = 0;
        for (i32 i = 0; i < GetChildCount() && element < elements.Size(); ++i)
        {
            Entity* child = GetChild(i);
            if (!IsPart(child))
                continue;
            if (elements[element].m_hiddenInGame)
                child->RaiseFlag(ENTITYFLAG_HIDDEN, true);
            ++element;
        }
    }
    Dynarray<Entity*> parts;
    GetParts(parts, true);
    for (Entity* part : parts)
        part->InitInGame();
    const EntityTemplate* entityTemplate = GetTemplate();
    if (entityTemplate != nullptr && entityTemplate->GetInitializationPassCount() != 0)
        EntityScriptHooks::ExecuteScript(this, "InitCompoundEntity");
}

void CompoundEntity::DrawEditorHelpers(u32 drawFlags)
{
    Entity::DrawEditorHelpers(drawFlags);
    DebugDrawQueue* queue = GetDebugDrawQueue();
    if (queue == nullptr || GetTemplate() == nullptr)
        return;
    Dynarray<Entity*> parts;
    GetParts(parts, false);
    if (!parts.IsEmpty())
        return;
    Vector colour;
    GetTemplate()->GetWireframeColor().ToLinearVector(colour);
    queue->DrawDebugBoxEx(GetLocalBounds().min, GetLocalBounds().max, GetGlobalLocationMatrix(), colour, 0,
                          0);
}

void CompoundEntity::RefreshRenderingState()
{
    Dynarray<Entity*> parts;
    GetParts(parts, true);
    for (Entity* part : parts)
        part->RefreshRenderingState();
}

void CompoundEntity::DrawDebugShape(const BoundingBox4& box, const Vector& colour) const
{
    Entity::DrawDebugShape(box, colour);
    DebugDrawQueue* queue = GetDebugDrawQueue();
    if (queue == nullptr)
        return;
    BoundingBox4 partsBounds;
    ComputePartsBounds(partsBounds);
    queue->DrawDebugBoxEx(partsBounds.min, partsBounds.max, GetGlobalLocationMatrix(), colour, 0, 0);
}
