/*
 * Plays a mesh inside a running effect, along with its animation when the definition supplies one.
 * Init works out the playback speed and bounds, then posts a deferred call carrying two pointers;
 * ExecuteSetUp reads them back and _SetUp links the mesh data and builds the pose. Update then
 * moves the progress on and evaluates the pose through one shared workspace, and GetBones hands
 * the resulting palette out. m_pose stays null for a mesh without a usable skeleton or animation,
 * and both Update and GetBones take that as nothing to do.
 */
#include "core/random/RandomLCG.h"
#include "effects/sfx/elements/SFXMeshElement.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "scene/animation/AnimationParams.h"
#include "scene/animation/MeshEvaluationWorkspace.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/animation/MeshHierarchyInstance.h"
#include "scene/animation/XSIAnimation.h"
#include "scene/templates/MeshTemplate.h"
#include "scene/templates/MeshTemplateAnimationPreset.h"

#include <cmath>

namespace
{
// The skeleton node effect meshes play their animation on.
const NameString& RootNode()
{
    static const NameString s_root("root");
    return s_root;
}

// The render thread's scratch evaluator: mesh entities evaluate on the main
// thread with theirs, effect meshes here with this one.
MeshEvaluationWorkspace& RenderSideWorkspace()
{
    static MeshEvaluationWorkspace s_workspace;
    return s_workspace;
}
// Made before the first frame rather than during one.
[[maybe_unused]] MeshEvaluationWorkspace& s_renderSideWorkspace = RenderSideWorkspace();

// A hierarchy without bones counts as no skeleton, so callers need a single null test to cover a
// missing mesh, a missing hierarchy and an empty one.
const MeshHierarchy* SkeletonOf(const MeshTemplate* mesh)
{
    const MeshHierarchy* skeleton = mesh != nullptr ? mesh->GetCurrentHierarchy() : nullptr;
    return skeleton != nullptr && skeleton->GetBoneCount() > 0 ? skeleton : nullptr;
}
} // namespace

SFXMeshElementContext::SFXMeshElementContext()
{
    // Meshes take part in the effect's per-frame hook.
    Flags |= kSFXElementInFrameHook;
}

SFXMeshElementContext::~SFXMeshElementContext()
{
    // The context owns the pose that _SetUp allocated; for a mesh that never got one this deletes
    // null, which does nothing.
    delete m_pose;
}

MeshTemplateRenderingData* SFXMeshElementContext::GetMeshData() const
{
    return m_meshData.Get();
}

void SFXMeshElementContext::Init(const SFXElementDefinition& definition, const Matrix& placement,
                                 u32 renderFlags, u8 minimumQuality, u8 preview)
{
    SFXElementContext::Init(definition, placement, renderFlags, minimumQuality, preview);
    const auto& mesh = static_cast<const SFXMeshElementDefinition&>(definition);
    Bounds = mesh.GetMeshBounds();
    m_randomOffset = static_cast<float>(RandomLCG()) / 65536.0f;
    m_animationSpeed = 1.0f;
    const i32 slot = mesh.FindAnimationSlot(true);
    if (slot >= 0)
    {
        const MeshTemplateAnimationPreset* preset = mesh.GetAnimationTemplate()->GetPresetForSlot(slot);
        // Speed is progress per second: a preset time of 4 gives 0.25, one full pass in four
        // seconds. A zero or negative time keeps the 1.0 set above and avoids the division.
        if (preset != nullptr && preset->m_time > 0.0f)
            m_animationSpeed = 1.0f / preset->m_time;
    }
    // The reserved size has to match the two pointers written below, and ExecuteSetUp has to read
    // them in the same order: context first, then definition.
    RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall(&SFXMeshElementContext::ExecuteSetUp, 0,
                                                                  2 * RenderTaskWriter::kPointerBytes);
    writer.WritePointer(this);
    writer.WritePointer(&mesh);
}

void SFXMeshElementContext::ExecuteSetUp(u32 subCommand, RenderTaskReader& reader)
{
    (void)subCommand;
    auto* context = reader.ReadPointer<SFXMeshElementContext>();
    const auto* definition = reader.ReadPointer<const SFXMeshElementDefinition>();
    if (context != nullptr && definition != nullptr)
        context->_SetUp(*definition);
}

void SFXMeshElementContext::_SetUp(const SFXMeshElementDefinition& definition)
{
    const MeshTemplate* mesh = definition.GetHeldMeshTemplate();
    // Linked before the animation checks, so a mesh that leaves through one of the early returns
    // still has its data to draw.
    _Link(mesh != nullptr ? mesh->GetCurrentMeshData() : nullptr);
    // The old pose goes before the early returns as well: a set-up that finds no animation must
    // not leave an earlier pose behind.
    delete m_pose;
    m_pose = nullptr;

    const MeshHierarchy* skeleton = SkeletonOf(mesh);
    const i32 slot = definition.FindAnimationSlot(false);
    MeshTemplate* source = definition.GetAnimationTemplate();
    if (skeleton == nullptr || slot < 0 || source == nullptr)
        return;
    const MeshTemplateAnimationPreset* preset = source->GetPresetForSlot(slot);
    if (preset == nullptr || preset->GetAnimationResource() == nullptr)
        return;
    AnimationParams params;
    // On the system clock, without the animation's sounds: the element
    // drives the progress itself.
    params.Flags = (params.Flags | ANIMFLAG_SYSTEMTIME) & ~ANIMFLAG_SOUNDS;
    params.AnimationIndex = slot;
    m_pose = new MeshHierarchyInstance(skeleton->GetPaletteCount(), skeleton->GetTreeNodeCount(), nullptr);
    // No template for the player: it would count itself as a user of the
    // template (a main-thread count whose last release unloads the template)
    // from this thread. The definition's references keep both templates.
    auto* animation = new XSIAnimation(params, *preset, nullptr, slot);
    // The pose takes the animation over only when the start succeeds; otherwise it is still owned
    // here and deleted. The pose itself stays in either case, so Update goes on evaluating it.
    if (!m_pose->StartAnimation(*skeleton, RootNode(), animation, mesh->GetAnimationScale(),
                                mesh->GetHierarchyTranslationScale()))
        delete animation;
}

void SFXMeshElementContext::_Link(MeshTemplateRenderingData* data)
{
    m_meshData = data;
}

// Only the mesh data is linked anew; the pose, the speed and the phase stay as they were.
void SFXMeshElementContext::OnDefinitionChanged(const SFXElementDefinition& definition, u32 index)
{
    (void)index;
    const MeshTemplate* mesh = static_cast<const SFXMeshElementDefinition&>(definition).GetHeldMeshTemplate();
    _Link(mesh != nullptr ? mesh->GetCurrentMeshData() : nullptr);
}

void SFXMeshElementContext::Update(Time clock, float dt, const SFXElementDefinition& definition,
                                   const Matrix& placement)
{
    SFXElementContext::Update(clock, dt, definition, placement);
    const auto& mesh = static_cast<const SFXMeshElementDefinition&>(definition);
    const MeshTemplate* meshTemplate = mesh.GetHeldMeshTemplate();
    const MeshHierarchy* skeleton = SkeletonOf(meshTemplate);
    if (m_pose == nullptr || skeleton == nullptr)
        return;
    // An enabled progress envelope sets the position outright: dt and m_animationSpeed are
    // ignored, and m_phase keeps its value.
    if (mesh.GetAnimationProgress().IsEnabled())
    {
        Vector sampled;
        mesh.GetAnimationProgress().Sample(GetState(kSFXSlotKindFirst), sampled);
        m_progress = sampled.x;
    }
    else
    {
        // Subtracting the floor wraps the phase into one pass: phase 0.9 with dt 0.5 and speed 0.4
        // gives 1.3 - 0.2, that is 1.1, which becomes 0.1.
        const float advanced = dt * m_animationSpeed + m_phase;
        m_phase = advanced - std::floor(advanced);
        m_progress = m_phase;
    }
    m_pose->SetRootProgress(m_progress);
    // Progress and world matrix may both differ from the last update, so the earlier evaluation is
    // discarded before Evaluate runs.
    m_pose->InvalidateEvaluation();
    Matrix world;
    world.Mul(placement, ElementMatrix);
    m_pose->Evaluate(RenderSideWorkspace(), *skeleton, meshTemplate->GetHierarchyTranslationScale(), &world);
}

const BonePaletteMatrix* SFXMeshElementContext::GetBones(u32& count) const
{
    // Cleared before any test, so a null result always comes with a count of 0.
    count = 0;
    if (m_pose == nullptr || m_pose->GetPaletteCount() == 0)
        return nullptr;
    count = m_pose->GetPaletteCount();
    // The palette is 12 floats per entry, the renderer's palette layout.
    return reinterpret_cast<const BonePaletteMatrix*>(m_pose->GetSkinningMatrices());
}
