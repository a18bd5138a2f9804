#pragma once
#include "effects/particles/ParticleSystemContext.h"

// The one window the particle tests have into a running system's render-side
// record (the context befriends this class). Every test program that needs
// more adds a line here rather than a class of its own.
class ParticleSystemContextTestAccess
{
public:
    static void Init(ParticleSystemContext& context, MeshTemplateRenderingData* meshData = nullptr)
    {
        context._Init(meshData);
    }
    static void PublishBounds(ParticleSystemContext& context) { context._PublishBounds(); }
    static void LinkActive(ParticleSystemContext& context) { context._LinkActive(); }
    static void LinkPaused(ParticleSystemContext& context) { context._LinkPaused(); }

    static u32& First(ParticleSystemContext& context) { return context.m_first; }
    static u32& Count(ParticleSystemContext& context) { return context.m_count; }
    static u32& PausedFirst(ParticleSystemContext& context) { return context.m_pausedFirst; }
    static u32& PausedCount(ParticleSystemContext& context) { return context.m_pausedCount; }
    static u32& LastDrawnFrame(ParticleSystemContext& context) { return context.m_lastDrawnFrame; }
    static bool& RestorePending(ParticleSystemContext& context) { return context.m_restorePending; }
    static float& PendingTime(ParticleSystemContext& context) { return context.m_pendingTime; }
    static Time& SimulatedTime(ParticleSystemContext& context) { return context.m_simulatedTime; }
    static Time& TimeOrigin(ParticleSystemContext& context) { return context.m_timeOrigin; }
    static Time& LastEmissionTime(ParticleSystemContext& context) { return context.m_lastEmissionTime; }
    static Time& LastDrawClock(ParticleSystemContext& context) { return context.m_lastDrawClock; }
    static Time& NextRebaseTime(ParticleSystemContext& context) { return context.m_nextRebaseTime; }
    static BoundingBox4& LocalBounds(ParticleSystemContext& context) { return context.m_localBounds; }
    static ParticleSystemParameters& Parameters(ParticleSystemContext& context)
    {
        return context.m_parameters;
    }
    static Matrix& PreviousTransform(ParticleSystemContext& context) { return context.m_previousTransform; }
    static RenderingPipelineStateBase*& PipelineState(ParticleSystemContext& context)
    {
        return context.m_pipelineState;
    }
    static RenderingTexture*& TextureObject(ParticleSystemContext& context)
    {
        return context.m_textureObject;
    }

    // Setters the pool tests read best.
    static void SetBlock(ParticleSystemContext& c, u32 first, u32 count)
    {
        c.m_first = first;
        c.m_count = count;
    }
    static void SetLastDrawnFrame(ParticleSystemContext& c, u32 frame) { c.m_lastDrawnFrame = frame; }
    // What a draw of a parked context does: back into the active list with
    // its block due on the next pass.
    static void MarkDrawnAfterParking(ParticleSystemContext& c, u32 frame)
    {
        c.m_lastDrawnFrame = frame;
        c.m_restorePending = true;
        c._LinkActive();
    }
    static void SetNextRebaseTime(ParticleSystemContext& c, Time time) { c.m_nextRebaseTime = time; }
    static void SetSimulatedTime(ParticleSystemContext& c, Time time) { c.m_simulatedTime = time; }
    static void SetSpawning(ParticleSystemContext& c, bool spawning) { c.m_spawning = spawning; }
    static void SetLastDrawClock(ParticleSystemContext& c, Time time) { c.m_lastDrawClock = time; }
};
