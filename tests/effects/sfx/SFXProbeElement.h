/*
 * Gives effect tests an element definition and a context that render nothing and log the calls
 * they receive. A test sets the definition's public fields, Validate passes the masks on to the
 * base class, and CreateContext makes the context whose vectors and counters the test reads
 * afterwards. Draws are logged on the definition, so contexts made from one definition share a
 * single log.
 */
#pragma once
#include "effects/sfx/SFXElementContext.h"
#include "effects/sfx/SFXElementDefinition.h"

#include <new>
#include <vector>

namespace sfxprobe
{
// What the probe kind was asked to draw.
struct ProbeDraw
{
    Vector Colour;
    u32 PassBits;
    u32 Flags;
    Matrix World;
};

// A test element kind: masks set by hand, an optional own envelope in the
// first kind slot, and a context that records what the effect asks of it.
class ProbeElementDefinition final : public RTTIReflected<ProbeElementDefinition, SFXElementDefinition>
{
public:
    static constexpr const char* kRTTIClassName = "SFXTestProbeElementDefinition";
    static void RegisterRTTI(RTTIClassBuilder<ProbeElementDefinition>& builder) { (void)builder; }

    const char* GetClassName() const override { return kRTTIClassName; }
    SFXElementContext* CreateContext() const override;
    void Validate(bool blocking) override
    {
        // The base validates first, so the values set below are the ones that stand. Changing
        // PassMask, Shadow or Probe later has no effect until Validate runs again.
        SFXElementDefinition::Validate(blocking);
        SetPassMask(PassMask);
        SetCastsShadow(Shadow);
        SetProbeLit(Probe);
        if (WithKindEnvelope)
            AddAnimatedEnvelope(Kind, kSFXSlotKindFirst);
    }
    void Draw(const Matrix& world, const Vector& colour, SFXElementContext& context,
              const SFXDrawArguments& arguments) const override
    {
        (void)context;
        Draws.push_back({colour, arguments.passBits, arguments.flags, world});
    }
    const MeshTemplate* GetMeshTemplate() const override { return Mesh; }
    void RefreshMeshData() override { ++Refreshes; }

    u32 PassMask = 0x11;
    u8 Shadow = 0;
    u8 Probe = 0;
    bool WithKindEnvelope = false;
    TEnvelope<Vector> Kind;
    const MeshTemplate* Mesh = nullptr;
    int Refreshes = 0;
    // Mutable because Draw is const and still has to append to it.
    mutable std::vector<ProbeDraw> Draws;
};

class ProbeElementContext final : public SFXElementContext
{
public:
    void Start(u8 skip) override { Starts.push_back(skip); }
    void Stop() override { ++Stops; }
    void SetSpeedMultiplier(float multiplier) override { Speeds.push_back(multiplier); }
    void SetSpawnRateMultiplier(float multiplier) override { SpawnRates.push_back(multiplier); }
    // Keeps just the address for a test to compare; the old context may be gone by then.
    void CopyStateFrom(SFXElementContext& old) override { CopiedFrom = &old; }
    void OnDefinitionChanged(const SFXElementDefinition& definition, u32 index) override
    {
        (void)definition;
        Changed.push_back(index);
    }

    std::vector<u8> Starts;
    int Stops = 0;
    std::vector<float> Speeds;
    std::vector<float> SpawnRates;
    SFXElementContext* CopiedFrom = nullptr;
    std::vector<u32> Changed;
};

inline SFXElementContext* ProbeElementDefinition::CreateContext() const
{
    // Returns null when memory runs out instead of throwing. The body sits down here because it
    // needs the complete context type.
    return new (std::nothrow) ProbeElementContext();
}
} // namespace sfxprobe
