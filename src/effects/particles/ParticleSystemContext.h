#pragma once
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "core/time/Time.h"
#include "core/weak/SafePointer.h"
#include "effects/particles/ParticleSystemParameters.h"
#include "platform/Types.h"
#include "rendercore/RenderTaskStream.h"

#include <atomic>

class MeshTemplateRenderingData;
class ParticleSpawner;
class ParticleSystem;
class RenderingDeviceBase;
class RenderingPipelineStateBase;
struct RenderingTexture;
class Resource;
struct ParticleRecord;
struct RenderFrameTiming;

// Creation flags of a running system. Bits 2 and 3 pick the clock it follows
// (gameplay, engine, anything else the game clock); with bit 4 it parks its
// particles once it has not been drawn for more than three frames.
inline constexpr u32 kParticleClockMask = 0xC;
inline constexpr u32 kParticleClockGameplay = 0x4;
inline constexpr u32 kParticleClockEngine = 0x8;
inline constexpr u32 kParticleFlagPauseWhenNotDrawn = 0x10;

// Selectors of the context's deferred call (render task 39, handler
// ParticleSystemContext::ExecuteRenderCommand): the handler, the selector,
// the context (8), then the data given.
enum ParticleSystemCommand : u32
{
    kParticleSystemCommandInit = 0,         // mesh rendering data (8, may be null)
    kParticleSystemCommandDestroy = 1,      // none
    kParticleSystemCommandSetTransform = 2, // matrix (64)
    kParticleSystemCommandStart = 3,        // none
    kParticleSystemCommandStop = 4,         // none
    kParticleSystemCommandSpeed = 5,        // f32
};

// One running particle system: an emitter placed in the world by a particle
// entity, an effect's particle element or a template view, made from a
// ParticleSystem definition.
//
// The main thread makes it, moves it, starts it and destroys it, all by
// deferred calls; from the init call on the render thread owns the record
// (it emits, simulates, parks and draws it, and frees it on destroy). The
// only value that flows back is the smoothed local bounding box, through a
// one-slot mailbox of two counters.
//
// Its particles live in the shared pool (ParticlePool): the context only
// knows where its block in the ring starts and how long it is. Between two
// update passes the active contexts' blocks lie one after another in the
// ring in active-list order.
//
// States on the render thread: idle (made while the quality level is below
// its minimum), active (in the active list, simulated every pass), paused
// (particles parked in the paused pool) and destroyed. Spawning is separate:
// start turns it on (when the rate exceeds 0.001), stop turns it off.
class ParticleSystemContext
{
public:
    // ==== Main thread =======================================================

    // Fills the record from `definition`, takes references on its shaders and
    // texture (or, for a mesh definition, notes the mesh's rendering data)
    // and posts the init call. The engine allocator's 16-byte alignment is
    // enough for the record.
    ParticleSystemContext(const ParticleSystem& definition, const Matrix& transform, u32 flags,
                          u8 minimumQuality);
    ParticleSystemContext(const ParticleSystemContext&) = delete;
    ParticleSystemContext& operator=(const ParticleSystemContext&) = delete;

    // Posts the destroy call: the render thread releases the resource
    // references taken at creation and frees the record. The caller must
    // not touch the context afterwards.
    void Destroy();
    void SetTransform(const Matrix& transform);
    void Start();
    // For owners: stop spawning, and the speed multiplier.
    void Stop();
    void SetSpeedMultiplier(float multiplier);
    // When the render thread has published bounds not read yet: copies them
    // to `out`, counts them read and answers true; otherwise false and `out`
    // is left alone.
    bool GetBoundingBox(BoundingBox4& out);
    // Releases and clears the vertex shader, pixel shader and texture
    // references (each once). The render thread calls it when it frees the
    // record: main-thread owners leave it alone once the record is posted.
    void ReleaseResourceReferences();

    // ==== Render thread =====================================================

    // The deferred-call handler: reads the context and exactly the
    // selector's data, then applies it.
    static void ExecuteRenderCommand(u32 selector, RenderTaskReader& reader);

    // What selector 1 does: releases the pipeline state, the references and
    // the texture object, leaves both lists (removing its paused block) and
    // frees the record.
    void _DestroyNow();
    // Due at once: last emission one period ago; the first start also sets
    // the time origin and the first rebase time.
    void _Start();
    void _Stop() { m_spawning = false; }
    // Back to a fresh system for owners that replay it: every particle (live
    // or parked) is dropped, the life multiplier is 1, no time is pending and
    // spawning is off until the next _Start.
    void _Restart();
    // The transform with its scale, unscaled form and inverse.
    void _SetTransform(const Matrix& transform);
    void _UnlinkActive();
    void _UnlinkPaused();

    // What owners write from their own commands.
    void SetSpawnRateMultiplier(float multiplier) { m_spawnRateMultiplier = multiplier; }
    void _SetSpeedMultiplier(float multiplier) { m_speedMultiplier = multiplier; }
    void SetLifeMultiplier(float multiplier) { m_lifeMultiplier = multiplier; }
    void AddPendingTime(float seconds) { m_pendingTime += seconds; }
    // A spawner object that replaces the built-in ones while it lives (null:
    // the built-in ones); it also hears the bounds after every update.
    void SetSpawner(ParticleSpawner* spawner);

    // ---- The pool and the update pass ----
    // At device initialisation and release: the ring, the paused pool (with
    // pausing on) and the four built-in spawners.
    static void InitParticlePool();
    static void ShutdownParticlePool();
    // The per-frame pass over the active list with the engine, game and
    // gameplay steps (render task 33 unless paused); ends by switching the
    // vertex buffers.
    static void UpdateAll(float engineStep, float gameStep, float gameplayStep);
    // The task-33 listener: remembers the clocks, then UpdateAll.
    static void OnFrameTiming(void* owner, const RenderFrameTiming& timing);
    // One context's part of the pass: parks, restores, or moves its
    // survivors to `destination` and emits; answers its new count.
    u32 _Update(u32 destination, u32 freeCount, float engineStep, float gameStep, float gameplayStep);
    void _Emit(Time simulatedTime, u32 freeCount);
    void _RebaseTime(Time simulatedTime);
    void _Pause();
    void _RemoveFromPausedPool();

    // ---- Drawing ----
    // The vertex declaration and the two alternating vertex buffers, after
    // device creation and every reset; released before a reset and at close.
    static void CreateDeviceObjects(RenderingDeviceBase& device);
    static void ReleaseDeviceObjects();
    // Draws the system with `ownerMatrix` orienting the local face modes;
    // `colour` multiplies the node colours. Counts as a draw for parking
    // and for the visibility of emission.
    void _Render(const Matrix& ownerMatrix, const Vector& colour = Vector(1.0f, 1.0f, 1.0f, 1.0f));
    // Writes the vertices into the current buffer; the byte offset where
    // they start, or -1 when nothing was written.
    i32 _FillVertices(const Matrix& ownerMatrix);

    // ---- Read by the spawners, builders and owners ----
    const ParticleSystemParameters& GetParameters() const { return m_parameters; }
    const Matrix& GetTransform() const { return m_transform; }
    const Matrix& GetPreviousTransform() const { return m_previousTransform; }
    const Matrix& GetInverseTransform() const { return m_inverseTransform; }
    const Matrix& GetUnscaledTransform() const { return m_unscaledTransform; }
    // Row lengths of the transform's axes, w = 1.
    const Vector& GetScale() const { return m_scale; }
    float GetLifeMultiplier() const { return m_lifeMultiplier; }
    float GetSpeedMultiplier() const { return m_speedMultiplier; }
    float GetSpawnRateMultiplier() const { return m_spawnRateMultiplier; }
    u32 GetFlags() const { return m_flags; }
    u8 GetMinimumQuality() const { return m_minimumQuality; }
    u8 GetMeshByte() const { return m_meshByte; }
    bool IsSpawning() const { return m_spawning; }
    u32 GetFirst() const { return m_first; }
    u32 GetCount() const { return m_count; }
    u32 GetPausedFirst() const { return m_pausedFirst; }
    u32 GetPausedCount() const { return m_pausedCount; }
    bool IsInActiveList() const { return m_inActiveList; }
    bool IsInPausedList() const { return m_inPausedList; }
    bool IsRestorePending() const { return m_restorePending; }
    ParticleSystemContext* GetActiveNext() const { return m_activeNext; }
    ParticleSystemContext* GetPausedNext() const { return m_pausedNext; }
    Time GetSimulatedTime() const { return m_simulatedTime; }
    Time GetTimeOrigin() const { return m_timeOrigin; }
    Time GetLastEmissionTime() const { return m_lastEmissionTime; }
    Time GetNextRebaseTime() const { return m_nextRebaseTime; }
    const BoundingBox4& GetLocalBounds() const { return m_localBounds; }
    RenderingPipelineStateBase* GetPipelineState() const { return m_pipelineState; }

private:
    friend class ParticleSystemContextTestAccess;

    // Selector 0: mesh link, pipeline state, active list.
    void _Init(MeshTemplateRenderingData* meshData);
    // The "Particle" pipeline state once both shaders have finished loading
    // and the device's drawing objects exist; false until then (init and
    // every draw ask again).
    bool _MakePipelineState();
    // Copies the local bounds out when the main thread read the last ones.
    void _PublishBounds();
    // Links at the tail of the active or paused list.
    void _LinkActive();
    void _LinkPaused();
    RenderTaskWriter PostCommand(u32 selector, u32 dataBytes);

    // ---- Placement ----
    Matrix m_previousTransform;
    Matrix m_transform;
    Matrix m_inverseTransform;
    Matrix m_unscaledTransform;
    Vector m_scale{1.0f, 1.0f, 1.0f, 1.0f};

    // ---- Clocks (ticks of the chosen clock) ----
    Time m_lastEmissionTime;
    Time m_lastDrawClock;
    Time m_simulatedTime;
    Time m_timeOrigin;
    Time m_nextRebaseTime;

    ParticleSystemParameters m_parameters;
    float m_spawnRateMultiplier = 1.0f;
    float m_speedMultiplier = 1.0f;
    float m_lifeMultiplier = 1.0f;
    bool m_spawning = false;
    u32 m_flags = 0;

    // ---- Device objects and resources ----
    RenderingPipelineStateBase* m_pipelineState = nullptr;
    RenderingTexture* m_textureObject = nullptr;
    SafePointer<MeshTemplateRenderingData> m_meshLink;
    u8 m_meshByte = 0;
    u8 m_minimumQuality = 0;
    Resource* m_vertexShader = nullptr;
    Resource* m_pixelShader = nullptr;
    Resource* m_texture = nullptr;

    // ---- Bounds and their mailbox ----
    BoundingBox4 m_localBounds;
    BoundingBox4 m_publishedBounds;
    std::atomic<u32> m_publishedCount{0};
    std::atomic<u32> m_readCount{0};

    // ---- The context's blocks in the pool and its lists ----
    u32 m_first = 0;
    u32 m_count = 0;
    u32 m_pausedFirst = 0;
    u32 m_pausedCount = 0;
    ParticleSystemContext* m_activePrevious = nullptr;
    ParticleSystemContext* m_activeNext = nullptr;
    ParticleSystemContext* m_pausedPrevious = nullptr;
    ParticleSystemContext* m_pausedNext = nullptr;
    u32 m_lastDrawnFrame = 0;
    bool m_inActiveList = false;
    bool m_inPausedList = false;
    bool m_restorePending = false;
    float m_pendingTime = 0.0f;
    SafePointer<ParticleSpawner> m_spawner;
};

// Posts a deferred call that deletes `object` on the render thread, after
// every command posted before it: for owners whose objects the render thread
// may still be using (a spawner a running system emits through, an effect's
// render-side parts). Nothing for null.
template <typename T> void DeleteOnRenderThread(T* object)
{
    if (object == nullptr)
        return;
    RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall([](u32, RenderTaskReader& reader)
                                                                  { delete reader.ReadPointer<T>(); },
                                                                  1, RenderTaskWriter::kPointerBytes);
    writer.WritePointer(object);
}
