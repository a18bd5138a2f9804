#include "scene/templates/MeshTemplate.h"

#include "core/weak/SafePointer.h"
#include "reflection/SerializationMode.h"
#include "reflection/TemplateTypeTable.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "resources/templates/TemplateManager.h"
#include "scene/MeshEntity.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/animation/TargetingPoseTable.h"
#include "scene/templates/MeshTemplateAnimationItemDefinition.h"
#include "scene/templates/MeshTemplateAnimationOverlay.h"

#include <cstring>
#include <new>

static const RTTIRegistration<MeshTemplate> s_meshTemplateRegistration;
static const TemplateTypeRegistration s_meshTemplateType(ENTITY_MESH, ENTITY_NULL, "MeshTemplate");

namespace
{
const char* const kCollisionTypeNames[] = {"None", "Box", "Face", nullptr};
const char* const kPhysicsLoadingNames[] = {"Load as static body", "Load as dynamic body",
                                            "Don't load with scene", nullptr};

// Editor hints carried in the class record.
constexpr u32 kPropertyReadOnlyHint = 0x1;
// Editor hint bit carried by the collision boxes, the scales and the items.
constexpr u32 kPropertyHint2 = 0x2;
constexpr u32 kPropertyBitMaskHint = 0x200;
constexpr u32 kPropertyChoicesHint = 0x8000;

i32 s_globalMeshDetailLevel = 0;
} // namespace

i32 GetGlobalMeshDetailLevel()
{
    return s_globalMeshDetailLevel;
}

void SetGlobalMeshDetailLevel(i32 level)
{
    s_globalMeshDetailLevel = level;
}

void MeshTemplate::RegisterRTTI(RTTIClassBuilder<MeshTemplate>& builder)
{
    using T = MeshTemplate;
    builder.SetVersion(2);
    builder.Add("Imported from file", &T::m_importedFrom, kPropertyReadOnlyHint);
    builder.Add("Optimizable mesh", &T::m_optimizableMesh);
    builder.AddGroup("Physics", 15);
    builder.Add("Player collision type", &T::m_playerCollisionType, kPropertyEnumerated, nullptr,
                kCollisionTypeNames);
    builder.Add("Dynamic player collision", &T::m_dynamicPlayerCollision);
    builder.Add("Collision bounding box", &T::m_collisionBox, kPropertyHint2);
    builder.Add("Collision bounding box non source", &T::m_collisionBoxNonSource, kPropertyHint2);
    builder.Add("Rough LOS collision type", &T::m_roughLOSCollisionType, kPropertyEnumerated, nullptr,
                kCollisionTypeNames);
    builder.Add("Exact LOS collision type", &T::m_exactLOSCollisionType, kPropertyEnumerated, nullptr,
                kCollisionTypeNames);
    builder.Add("LOS mask", &T::m_losMask, kPropertyBitMaskHint);
    builder.Add("Expands walkable area", &T::m_expandsWalkableArea);
    builder.Add("PhysX scene loading behavior", &T::m_physicsLoading, kPropertyEnumerated, nullptr,
                kPhysicsLoadingNames);
    builder.Add("PhysX density (kg/m3)", &T::m_physicsDensity);
    builder.Add("PhysX restitution", &T::m_physicsRestitution);
    builder.Add("PhysX angular damping", &T::m_physicsAngularDamping);
    builder.Add("PhysX linear damping", &T::m_physicsLinearDamping);
    builder.Add("PhysX static friction", &T::m_physicsStaticFriction);
    builder.Add("PhysX dynamic friction", &T::m_physicsDynamicFriction);
    builder.AddGroup("Animation", 13);
    builder.Add("Animation tree definition", &T::m_animationTreeDefinition, kPropertyHintMultiLine);
    builder.Add("Animation driving bone", &T::m_animationDrivingBone);
    builder.Add("Animation source template", &T::m_animationSourceTemplate);
    builder.Add("Preset tree", &T::m_presetTree);
    builder.AddCustom(new MeshTemplateAnimationsProperty("Animations", 0), &T::m_animations);
    builder.AddPolyPointerArrayInXML("OverlaysList", &T::m_overlayLists, "",
                                     MeshTemplateAnimationOverlayList::kRTTIClassName);
    builder.Add("XSI animation scale", &T::m_animationScale, kPropertyHint2);
    builder.Add("XSI Animation Hierarchy Translation Scale", &T::m_hierarchyTranslationScale, kPropertyHint2)
        .SinceVersion(2);
    builder.Add("FakeShadow", &T::m_fakeShadow);
    builder.AddSG<NameString>("HeadA bone", &T::GetHeadABone, &T::SetHeadABone,
                              kPropertyChoicesHint | kPropertyEnumerated);
    builder.AddSG<NameString>("HeadB bone", &T::GetHeadBBone, &T::SetHeadBBone,
                              kPropertyChoicesHint | kPropertyEnumerated);
    builder.Add("Base animations tags", &T::m_baseAnimationTags);
    builder.AddPolyPointerArrayInXML("Animations Items", &T::m_itemDefinitions, "",
                                     MeshTemplateAnimationItemDefinition::kRTTIClassName, kPropertyHint2);
}

MeshTemplate::MeshTemplate() = default;

MeshTemplate::~MeshTemplate()
{
    for (MeshTemplateAnimationItemDefinition* item : m_itemDefinitions)
        delete item;
    for (MeshTemplateAnimationOverlayList* list : m_overlayLists)
        delete list;
    FreeLevels();
    RTTIValueTraits<RTTIText>::Release(m_importedFrom);
    RTTIValueTraits<RTTIText>::Release(m_animationTreeDefinition);
}

MeshTemplate* MeshTemplate::Of(EntityTemplate* entityTemplate)
{
    if (entityTemplate == nullptr || !entityTemplate->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<MeshTemplate*>(entityTemplate);
}

const MeshTemplate* MeshTemplate::Of(const EntityTemplate* entityTemplate)
{
    return Of(const_cast<EntityTemplate*>(entityTemplate));
}

void MeshTemplate::ResetSafePointers(bool recursive)
{
    EntityTemplate::ResetSafePointers(recursive);
    for (MeshTemplateAnimationOverlayList* list : m_overlayLists)
    {
        if (list != nullptr)
            list->ResetSafePointers(recursive);
    }
    for (MeshTemplateAnimationItemDefinition* item : m_itemDefinitions)
    {
        if (item != nullptr)
            item->ResetSafePointers(recursive);
    }
}

void MeshTemplate::ForwardToOwnedObjects()
{
    for (MeshTemplateAnimationOverlayList* list : m_overlayLists)
    {
        if (list != nullptr)
            list->ForwardToOwnedObjects();
    }
    for (MeshTemplateAnimationItemDefinition* item : m_itemDefinitions)
    {
        if (item != nullptr)
            item->ForwardToOwnedObjects();
    }
}

void MeshTemplate::OnPostDeserialize(u32 mode)
{
    ComputeAnimationIndexSpace();
    // Reads that open no reference batch leave the owned objects alone.
    if ((mode & kModeNoReferenceBatch) == 0)
        ForwardToOwnedObjects();
}

Entity* MeshTemplate::CreateEntity()
{
    return new (std::nothrow) MeshEntity();
}

void MeshTemplate::RequestDependencies()
{
    if (!m_animationSourceTemplate.IsEmpty())
        TemplateManager::Get().RequestTemplate(m_animationSourceTemplate.GetText());
    for (MeshTemplateAnimationItemDefinition* item : m_itemDefinitions)
    {
        if (item != nullptr)
            TemplateManager::Get().GetTemplateByGUID(item->m_templatePath, true);
    }
}

void MeshTemplate::SetResourceFlags(u32 flags)
{
    EntityTemplate::SetResourceFlags(flags);
    for (MeshTemplateRenderingData* data : m_meshData)
    {
        if (data != nullptr)
            data->AddResourceFlags(flags);
    }
}

bool MeshTemplate::_Load()
{
    const bool loaded = EntityTemplate::_Load();
    if (loaded)
        AcquireAnimationResources(false);
    BuildTargetingTables(false);
    return loaded;
}

void MeshTemplate::OnPropertyChanged(const char* propertyName)
{
    EntityTemplate::OnPropertyChanged(propertyName);
    bool hasHierarchy = false;
    for (MeshHierarchy* hierarchy : m_hierarchies)
    {
        if (hierarchy == nullptr)
            continue;
        hierarchy->ParseAnimationTree(m_animationTreeDefinition, GetName());
        hasHierarchy = true;
    }
    if (hasHierarchy)
    {
        BuildTargetingTables(true);
        RefreshEntitiesOfTemplate();
    }
    ComputeAnimationIndexSpace();
}

namespace
{
// Effects and physical effects may draw any mesh template, not only their
// own template: they hear of every edit.
bool DrawsOtherMeshTemplates(const Entity& entity)
{
    return entity.IsKindOf(ENTITY_SFX) || entity.IsKindOf(ENTITY_PHYSICALEFFECT);
}
} // namespace

void MeshTemplate::RefreshEntitiesOfTemplate()
{
    // A refresh may create or destroy entities: walk a weak copy.
    DynarraySafe<SafePointer<Entity>> entities;
    for (Entity* entity : GetLiveEntities())
    {
        if (entity->GetTemplate() == this || DrawsOtherMeshTemplates(*entity))
            entities.Add(SafePointer<Entity>(entity));
    }
    for (const SafePointer<Entity>& entry : entities)
    {
        Entity* entity = entry.Get();
        if (entity == nullptr)
            continue;
        if (entity->GetTemplate() == this && entity->GetRTTIClass()->IsKindOf(GetRTTIClassOf<MeshEntity>()))
            static_cast<MeshEntity*>(entity)->OnMeshTemplateReloaded();
        else if (DrawsOtherMeshTemplates(*entity))
            entity->NotifyMeshTemplateChanged(*this);
    }
}

void MeshTemplate::GetPropertyValueChoices(const char* propertyName, DynarraySafe<NameString>& choices)
{
    if (propertyName == nullptr ||
        (std::strcmp(propertyName, "HeadA bone") != 0 && std::strcmp(propertyName, "HeadB bone") != 0))
        return;
    ListBoneNames(choices, true);
    choices.Add(NameString());
}
