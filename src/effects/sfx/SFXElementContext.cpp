/*
 * Moves one playing element along its envelopes and turns the sampled values into its
 * ElementMatrix. Update first advances the states, which also settles the running and not-looping
 * flags, then samples them, so the matrix shows the time after the step. The envelopes and their
 * slots come from the definition's animated list, which Validate must have filled beforehand.
 */
#include "effects/sfx/SFXElementContext.h"

namespace
{
// The transform of position, rotation and scale sampled at their states.
Matrix SampledTransform(const SFXElementDefinition& definition, const SFXElementContext& context)
{
    Vector position;
    Vector rotation;
    Vector scale;
    definition.GetPosition().Sample(context.GetState(kSFXSlotPosition), position);
    definition.GetRotation().Sample(context.GetState(kSFXSlotRotation), rotation);
    definition.GetScale().Sample(context.GetState(kSFXSlotScale), scale);
    Matrix transform;
    transform.LoadComplexTransformation(position, rotation, scale);
    return transform;
}
} // namespace

void SFXElementContext::Init(const SFXElementDefinition& definition, const Matrix& placement, u32 renderFlags,
                             u8 minimumQuality, u8 preview)
{
    (void)placement;
    (void)renderFlags;
    (void)minimumQuality;
    (void)preview;
    ElementMatrix = SampledTransform(definition, *this);
}

void SFXElementContext::Update(Time clock, float dt, const SFXElementDefinition& definition,
                               const Matrix& placement)
{
    (void)clock;
    (void)placement;
    AdvanceEnvelopes(definition, dt);
    RebuildElementMatrix(definition);
}

// Only the states and flags move here; ElementMatrix keeps its old value until the next rebuild.
void SFXElementContext::AdvanceTime(const SFXElementDefinition& definition, float seconds)
{
    AdvanceEnvelopes(definition, seconds);
}

void SFXElementContext::Reset(const SFXElementDefinition& definition)
{
    // Rewinding comes first, since the matrix is sampled from these states.
    for (const SFXAnimatedEnvelope& pair : definition.GetAnimatedEnvelopes())
        pair.envelope->Rewind(GetState(pair.slot));
    ElementMatrix = SampledTransform(definition, *this);
}

void SFXElementContext::AdvanceEnvelopes(const SFXElementDefinition& definition, float dt)
{
    Flags = static_cast<u8>((Flags & ~kSFXElementRunning) | kSFXElementNotLooping);
    if (KeepsRunning(definition, dt))
    {
        // The early return leaves the envelope states where they stand.
        Flags = static_cast<u8>((Flags | kSFXElementRunning) & ~kSFXElementNotLooping);
        return;
    }
    for (const SFXAnimatedEnvelope& pair : definition.GetAnimatedEnvelopes())
    {
        EnvelopeState& state = GetState(pair.slot);
        if (!pair.envelope->AdvanceTime(state, dt))
            Flags |= kSFXElementRunning;
        // With two loops, m_currentLoop 0 or 1 clears the flag and 2 leaves it. One such envelope
        // is enough, as nothing later in the pass sets it again.
        if (state.m_currentLoop < pair.envelope->Loops().Size())
            Flags = static_cast<u8>(Flags & ~kSFXElementNotLooping);
    }
}

void SFXElementContext::RebuildElementMatrix(const SFXElementDefinition& definition)
{
    // For example, pivot (1, 0, 0), scale 2, no rotation and position (5, 0, 0) take the local
    // origin to (1, 0, 0), (2, 0, 0) and then (7, 0, 0).
    const Matrix transform = SampledTransform(definition, *this);
    Vector pivot;
    definition.GetPivotEnvelope().Sample(GetState(kSFXSlotPivot), pivot);
    Matrix pivotTranslation;
    pivotTranslation.LoadTranslation(pivot);
    // The pivot moves a point first; scale, rotation and translation follow.
    ElementMatrix.Mul(transform, pivotTranslation);
}
