// A running particle system's own record: creation on the main thread, its
// deferred calls, its placement, lists and bounds mailbox on the render
// thread. The pool's pass, emission and drawing live beside it.

#include "effects/particles/ParticleSystemContext.h"

#include "effects/particles/ParticlePool.h"
#include "effects/particles/ParticleSpawner.h"
#include "effects/particles/ParticleSystem.h"
#include "effects/particles/ParticleVertex.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/device/RenderJobs.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/shaders/ShaderObject.h"
#include "rendercore/states/PipelineStateKey.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "renderer/RenderFrontEnd.h"
#include "renderer/VornexRenderer.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "renderer/passes/DeviceObjectRelease.h"
#include "renderer/shaders/ResourceShader.h"
#include "resources/Resource.h"
#include "resources/texture/ResourceTexture.h"
#include "scene/templates/MeshTemplate.h"

namespace
{
// Start() turns spawning on only above this rate.
constexpr float kLowestSpawnRate = 0.001f;
// The pipeline state's flag and its writes: all four colour channels.
constexpr u32 kParticleStateFlag = 1;
constexpr u32 kAllColourWrites = 0xF;

// Null is accepted here and in ReleaseReference, so a definition without one of its shaders or its
// texture needs no test at the call.
void AddReference(Resource* resource)
{
    if (resource != nullptr)
        resource->AddRef();
}

// Takes the pointer by reference and leaves it null, so a second call on the same field releases
// nothing. That lets ReleaseResourceReferences be called twice without dropping a reference twice.
void ReleaseReference(Resource*& resource)
{
    if (resource != nullptr)
        resource->Release();
    resource = nullptr;
}

// The rendering data of a mesh definition's template; null for others.
MeshTemplateRenderingData* MeshDataOf(const ParticleSystem& definition)
{
    Resource* resource = definition.GetMeshTemplateResource();
    if (resource == nullptr)
        return nullptr;
    // The downcast relies on the definition handing out an entity template here. Of may still
    // answer null, and the system then runs with no mesh data.
    const MeshTemplate* mesh = MeshTemplate::Of(static_cast<EntityTemplate*>(resource));
    return mesh != nullptr ? mesh->GetCurrentMeshData() : nullptr;
}

Time SecondsToTicks(float seconds)
{
    return Time::FromSeconds(static_cast<double>(seconds));
}
} // namespace

// ==== Main thread ===========================================================

ParticleSystemContext::ParticleSystemContext(const ParticleSystem& definition, const Matrix& transform,
                                             u32 flags, u8 minimumQuality)
    : m_parameters(ParticleSystemParameters::Derive(definition)), m_flags(flags),
      m_minimumQuality(minimumQuality)
{
    // The record is filled directly here because no command names it yet, so the render thread
    // cannot see it. Equal previous and current placements mean it starts with no movement between
    // them.
    m_previousTransform = transform;
    _SetTransform(transform);
    // A placeholder cube from -1 to 1. The main thread never receives it through GetBoundingBox,
    // because both mailbox counters start at 0 and equal counters mean nothing new.
    m_localBounds = BoundingBox4{Vector(-1.0f, -1.0f, -1.0f, 1.0f), Vector(1.0f, 1.0f, 1.0f, 1.0f)};
    m_publishedBounds = m_localBounds;

    m_vertexShader = definition.GetVertexShader();
    m_pixelShader = definition.GetPixelShader();
    AddReference(m_vertexShader);
    AddReference(m_pixelShader);
    MeshTemplateRenderingData* meshData = nullptr;
    // A mesh definition takes no texture at all, even when its mesh data is missing; the init call
    // is then posted with a null pointer.
    if (definition.NamesMeshTemplate())
    {
        meshData = MeshDataOf(definition);
        if (meshData != nullptr)
            m_meshByte = meshData->m_castsShadows;
    }
    else
    {
        m_texture = definition.GetTexture();
        AddReference(m_texture);
        if (m_texture != nullptr)
            m_textureObject = static_cast<ResourceTexture*>(m_texture)->GetRenderTexture();
        // The render texture's own reference is posted as a render job, separate from the resource
        // reference taken above. _DestroyNow gives back both.
        if (m_textureObject != nullptr)
            RenderJobs::PostTextureAddRef(m_textureObject, true);
    }
    // Must stay the last step: once this is posted the render thread may read and change the
    // record, so a field set after it would race with _Init.
    PostCommand(kParticleSystemCommandInit, RenderTaskWriter::kPointerBytes).WritePointer(meshData);
}

// Reserves room for the context pointer plus dataBytes and writes the pointer first, the order
// ExecuteRenderCommand reads in. The caller must then write exactly dataBytes: SetTransform, for
// example, asks for 64 and the whole payload is 72 bytes with an 8-byte pointer.
RenderTaskWriter ParticleSystemContext::PostCommand(u32 selector, u32 dataBytes)
{
    RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall(
        &ParticleSystemContext::ExecuteRenderCommand, selector, RenderTaskWriter::kPointerBytes + dataBytes);
    writer.WritePointer(this);
    return writer;
}

void ParticleSystemContext::Destroy()
{
    // The references go with the record on the render thread: until the
    // init call has run there, it still reads the shaders.
    PostCommand(kParticleSystemCommandDestroy, 0);
}

void ParticleSystemContext::SetTransform(const Matrix& transform)
{
    PostCommand(kParticleSystemCommandSetTransform, sizeof(Matrix)).Write(transform);
}

void ParticleSystemContext::Start()
{
    PostCommand(kParticleSystemCommandStart, 0);
}

void ParticleSystemContext::Stop()
{
    PostCommand(kParticleSystemCommandStop, 0);
}

void ParticleSystemContext::SetSpeedMultiplier(float multiplier)
{
    PostCommand(kParticleSystemCommandSpeed, sizeof(float)).Write(multiplier);
}

// The published count is at most one ahead of the read count. With 1 published and 0 read the box
// is copied and the read count becomes 1; the next call finds them equal and answers false. Only
// equality is tested, so wrapping past the largest u32 does no harm.
bool ParticleSystemContext::GetBoundingBox(BoundingBox4& out)
{
    // Acquiring the published count makes the box the render thread copied
    // before it visible; releasing the read count lets it copy the next one
    // only after this copy is done.
    const u32 published = m_publishedCount.load(std::memory_order_acquire);
    // Relaxed is enough because this thread is the only one that writes the read count.
    const u32 read = m_readCount.load(std::memory_order_relaxed);
    if (published == read)
        return false;
    out = m_publishedBounds;
    m_readCount.store(read + 1, std::memory_order_release);
    return true;
}

void ParticleSystemContext::ReleaseResourceReferences()
{
    ReleaseReference(m_vertexShader);
    ReleaseReference(m_pixelShader);
    ReleaseReference(m_texture);
}

// ==== Render thread =========================================================

void ParticleSystemContext::ExecuteRenderCommand(u32 selector, RenderTaskReader& reader)
{
    // Each selector's data is read before the null test, so the reader has consumed the whole
    // payload even when there is no context to apply it to.
    auto* context = reader.ReadPointer<ParticleSystemContext>();
    switch (selector)
    {
    case kParticleSystemCommandInit:
    {
        auto* meshData = reader.ReadPointer<MeshTemplateRenderingData>();
        if (context != nullptr)
            context->_Init(meshData);
        break;
    }
    case kParticleSystemCommandDestroy:
        if (context != nullptr)
            context->_DestroyNow();
        break;
    case kParticleSystemCommandSetTransform:
    {
        const Matrix transform = reader.Read<Matrix>();
        if (context != nullptr)
            context->_SetTransform(transform);
        break;
    }
    case kParticleSystemCommandStart:
        if (context != nullptr)
            context->_Start();
        break;
    case kParticleSystemCommandStop:
        if (context != nullptr)
            context->_Stop();
        break;
    case kParticleSystemCommandSpeed:
    {
        const float multiplier = reader.Read<float>();
        if (context != nullptr)
            context->_SetSpeedMultiplier(multiplier);
        break;
    }
    default:
        break;
    }
}

void ParticleSystemContext::_Init(MeshTemplateRenderingData* meshData)
{
    m_meshLink = meshData;
    // The result is ignored on purpose: shaders that are still loading are no failure, and a later
    // draw asks again.
    _MakePipelineState();
    VornexRenderer& renderer = GetVornexRenderer();
    // Below the minimum quality the context stays out of the active list, so the per-frame pass
    // does not simulate it.
    if (renderer.GetEffectsQualityLevel() >= m_minimumQuality && !m_inActiveList)
        _LinkActive();
    // Counting undrawn frames starts from now; with a stale 0 here, a new system that parks when
    // not drawn could look long unseen before its first draw.
    m_lastDrawnFrame = RenderFrontEnd::GetFrameNumber();
}

bool ParticleSystemContext::_MakePipelineState()
{
    if (m_pipelineState != nullptr)
        return true;
    const auto* vertex = static_cast<const ResourceShader*>(m_vertexShader);
    const auto* pixel = static_cast<const ResourceShader*>(m_pixelShader);
    // The drawing objects exist exactly while there is a device to draw on.
    // A shader still loading on the resource worker has no object yet: its
    // load state, published after the object, says when it may be read.
    if (vertex == nullptr || pixel == nullptr || GetParticleDrawingObjects().Declaration == nullptr ||
        vertex->GetLoadState() != kResourceLoaded || pixel->GetLoadState() != kResourceLoaded)
        return false;
    // Loaded does not guarantee an object: either one may still be null, and the key must not be
    // built from it.
    auto* vertexObject = vertex->GetVertexShaderObject();
    auto* pixelObject = pixel->GetPixelShaderObject();
    if (vertexObject == nullptr || pixelObject == nullptr)
        return false;
    PipelineStateKey key;
    key.vertexShader = vertexObject;
    key.pixelShader = pixelObject;
    key.blendMode = m_parameters.BlendingMode;
    key.stateFlag = kParticleStateFlag;
    key.SetColorWriteMask(kAllColourWrites);
    m_pipelineState =
        GetVornexRenderer().GetDevice().GetPipelineState(key, ParticleVertexDeclaration(), "Particle");
    return m_pipelineState != nullptr;
}

void ParticleSystemContext::_DestroyNow()
{
    ReleaseStateObject(m_pipelineState);
    ReleaseResourceReferences();
    if (m_textureObject != nullptr)
        m_textureObject->Release();
    m_textureObject = nullptr;
    // _UnlinkActive checks membership itself. The paused case is tested here because the parked
    // block must also leave the paused pool, which is done while the context is still linked.
    _UnlinkActive();
    if (m_inPausedList)
    {
        _RemoveFromPausedPool();
        _UnlinkPaused();
    }
    m_spawner = nullptr;
    m_meshLink = nullptr;
    // Nothing may touch the record after this. ExecuteRenderCommand leaves its switch straight
    // away, and both lists have already dropped their pointers to it.
    delete this;
}

void ParticleSystemContext::_Start()
{
    // At a rate of 10 the period is 0.1 s, so the last emission is set 0.1 s before the simulated
    // time and a particle is due at once. A rate of 0 gives a period of 0 instead of a division by
    // zero.
    const float period = m_parameters.SpawnRate != 0.0f ? 1.0f / m_parameters.SpawnRate : 0.0f;
    m_lastEmissionTime = m_simulatedTime - SecondsToTicks(period);
    // Moves made before the start are forgotten, so the first emission sees no jump between the
    // two placements.
    m_previousTransform = m_transform;
    // Zero stands for an origin not yet set. Later starts keep the first origin, so times already
    // measured from it stay valid.
    if (m_timeOrigin == Time::ZERO)
    {
        m_timeOrigin = m_simulatedTime;
        m_nextRebaseTime = NextParticleRebaseTime(m_simulatedTime);
    }
    // The comparison is strict, so a rate of exactly 0.001 does not spawn. A lower rate leaves the
    // flag as it was and does not clear it.
    if (m_parameters.SpawnRate > kLowestSpawnRate)
        m_spawning = true;
}

void ParticleSystemContext::_Restart()
{
    // The next pass moves no survivor of this block; a parked block leaves
    // the paused pool (a pending restore then brings back nothing).
    m_count = 0;
    if (m_inPausedList)
        _RemoveFromPausedPool();
    // The speed and spawn rate multipliers, the time origin and the list membership are left as
    // they are; an owner that wants those reset must do it itself.
    m_lifeMultiplier = 1.0f;
    m_pendingTime = 0.0f;
    m_spawning = false;
}

// Leaves m_previousTransform alone, so the distance moved can still be found. A first row of (0,
// 2, 0) gives a scale x of 2 and an unscaled row of (0, 1, 0); the translation row is copied
// unchanged.
void ParticleSystemContext::_SetTransform(const Matrix& transform)
{
    m_transform = transform;
    m_scale = Vector(transform[0].Length3(), transform[1].Length3(), transform[2].Length3(), 1.0f);
    m_unscaledTransform = transform;
    for (int row = 0; row < 3; ++row)
    {
        const float length = m_scale[row];
        // An axis scaled to zero keeps its zero row, as dividing by its length would fill it with
        // NaNs.
        if (length != 0.0f)
            for (int column = 0; column < 3; ++column)
                m_unscaledTransform[row][column] /= length;
    }
    m_inverseTransform.Inverse(transform);
}

void ParticleSystemContext::SetSpawner(ParticleSpawner* spawner)
{
    // The context does not own the spawner: _DestroyNow clears this link and leaves deleting the
    // object to its owner.
    m_spawner = spawner;
}

void ParticleSystemContext::_PublishBounds()
{
    // The mirror of GetBoundingBox: acquire the read count (the main thread
    // is done with the last box), release the published one (this box is
    // complete).
    const u32 published = m_publishedCount.load(std::memory_order_relaxed);
    const u32 read = m_readCount.load(std::memory_order_acquire);
    // The last box is still unread, so this one is skipped and the main thread's copy is not
    // overwritten under it. A later call publishes whatever the bounds are by then.
    if (published != read)
        return;
    m_publishedBounds = m_localBounds;
    m_publishedCount.store(published + 1, std::memory_order_release);
}

// ---- Lists ----

void ParticleSystemContext::_LinkActive()
{
    // Linking twice would make the context its own neighbour or cut the list, so a second call
    // does nothing.
    if (m_inActiveList)
        return;
    ParticlePool& pool = GetParticlePool();
    // Appending keeps the order of the contexts already linked, which their blocks in the ring
    // follow.
    m_activePrevious = pool.ActiveTail;
    m_activeNext = nullptr;
    if (pool.ActiveTail != nullptr)
        pool.ActiveTail->m_activeNext = this;
    else
        pool.ActiveHead = this;
    pool.ActiveTail = this;
    m_inActiveList = true;
}

void ParticleSystemContext::_UnlinkActive()
{
    if (!m_inActiveList)
        return;
    ParticlePool& pool = GetParticlePool();
    // A missing neighbour means this context is the head or the tail, so the pool's pointer is
    // moved instead. For the only member both neighbours are null, and head and tail both become
    // null.
    if (m_activePrevious != nullptr)
        m_activePrevious->m_activeNext = m_activeNext;
    else
        pool.ActiveHead = m_activeNext;
    if (m_activeNext != nullptr)
        m_activeNext->m_activePrevious = m_activePrevious;
    else
        pool.ActiveTail = m_activePrevious;
    m_activePrevious = nullptr;
    // The link is cleared, so a loop that may unlink the current context must fetch its next one
    // first.
    m_activeNext = nullptr;
    m_inActiveList = false;
}

// Works as _LinkActive does but on its own pair of links, so membership of one list never disturbs
// the other.
void ParticleSystemContext::_LinkPaused()
{
    if (m_inPausedList)
        return;
    ParticlePool& pool = GetParticlePool();
    m_pausedPrevious = pool.PausedTail;
    m_pausedNext = nullptr;
    if (pool.PausedTail != nullptr)
        pool.PausedTail->m_pausedNext = this;
    else
        pool.PausedHead = this;
    pool.PausedTail = this;
    m_inPausedList = true;
}

// Only takes the context out of the list. Its parked particles stay in the paused pool until
// _RemoveFromPausedPool is called.
void ParticleSystemContext::_UnlinkPaused()
{
    if (!m_inPausedList)
        return;
    ParticlePool& pool = GetParticlePool();
    if (m_pausedPrevious != nullptr)
        m_pausedPrevious->m_pausedNext = m_pausedNext;
    else
        pool.PausedHead = m_pausedNext;
    if (m_pausedNext != nullptr)
        m_pausedNext->m_pausedPrevious = m_pausedPrevious;
    else
        pool.PausedTail = m_pausedPrevious;
    m_pausedPrevious = nullptr;
    m_pausedNext = nullptr;
    m_inPausedList = false;
}
