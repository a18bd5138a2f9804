#pragma once
#include "platform/Types.h"

// Indices of the profiler's counters. The table in ProfilerCounters.cpp fixes
// the name, owner, kind, statistics format and graph range of each; the indices
// are shared with the overlay and with scripts (which select counters by name).
enum ProfilerCounterId : u32
{
    kCounterFps = 0,
    kCounterFrameTime = 1,
    kCounterMainFrameTime = 2,
    kCounterMainIdle = 3,
    kCounterRenderIdle = 4,
    kCounterRenderFrame = 5,
    kCounterD3DPresent = 6,
    kCounterRenderRound = 7,
    kCounterGPUSync = 8,
    kCounterDrawCalls = 10,
    kCounterTriangles = 11,
    // The particle update pass and its global spawn factor.
    kCounterParticleTime = 12,
    kCounterParticleRenderTime = 13,
    kCounterParticleMultiplier = 14,
    kCounterPartOnScr = 15,
    kCounterVisibleEntities = 17,
    kCounterDynamicGeometry = 18,
    kCounterUIInst = 19,
    // The video player's decoding and frame extraction (render thread).
    kCounterVideoDecode = 20,
    kCounterAnimation = 21,
    kCounterCulling = 22,
    kCounterTotalFrameTime = 25,
    kCounterGameTickCount = 26,
    kCounterGameTick = 27,
    kCounterBTTick = 28,
    kCounterLOS = 29,
    // Triangles the mesh ray tests tried in the frame.
    kCounterLOSTriangles = 30,
    kCounterPathfinding = 31,
    // Software skinning of collision positions.
    kCounterCPUSkinning = 32,
    kCounterLuaAllocTime = 33,
    kCounterLuaAllocNum = 34,
    kCounterLuaGCTime = 35,
    kCounterLuaGCMem = 36,
    kCounterLuaMem = 37,
    kCounterEntityInst = 38,
    kCounterOtherTick = 40,
    kCounterSoundInstances = 42,
    kCounterSoundBytesDecoded = 48,
    kCounterNetTickMain = 49,
    kCounterNetTickOther = 50,
    kCounterNetDynamicMID = 66,
    kCounterNetStaticMID = 67,
    kCounterMPPropsEntityTickNum = 68,
    kCounterMPPropsEntityTickSrvNum = 69,
    kCounterResourceLoading = 70,
    // "TestA" .. "TestK": the phases of the frame update.
    kCounterTestA = 71,
    kCounterTestB = 72,
    kCounterTestC = 73,
    kCounterTestD = 74,
    kCounterTestE = 75,
    kCounterTestF = 76,
    kCounterTestG = 77,
    kCounterTestH = 78,
    kCounterTestI = 79,
    kCounterTestJ = 80,
    kCounterTestK = 81,
    kCounterTestL = 82,
    kCounterTestM = 83,
    kCounterAllocCount = 84,
    kCounterAllocSize = 85,
    kCounterAllocSizeKB = 86,
    kCounterAllocSizeMB = 87,
    kProfilerCounterCount = 88,
};

// Which thread writes a counter. Other-thread counters are written under the
// profiler lock and only while selected.
enum class ProfilerOwner : u32
{
    Main = 0,
    Render = 1,
    Other = 2,
};

// How a counter's frame sample is formed.
enum class ProfilerKind : u32
{
    // Time spent inside Begin/End pairs during the frame, sampled in ms.
    Time = 0,
    // Summed or set during the frame, sampled, then reset to 0.
    PerFrame = 1,
    // Kept between frames and sampled unchanged.
    Value = 2,
};

// The fixed description of one counter.
struct ProfilerCounterInfo
{
    const char* Name;
    ProfilerOwner Owner;
    ProfilerKind Kind;
    const char* Format;
    bool ThreeStatistics;
    float GraphLower;
    float GraphUpper;
};

// The description of counter `index` (< kProfilerCounterCount).
const ProfilerCounterInfo& GetProfilerCounterInfo(u32 index);
