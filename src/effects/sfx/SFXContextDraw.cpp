// The effect context's drawing entries (render thread): the scene passes,
// the shadow map, the outlines and the per-frame hook.
#include "effects/sfx/SFXContext.h"
#include "effects/sfx/SFXDefinition.h"
#include "effects/sfx/SFXElementContext.h"
#include "effects/sfx/SFXElementDefinition.h"
#include "renderer/VornexRenderer.h"
#include "renderer/lighting/RendererSceneData.h"
#include "renderer/lighting/SceneParametersWrapper.h"

#include <cstring>

namespace
{
// Flags of the pass calls.
constexpr u32 kDrawNothing = 0x1;
constexpr u32 kDrawMeshesOnly = 0x10;
constexpr u32 kDrawTacticalView = 0x1000;
constexpr u32 kDrawTacticalExtendedView = 0x2000;
// The pass bit of outlined elements.
constexpr u32 kPassOutlined = 0x20;
// Meshes of contexts with render flag 0x4 animate on this clock.
constexpr u32 kGameplayClockIndex = 2;

// Picks a single view per call by testing the extended flag first: flags 0x3000 carry both
// tactical bits and give the extended view, 0x1000 alone gives the tactical view, and 0 falls
// through to combat. Callers with no flags rely on that last case.
u32 ViewBit(u32 flags)
{
    if ((flags & kDrawTacticalExtendedView) != 0)
        return kSFXViewTacticalExtended;
    if ((flags & kDrawTacticalView) != 0)
        return kSFXViewTactical;
    return kSFXViewCombat;
}

// The comparison is written so that a NaN component also becomes 0, since NaN > 0 is false. For
// example (-0.2, 0.5, 1.5, 1) gives (0, 0.5, 1.5, 1); nothing is capped from above, so bright
// values survive.
Vector ClampedBelowAtZero(const Vector& v)
{
    return Vector(v.x > 0.0f ? v.x : 0.0f, v.y > 0.0f ? v.y : 0.0f, v.z > 0.0f ? v.z : 0.0f,
                  v.w > 0.0f ? v.w : 0.0f);
}

// The element's colour envelope at its state, in linear light; false when
// its alpha leaves the element undrawn.
bool SampleLinearColour(const SFXElementDefinition& element, const SFXElementContext& context, Vector& linear)
{
    // The alpha test runs on the linear value before any clamp or tint, so negative and NaN alphas
    // also return false. `linear` is written even then, and callers drop it.
    HDRColor sampled;
    element.GetColor().Sample(context.GetState(kSFXSlotColor), sampled);
    sampled.ToLinearVector(linear);
    return linear.w > 0.0f;
}
} // namespace

Matrix SFXContext::ElementWorld(const SFXElementDefinition& element, const SFXElementContext& context,
                                const Matrix& scaled, const Matrix& unscaled) const
{
    Matrix world;
    // The frame decides whether the effect's scale reaches this element: one that scales with its
    // parent gets the scaled axis rows, any other the unit-length ones. Both frames carry the same
    // translation, so the choice never moves the effect's origin.
    world.Mul(element.ScalesWithParent() ? scaled : unscaled, context.ElementMatrix);
    const u32 mode = element.GetFaceCameraMode();
    if (mode == 0)
        return world;
    Matrix facing;
    // The billboard is built from the finished world matrix, so placement and element matrix must
    // be combined first. Mode 0 has already returned, which leaves the render camera untouched for
    // elements that do not face it.
    facing.LoadBillboard(world, mode, GetVornexRenderer().GetRenderCamera().GetInverseView(),
                         element.GetFaceCameraOffset());
    return facing;
}

bool SFXContext::ElementColour(const SFXElementDefinition& element, const SFXElementContext& context,
                               const Vector& handedOn, Vector& out) const
{
    Vector linear;
    if (!SampleLinearColour(element, context, linear))
        return false;
    // Only the sampled colour is clamped. The handed-on tint and LocalColor multiply afterwards,
    // so a tint that takes alpha to 0 does not make this function return false; only the sampled
    // alpha does.
    out = Vector::Mul4(Vector::Mul4(ClampedBelowAtZero(linear), handedOn), context.LocalColor);
    // The scene multiplier needs the consent of both the context and the element. With no active
    // scene parameters the colour stays as computed above, and the element is still drawn.
    if (m_useEffectColorMultiplier != 0 && element.UsesEffectColorMultiplier())
    {
        if (const SceneParametersWrapper* scene = GetRendererSceneData().GetActiveSceneParameters())
            out = Vector::Mul4(out, scene->Post.SFXColorMultiplier);
    }
    return true;
}

void SFXContext::Draw(const Matrix& world, void* out, u32 flags, u32 passBits)
{
    (void)world;
    if (m_playing == 0 || m_definition == nullptr)
        return;
    // An effect drawn again is updated again.
    Register();
    // This test follows Register, so a call with flag 0x1 draws no element yet still puts a
    // playing context back on the list that UpdateAll walks.
    if ((flags & kDrawNothing) != 0)
        return;
    // White is the neutral factor: with a null `out` the product below is just the context's own
    // multipliers. `out` is only read here, never written.
    Vector given(1.0f, 1.0f, 1.0f, 1.0f);
    if (out != nullptr)
        std::memcpy(&given, out, sizeof(given));
    // These factors are the same for the whole effect, so they are multiplied once before the
    // loop; ElementColour adds the parts that differ per element.
    const Vector handedOn = Vector::Mul4(Vector::Mul4(GetLinearColorMultiplier(), m_colorMultiplier), given);
    const u32 view = ViewBit(flags);

    Matrix scaled;
    Matrix unscaled;
    BuildPlacementFrames(m_world, m_definition->GetScaleForAllElements(), scaled, unscaled);
    SFXDrawArguments arguments;
    arguments.passBits = passBits;
    arguments.flags = flags;
    arguments.probeLighting = &m_probeLighting;
    arguments.clockIndex = (m_creationFlags & kSFXFlagGameplayClock) != 0 ? kGameplayClockIndex : 0;
    for (u32 i = 0; i < m_elementCount; ++i)
    {
        const SFXElementDefinition* element = ElementAt(i);
        // An element must share at least one bit with the requested passes and also belong to the
        // view. The null test has to come first, as it covers empty slots too.
        if (element == nullptr || (passBits & element->GetPassMask()) == 0 ||
            (element->GetViewMask() & view) == 0)
            continue;
        if ((flags & kDrawMeshesOnly) != 0 && !element->IsMeshElement())
            continue;
        // Dereferencing the slot is valid because ElementAt returned non-null, which it does only
        // when the context at this index exists. The other loops here lean on the same guarantee.
        SFXElementContext& context = *m_elementContexts[i];
        Vector colour;
        if (!ElementColour(*element, context, handedOn, colour))
            continue;
        element->Draw(ElementWorld(*element, context, scaled, unscaled), colour, context, arguments);
    }
}

// Unlike Draw, this entry does not call Register, so casting a shadow does not by itself bring a
// context back into the per-frame update.
void SFXContext::DrawWithMirror(bool mirrored, u32 flags, const Matrix& inverseLightView)
{
    (void)mirrored;
    (void)inverseLightView;
    if (m_playing == 0 || m_definition == nullptr)
        return;
    const u32 view = ViewBit(flags);
    Matrix scaled;
    Matrix unscaled;
    BuildPlacementFrames(m_world, m_definition->GetScaleForAllElements(), scaled, unscaled);
    for (u32 i = 0; i < m_elementCount; ++i)
    {
        const SFXElementDefinition* element = ElementAt(i);
        if (element == nullptr || element->CastsShadow() == 0 || (element->GetViewMask() & view) == 0)
            continue;
        SFXElementContext& context = *m_elementContexts[i];
        Vector linear;
        // The colour serves only as a visibility test and is not passed on. Tints are left out of
        // it, so an element whose alpha is brought to 0 by a tint alone still casts its shadow.
        if (!SampleLinearColour(*element, context, linear))
            continue;
        element->DrawShadow(ElementWorld(*element, context, scaled, unscaled), context);
    }
}

u32 SFXContext::GetDrawMask() const
{
    if (m_playing == 0 || m_definition == nullptr)
        return 0;
    // The outline pass asks without flags: the combat view.
    const u32 view = ViewBit(0);
    u32 mask = 0;
    for (u32 i = 0; i < m_elementCount; ++i)
    {
        const SFXElementDefinition* element = ElementAt(i);
        // Masks of all outlined elements are merged by OR, so two elements returning 0x1 and 0x4
        // give 0x5. The result is 0 when none qualifies.
        if (element != nullptr && (element->GetPassMask() & kPassOutlined) != 0 &&
            (element->GetViewMask() & view) != 0)
            mask |= element->GetOutlineMask(*m_elementContexts[i]);
    }
    return mask;
}

bool SFXContext::DrawInCurrentPass(u32 flags)
{
    if (m_playing == 0 || m_definition == nullptr)
        return false;
    const u32 view = ViewBit(flags);
    Matrix scaled;
    Matrix unscaled;
    BuildPlacementFrames(m_world, m_definition->GetScaleForAllElements(), scaled, unscaled);
    bool drew = false;
    for (u32 i = 0; i < m_elementCount; ++i)
    {
        const SFXElementDefinition* element = ElementAt(i);
        if (element == nullptr || (element->GetPassMask() & kPassOutlined) == 0 ||
            (element->GetViewMask() & view) == 0)
            continue;
        SFXElementContext& context = *m_elementContexts[i];
        // No colour is sampled here, so an element whose alpha is currently 0 still reaches
        // DrawOutline and makes the function return true.
        element->DrawOutline(ElementWorld(*element, context, scaled, unscaled), context);
        drew = true;
    }
    return drew;
}

void SFXContext::FrameHook()
{
    if (m_playing == 0 || m_definition == nullptr)
        return;
    const u32 view = ViewBit(0);
    // The same product as in Draw without the caller's colour, as this hook receives none.
    const Vector handedOn = Vector::Mul4(GetLinearColorMultiplier(), m_colorMultiplier);
    Matrix scaled;
    Matrix unscaled;
    BuildPlacementFrames(m_world, m_definition->GetScaleForAllElements(), scaled, unscaled);
    for (u32 i = 0; i < m_elementCount; ++i)
    {
        const SFXElementDefinition* element = ElementAt(i);
        if (element == nullptr || (element->GetViewMask() & view) == 0)
            continue;
        SFXElementContext& context = *m_elementContexts[i];
        Vector colour;
        // The flag is tested first, so elements outside the hook skip the colour sampling
        // altogether.
        if ((context.Flags & kSFXElementInFrameHook) == 0 ||
            !ElementColour(*element, context, handedOn, colour))
            continue;
        element->DrawHook(ElementWorld(*element, context, scaled, unscaled), colour, context);
    }
}
