/*
 * Carries the scene root's settings from its reflected properties out to the renderer and the
 * entity manager. Loading and editing both enter through an override that runs the base handling
 * first and then pushes the stored values. Scene parameters take a longer way: the stored GUID is
 * resolved to a box through the entity services, and the box is activated by the installed
 * activator or by itself. The activator is shared by all scene entities.
 */
#include "scene/SceneEntity.h"

#include "reflection/TemplateTypeTable.h"
#include "renderer/SceneRenderSettings.h"
#include "renderer/VornexRenderer.h"
#include "renderer/lighting/RendererSceneData.h"
#include "scene/EntityManager.h"
#include "scene/SceneParametersEntity.h"
#include "scene/entities/EntityServices.h"
#include "scene/templates/SceneParametersTemplate.h"

static const RTTIRegistration<SceneEntity> s_sceneEntityRegistration;

namespace
{
// Indexed by the VisualizationMode values, so the order must match that enum: entry 3, DEFAULT, is
// kVisualizationDefault. The null ends the list.
const char* const kVisualizationModeNames[] = {"PC", "iPhone", "iPad2", "DEFAULT", nullptr};

// Scene-parameter flags of the blend to no parameters: switch the override
// off (2) over the system clock (8), at once.
constexpr u32 kNoSceneParamsFlags = 10;
SceneEntity::SceneParamsActivator s_activator = nullptr;
} // namespace

void SceneEntity::RegisterRTTI(RTTIClassBuilder<SceneEntity>& builder)
{
    builder.SetVersion(kClassVersion);
    builder.Add("Active scene param box", &SceneEntity::m_activeSceneParamBox);
    builder.Add("Requires common resources", &SceneEntity::m_requiresCommonResources);
    builder.Add("Allow mesh optimization", &SceneEntity::m_allowMeshOptimization);
    builder.Add("Universe bbox min y", &SceneEntity::m_universeMinY);
    builder.Add("Universe bbox max y", &SceneEntity::m_universeMaxY);
    builder.Add("Ground plane enabled", &SceneEntity::m_groundPlaneEnabled);
    builder.Add("Ground plane level", &SceneEntity::m_groundPlaneLevel);
    builder.Add("Scene tag", &SceneEntity::m_sceneTag);
    builder.Add("Visualization mode", &SceneEntity::m_visualizationMode, kPropertyEnumerated, nullptr,
                kVisualizationModeNames);
    builder.Add("TerrainLightmapPosBBox", &SceneEntity::m_terrainLightmapPosBBox, 0x2);
    builder.Add("TerrainLightmapUVBBox", &SceneEntity::m_terrainLightmapUVBBox, 0x2);
    builder.Add("TerrainLightmapUVMulAdd", &SceneEntity::m_terrainLightmapUVMulAdd, 0x2);
    builder.Add("Special tag", &SceneEntity::m_specialTag);
    builder.Add("Force disable FOV", &SceneEntity::m_forceDisableFOV).SinceVersion(2);
}

SceneEntity::SceneEntity()
{
    // Stored without the flag's effects: a new entity has nothing to hide yet.
    SetFlags(ENTITYFLAG_HIDDEN);
}

// The class test accepts derived classes too and must precede the static_cast, which checks
// nothing at run time.
SceneEntity* SceneEntity::From(Entity* entity)
{
    if (entity == nullptr || !entity->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<SceneEntity*>(entity);
}

void SceneEntity::SetSceneParamsActivator(SceneParamsActivator activator)
{
    s_activator = activator;
}

void SceneEntity::OnPropertyChanged(const char* propertyName)
{
    Entity::OnPropertyChanged(propertyName);
    // The property name is not examined: an edit of any property, even a tag, sends the height
    // range and scene parameters again.
    PushHeightRange();
    ActivateSceneParams();
}

void SceneEntity::OnPostDeserialize(u32 mode)
{
    Entity::OnPostDeserialize(mode);
    SceneRenderSettings& settings = GetSceneRenderSettings();
    // A stored 3 is replaced by the configured default at this moment, while a stored 1 is passed
    // on unchanged. The member itself keeps 3, so the next load follows the setting of that time.
    GetVornexRenderer().SetVisualisationMode(m_visualizationMode == kVisualizationDefault
                                                 ? settings.GetDefaultVisualizationMode()
                                                 : m_visualizationMode);
    PushHeightRange();
    GetRendererSceneData().SetTerrainLightmapMapping(m_terrainLightmapPosBBox, m_terrainLightmapUVBBox,
                                                     m_terrainLightmapUVMulAdd);
}

Entity* SceneEntity::FindActiveSceneParamBox(EntityServices& services) const
{
    Entity* box = m_activeSceneParamBox.IsNull() ? nullptr : services.FindEntityByGUID(m_activeSceneParamBox);
    // A GUID can name an entity of any kind, hence the kind test after the lookup.
    return box != nullptr && box->IsKindOf(ENTITY_SCENEPARAMBOX) ? box : nullptr;
}

void SceneEntity::ActivateSceneParams()
{
    EntityServices* services = EntityServices::GetInstalled();
    if (Entity* box = services != nullptr ? FindActiveSceneParamBox(*services) : nullptr)
    {
        if (s_activator != nullptr)
        {
            s_activator(*box);
            return;
        }
        // The box passed a kind test, but this is a class test; if it fails, control falls through
        // to the blend to no parameters.
        if (SceneParametersEntity* parameters = SceneParametersEntity::From(box))
        {
            parameters->Activate(ACTIVATESCENEPARAMSETFLAG_KILLOVERRIDEMODEIFANY, 0.0f);
            return;
        }
    }
    // Reached without services, without a valid box, or when a box has neither an activator nor
    // the expected class.
    GetRendererSceneData().ApplySceneParameters(nullptr, kNoSceneParamsFlags, 0.0f);
}

void SceneEntity::PushHeightRange() const
{
    EntityManager& manager = GetEntityManager();
    // Before the manager is initialised the range is not sent and nothing is queued; the members
    // keep it for the next push.
    if (manager.IsInitialised())
    {
        manager.SetSceneHeightRange(m_universeMinY, m_universeMaxY);
    }
}
