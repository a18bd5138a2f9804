#pragma once
#include "core/math/BoundingBox4.h"
#include "core/math/Envelope.h"
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "core/time/Time.h"
#include "effects/sfx/SFXElementDefinition.h"
#include "platform/Types.h"

class SFXContext;

// Flags of an element context.
inline constexpr u8 kSFXElementInFrameHook = 0x1; // takes part in the per-frame hook (meshes)
inline constexpr u8 kSFXElementRunning =
    0x2; // some envelope has not passed its last key, or the kind runs on
inline constexpr u8 kSFXElementNotLooping = 0x4; // no envelope is inside a loop that repeats

// The run-time state of one element of one playing effect: where the element
// stands on each of its envelopes, its placement in effect space and its
// local bounds. Kinds derive their own contexts (SFXElementDefinition::
// CreateContext) and add their state.
//
// Threads: created and initialised (Init) on the main thread by the effect
// context's builder; from the hand-over on, owned, updated and deleted by the
// render thread alone.
class SFXElementContext
{
public:
    SFXElementContext() = default;
    virtual ~SFXElementContext() = default;
    SFXElementContext(const SFXElementContext&) = delete;
    SFXElementContext& operator=(const SFXElementContext&) = delete;

    // Main thread. `placement` is the effect's placement frame the element
    // stands in; `renderFlags` and `minimumQuality` are the owning context's;
    // `preview` is 1 in a template preview (no kind acts on it). The base
    // samples position, rotation and scale and builds ElementMatrix.
    virtual void Init(const SFXElementDefinition& definition, const Matrix& placement, u32 renderFlags,
                      u8 minimumQuality, u8 preview);
    virtual void SetSpeedMultiplier(float multiplier) { (void)multiplier; }
    virtual void SetSpawnRateMultiplier(float multiplier) { (void)multiplier; }
    virtual void Start(u8 skip) { (void)skip; }
    virtual void StopSound(float fadeSeconds) { (void)fadeSeconds; }
    virtual void Stop() {}
    // One frame: `clock` is the chosen clock's current time, `dt` the scaled
    // step. The base advances the animated envelopes (AdvanceEnvelopes) and
    // rebuilds ElementMatrix; kinds call it first.
    virtual void Update(Time clock, float dt, const SFXElementDefinition& definition,
                        const Matrix& placement);
    // Advances the animated envelopes by `seconds`.
    virtual void AdvanceTime(const SFXElementDefinition& definition, float seconds);
    // A rebuild that keeps state: take over what the old context of the same
    // element was doing (the envelope states are already copied).
    virtual void CopyStateFrom(SFXElementContext& old) { (void)old; }
    virtual void OnDefinitionChanged(const SFXElementDefinition& definition, u32 index)
    {
        (void)definition;
        (void)index;
    }
    // Whether the kind keeps the element running whatever its envelopes say.
    virtual bool KeepsRunning(const SFXElementDefinition& definition, float dt) const
    {
        (void)definition;
        (void)dt;
        return false;
    }
    // The nested effect of an embedded-effect element; null for the others.
    virtual SFXContext* GetEmbeddedContext() { return nullptr; }
    // Rewinds every animated envelope and rebuilds ElementMatrix from
    // position, rotation and scale (no pivot until the next update).
    virtual void Reset(const SFXElementDefinition& definition);

    // Step 1 of Update: clears the running flag and sets not-looping; when
    // the kind keeps running, sets running and clears not-looping and stops;
    // else advances every animated envelope by `dt`: one that has not
    // finished sets running, one still inside a repeating loop clears
    // not-looping.
    void AdvanceEnvelopes(const SFXElementDefinition& definition, float dt);
    // ElementMatrix from the sampled position, rotation, scale and pivot.
    void RebuildElementMatrix(const SFXElementDefinition& definition);

    EnvelopeState& GetState(u8 slot) { return m_states[slot < kSFXSlotCount ? slot : 0]; }
    const EnvelopeState& GetState(u8 slot) const { return m_states[slot < kSFXSlotCount ? slot : 0]; }

    BoundingBox4 Bounds = BoundingBox4::UNITCUBE3D;
    Matrix ElementMatrix = Matrix::ONE;
    Vector LocalColor{1.0f, 1.0f, 1.0f, 1.0f};
    u8 Flags = 0;

private:
    EnvelopeState m_states[kSFXSlotCount]{};
};
