#pragma once
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "reflection/SimpleGUID.h"
#include "scene/entities/Entity.h"

class EntityServices;

// The root entity of a scene: it carries the settings of the scene as a
// whole (the active scene-parameter box, the vertical extent of the universe,
// the ground plane, tags, the visualisation mode, the terrain lightmap
// mapping) and pushes them to the entity manager and the renderer whenever
// it is loaded or edited. A new scene entity is hidden. Main thread only.
class SceneEntity : public RTTIReflected<SceneEntity, Entity>
{
public:
    static constexpr const char* kRTTIClassName = "SceneEntity";
    static constexpr u32 kClassVersion = 2;
    // Entity itself is not made by name; the scene root is.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<SceneEntity>& builder);

    // Values of "Visualization mode"; kVisualizationDefault stands for the
    // renderer's configured default.
    enum VisualizationMode : u32
    {
        kVisualizationPC = 0,
        kVisualizationIPhone = 1,
        kVisualizationIPad2 = 2,
        kVisualizationDefault = 3,
    };

    SceneEntity();
    ~SceneEntity() override = default;
    SceneEntity(const SceneEntity&) = delete;
    SceneEntity& operator=(const SceneEntity&) = delete;

    // The scene entity behind `entity`; null when it is none.
    static SceneEntity* From(Entity* entity);

    // The entity's own handling, then the universe height range to the entity
    // manager and the scene parameters (ActivateSceneParams).
    void OnPropertyChanged(const char* propertyName) override;
    // The entity's own handling, then the visualisation mode, the universe
    // height range and the terrain lightmap mapping pushed out.
    void OnPostDeserialize(u32 mode) override;

    // Activates the scene-parameter box named by "Active scene param box"
    // when it exists and is one; otherwise tells the renderer to blend to no
    // scene parameters at once.
    void ActivateSceneParams();
    // The entity "Active scene param box" names, looked up in `services`,
    // when it exists and is a scene-parameter box; else null.
    Entity* FindActiveSceneParamBox(EntityServices& services) const;

    // A box is activated with flags 2 and no blend time; an installed
    // activator takes the place of that activation (null: the box's own).
    using SceneParamsActivator = void (*)(Entity& box);
    static void SetSceneParamsActivator(SceneParamsActivator activator);

    const SimpleGUID& GetActiveSceneParamBox() const { return m_activeSceneParamBox; }
    void SetActiveSceneParamBox(const SimpleGUID& guid) { m_activeSceneParamBox = guid; }
    bool RequiresCommonResources() const { return m_requiresCommonResources; }
    bool AllowsMeshOptimization() const { return m_allowMeshOptimization; }
    bool IsGroundPlaneEnabled() const { return m_groundPlaneEnabled; }
    float GetGroundPlaneLevel() const { return m_groundPlaneLevel; }
    float GetUniverseMinY() const { return m_universeMinY; }
    float GetUniverseMaxY() const { return m_universeMaxY; }
    void SetUniverseHeightRange(float minY, float maxY)
    {
        m_universeMinY = minY;
        m_universeMaxY = maxY;
    }
    const NameString& GetSceneTag() const { return m_sceneTag; }
    const NameString& GetSpecialTag() const { return m_specialTag; }
    u32 GetVisualizationMode() const { return m_visualizationMode; }
    void SetVisualizationMode(u32 mode) { m_visualizationMode = mode; }
    const Vector& GetTerrainLightmapPosBBox() const { return m_terrainLightmapPosBBox; }
    const Vector& GetTerrainLightmapUVBBox() const { return m_terrainLightmapUVBBox; }
    const Vector& GetTerrainLightmapUVMulAdd() const { return m_terrainLightmapUVMulAdd; }
    bool IsFOVForceDisabled() const { return m_forceDisableFOV; }

private:
    void PushHeightRange() const;

    SimpleGUID m_activeSceneParamBox;
    bool m_requiresCommonResources = true;
    bool m_allowMeshOptimization = true;
    bool m_groundPlaneEnabled = true;
    float m_groundPlaneLevel = 0.0f;
    float m_universeMinY = -25.0f;
    float m_universeMaxY = 200.0f;
    NameString m_sceneTag;
    NameString m_specialTag;
    Vector m_terrainLightmapPosBBox{0.0f, 0.0f, 1.0f, 1.0f};
    Vector m_terrainLightmapUVBBox{0.0f, 0.0f, 1.0f, 1.0f};
    Vector m_terrainLightmapUVMulAdd{0.0f, 0.0f, 1.0f, 1.0f};
    u32 m_visualizationMode = kVisualizationDefault;
    bool m_forceDisableFOV = false;
};
