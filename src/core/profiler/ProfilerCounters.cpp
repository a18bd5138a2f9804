/*
 * Holds the constant table that tells the profiler how to sample, scale and print each counter,
 * and looks its rows up by index. Sampling goes by a row's owner and kind, the graph height by its
 * two bounds, and the statistics line by its format and flag. Nothing writes to the rows after
 * start-up, so sampling and drawing code on different threads can read them without a lock.
 */
#include "core/profiler/ProfilerCounters.h"

namespace
{
// The owner decides which pass samples a row: SampleRenderSideCounters skips M rows, whose samples
// arrive in the MainSamples command, and takes R and O rows itself.
constexpr ProfilerOwner M = ProfilerOwner::Main;
constexpr ProfilerOwner R = ProfilerOwner::Render;
constexpr ProfilerOwner O = ProfilerOwner::Other;
// On the render-side pass a T row has its accumulated time converted to milliseconds and cleared,
// an F row is set to 0 after its sample is pushed, and a V row is left as it was.
constexpr ProfilerKind T = ProfilerKind::Time;
constexpr ProfilerKind F = ProfilerKind::PerFrame;
constexpr ProfilerKind V = ProfilerKind::Value;

// The digit after k is how many numbers the format prints, the last digit how many decimals.
// FormatProfilerStatistics passes doubles, so a format may use only floating-point conversions.
constexpr const char* k3f2 = "%.2f/%.2f/%.2f";
constexpr const char* k3f0 = "%.0f/%.0f/%.0f";
constexpr const char* k2f2 = "%.2f/%.2f";
constexpr const char* k2f0 = "%.0f/%.0f";

// A row's position is its counter index, so the order must match ProfilerCounterId: DrawCalls is
// row 10 because kCounterDrawCalls is 10. Row 9 has no enumerator but must stay, or the later rows
// would shift by one. A missing row would still compile and leave a zero-filled last entry with a
// null name. The two bounds of a row must differ, since ProfilerGraphHeight divides by their
// difference. A format with three numbers needs the flag set to true, as otherwise only two values
// are passed to it.
const ProfilerCounterInfo kCounters[kProfilerCounterCount] = {
    {"FPS", R, V, k3f2, true, 10, 60},
    {"FrameTime", R, V, k3f2, true, 10, 50},
    {"MainFrameTime", M, V, k3f2, true, 10, 50},
    {"MainIdle", M, T, k3f2, true, 10, 100},
    {"RenderIdle", R, V, k3f2, true, 10, 100},
    {"RenderFrame", M, T, k3f2, true, 0, 30},
    {"D3DPresent", R, T, k3f2, true, 0, 30},
    {"RenderRound", R, V, k3f2, true, 0, 30},
    {"GPUSync", R, T, k3f2, true, 0, 60},
    {"Instancing", R, T, k3f2, true, 0, 60},
    {"DrawCalls", R, V, k3f0, true, 0, 3000},
    {"Triangles", R, V, k3f0, true, 0, 500000},
    {"ParticleTime", R, T, k2f2, false, 0, 30},
    {"ParticleRenderTime", R, T, k2f2, false, 0, 30},
    {"ParticleMultiplier", R, F, k3f2, true, 0, 1},
    {"PartOnScr", R, F, k2f2, false, 0, 200000},
    {"SFXTime", R, T, k2f2, false, 0, 30},
    {"VisibleEntities", M, F, k2f0, false, 0, 1000},
    {"DynamicGeometry", R, F, k2f2, false, 0, 1024},
    {"UIInst", R, V, k2f0, false, 0, 50000},
    {"VideoDecode", R, T, k3f2, true, 4, 30},
    {"Animation", M, T, k2f2, false, 0, 30},
    {"Culling", M, T, k2f2, false, 0, 30},
    {"RenderTestA", R, T, k2f2, false, 0, 30},
    {"RenderTestB", R, T, k2f2, false, 0, 30},
    {"TotalFrameTime", M, V, k3f2, true, 0, 100},
    {"GameTickCount", M, V, "%.0f/%.2f/%.0f", true, 0, 10},
    {"GameTick", M, T, k3f2, true, 0, 30},
    {"BTTick", M, T, k3f2, true, 0, 30},
    {"LOS", M, T, k2f2, false, 0, 10},
    {"LOSTriangles", M, F, k2f0, false, 0, 30000},
    {"Pathfinding", M, T, k2f2, false, 0, 10},
    {"CPUSkinning", M, T, k2f2, false, 0, 10},
    {"LuaAllocTime", M, T, k2f2, false, 0, 10},
    {"LuaAllocNum", M, F, k2f2, false, 0, 1024},
    {"LuaGCTime", M, T, k2f2, false, 0, 10},
    {"LuaGCMem", M, F, k2f2, false, 0, 16384},
    {"LuaMem", M, V, k2f2, false, 0, 16384},
    {"EntityInst", M, V, k2f2, false, 0, 100000},
    {"PhysicsTime", M, T, k2f2, false, 0, 10},
    {"OtherTick", O, T, k2f2, false, 0, 30},
    {"MemoryFree", M, V, k3f2, true, 0, 128},
    {"SoundInstances", O, V, k2f2, false, 0, 50},
    {"ZombieSoundInstances", O, V, k2f2, false, 0, 50},
    {"SoundRoundTime", O, V, k2f2, false, 0, 100},
    {"SoundTick", O, V, k2f2, false, 0, 30},
    {"SoundDecodeTime", O, T, k2f2, false, 0, 30},
    {"SoundUploadTime", O, T, k2f2, false, 0, 30},
    {"SoundBytesDecoded", O, V, k2f2, false, 0, 65536},
    {"NetTick(Main)", M, T, k2f2, true, 0, 15},
    {"NetTick(Other)", O, V, k2f2, true, 0, 15},
    {"NetSentB", O, F, k2f0, false, 0, 1000},
    {"NetSentPackets", O, F, k2f0, false, 0, 10},
    {"NetSentEntity", O, F, k2f0, false, 0, 200},
    {"NetSentEntityB", O, F, k2f0, false, 0, 1000},
    {"NetSentPacketAck", O, F, k2f0, false, 0, 200},
    {"NetSentPacketAckB", O, F, k2f0, false, 0, 1000},
    {"NetSentMethod", O, F, k2f0, false, 0, 200},
    {"NetSentMethodB", O, F, k2f0, false, 0, 1000},
    {"NetChatEntry", O, F, k2f0, false, 0, 200},
    {"NetChatEntryB", O, F, k2f0, false, 0, 1000},
    {"NetSentTemplateID", O, F, k2f0, false, 0, 200},
    {"NetRecvB", O, F, k2f0, false, 0, 1000},
    {"NetRecvPackets", O, F, k2f0, false, 0, 10},
    {"NetLatency", O, V, k2f0, true, 0, 500},
    {"NetPacketLoss", O, V, k2f0, false, 0, 10},
    {"NetDynamicMID", M, V, k2f0, false, 0, 2000},
    {"NetStaticMID", M, V, k2f0, false, 0, 2000},
    {"MPPropsEntityTickNum", M, V, k2f0, false, 0, 100},
    {"MPPropsEntityTickSrvNum", M, V, k2f0, false, 0, 100},
    {"ResourceLoading", O, T, k2f2, false, 0, 30},
    {"TestA", M, T, k2f2, false, 0, 30},
    {"TestB", M, T, k2f2, false, 0, 30},
    {"TestC", M, T, k2f2, false, 0, 30},
    {"TestD", M, T, k2f2, false, 0, 30},
    {"TestE", M, T, k2f2, false, 0, 30},
    {"TestF", M, T, k2f2, false, 0, 30},
    {"TestG", M, T, k2f2, false, 0, 30},
    {"TestH", M, T, k2f2, false, 0, 30},
    {"TestI", M, T, k2f2, false, 0, 30},
    {"TestJ", M, T, k2f2, false, 0, 30},
    {"TestK", M, T, k2f2, false, 0, 30},
    {"TestL", M, V, k3f2, true, 0, 10},
    {"TestM", R, T, k2f2, false, 0, 30},
    {"Alloc.Count", R, V, k2f2, false, 0, 100000},
    {"Alloc.Size", R, V, k2f2, false, 0, 100000000},
    {"Alloc.Size.KB", R, V, k2f2, false, 0, 100000},
    {"Alloc.Size.MB", R, V, k2f2, false, 0, 10},
};
} // namespace

const ProfilerCounterInfo& GetProfilerCounterInfo(u32 index)
{
    // An index past the end gets row 0, so 88 answers the FPS row. The reference is therefore
    // valid for any index, but a caller can't tell a bad index from the result and has to check it
    // beforehand.
    return kCounters[index < kProfilerCounterCount ? index : 0];
}
