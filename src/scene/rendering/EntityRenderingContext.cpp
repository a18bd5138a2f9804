/*
 * Copies an entity's drawing state into a context for the render thread, then keeps its grid cells
 * and probe lighting in step as the world matrix changes. Drawing asks GetDrawMatrix for the
 * matrix, which is either the stored one or one turned to the camera. Destruction takes the
 * context out of the grid.
 */
#include "scene/rendering/EntityRenderingContext.h"

#include "core/random/Rand.h"
#include "renderer/VornexRenderer.h"
#include "renderer/lighting/RendererSceneData.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/entities/Entity.h"

namespace
{
// Far from any scene, so that no box centre counts as close to it.
constexpr float kNeverSampledCentre = 3.0e38f;

// "Rendering pass" 0..3 draws in passes 1..4; anything else in pass 1.
u32 MapRenderingPass(u8 pass)
{
    return pass <= 3 ? static_cast<u32>(pass) + 1 : 1;
}

Vector LinearWireframeColor(const EntityTemplate* entityTemplate)
{
    if (entityTemplate == nullptr)
        return Vector(1.0f, 1.0f, 1.0f, 1.0f);
    Vector colour;
    entityTemplate->GetWireframeColor().ToLinearVector(colour);
    return colour;
}
} // namespace

EntityRenderingContext::EntityRenderingContext(u32 entityId, Entity* entity, u32 creationFlags,
                                               const EntityTemplate* templateWithoutEntity)
    : RenderingContextBase(creationFlags), m_entityId(entityId)
{
    // White lighting holds until the first sampling replaces it.
    for (Vector& colour : m_probeLighting.cube)
        colour = Vector(1.0f, 1.0f, 1.0f, 1.0f);
    // No centre was sampled yet: the first sampling must not take the zero
    // vector for a centre it may keep the lighting of.
    m_probeLighting.centre = Vector(kNeverSampledCentre, kNeverSampledCentre, kNeverSampledCentre, 1.0f);
    if ((creationFlags & kContextCreationDrawVariant2) != 0)
        m_drawVariant = 2;
    // Without an entity only these three values are set here; the matrices, bounds, pass and layer
    // keep their member defaults.
    if (entity == nullptr)
    {
        m_randomId = static_cast<u32>(Rand());
        m_wireframeColor = LinearWireframeColor(templateWithoutEntity);
        m_sortOffset = templateWithoutEntity != nullptr ? templateWithoutEntity->GetSortOffset() : 0.0f;
        return;
    }
    const EntityTemplate* entityTemplate = entity->GetTemplate();
    m_world = entity->GetGlobalLocationMatrix();
    m_inverseWorld = entity->GetInversedGlobalLocationMatrix();
    m_localBounds = entity->GetLocalBounds();
    m_renderingPass = MapRenderingPass(entity->GetRenderingPass());
    m_blockRenderingMask = entity->GetBlockRenderingMask();
    m_minimumQualityLevel = entity->GetMinimumQualityLevel();
    m_layer = entity->GetLayer();
    // Without a template the face camera mode stays 0, so the context draws with its plain world
    // matrix.
    if (entityTemplate != nullptr)
    {
        m_faceCameraMode = entityTemplate->GetFaceCameraMode();
        m_faceCameraOffset = entityTemplate->GetFaceCameraOffset();
    }
    m_mirrored = (entity->GetEnforcedRenderingFlags() & kEnforcedRenderingMirrored) != 0;
    m_hidden = entity->CheckFlag(ENTITYFLAG_HIDDEN | ENTITYFLAG_DISABLE_UPDATE) != 0;
    m_wireframeColor = LinearWireframeColor(entityTemplate);
    m_randomId = entity->GetRandomId();
    // The template's offset needs both the entity's consent and a template; in every other case
    // the entity's own offset counts.
    m_sortOffset = entity->IsSortOffsetFromTemplate() && entityTemplate != nullptr
                       ? entityTemplate->GetSortOffset()
                       : entity->GetSortOffset();
    m_cameraDistanceSortMultiplier = entity->GetCameraDistanceSortOffsetMultiplier();
}

EntityRenderingContext::~EntityRenderingContext()
{
    // The grid's cells refer to this context, so it must leave them while its stored cell
    // rectangle still exists.
    LeaveGridCells();
    ResetSafePointers(false);
}

void EntityRenderingContext::ReleaseSelf()
{
    // The context must have been made with new, and the caller may not use it after this returns.
    delete this;
}

bool EntityRenderingContext::UpdateLighting(bool force)
{
    if ((m_creationFlags & kContextCreationProbeLighting) == 0)
        return force;
    const RendererSceneData& sceneData = GetRendererSceneData();
    sceneData.SampleLightProbes(m_probeLighting, m_localBounds, m_world, force);
    // The answer says whether a probe map exists, not whether a new sample was taken: it is also
    // true when the earlier lighting was kept.
    return !sceneData.GetLightProbeMap().IsEmpty();
}

void EntityRenderingContext::SetWorldMatrix(const Matrix& world, bool mirrored)
{
    m_world = world;
    // Mirroring is kept only for mode 0; in the other modes the drawn matrix is built from the
    // camera.
    m_mirrored = mirrored && m_faceCameraMode == 0;
    // Both updates work from the stored matrix, so they must follow its assignment. Lighting is
    // not forced, so a small move may keep the earlier sample.
    UpdateGridCells();
    if ((m_creationFlags & kContextCreationProbeLighting) != 0)
        UpdateLighting(false);
}

Matrix EntityRenderingContext::GetDrawMatrix() const
{
    if (m_faceCameraMode == 0)
        return m_world;
    // The camera the render thread draws with: the main thread's may
    // already be the next frame's (or the UI's).
    Matrix facing;
    // Built anew at each call and never stored, because the camera can move while m_world stays
    // the same. The stored matrix remains the entity's true placement.
    facing.LoadBillboard(m_world, m_faceCameraMode, GetVornexRenderer().GetRenderCamera().GetInverseView(),
                         m_faceCameraOffset);
    return facing;
}
