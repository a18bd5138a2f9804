// The graphics-independent half of the device's draw state: the three
// sorted state-object caches and their purge, the camera block and the
// auto-constants computed from it, and the device objects made with the
// render targets (screen factors, the full-screen quad, the shared quad
// indices and the depth-stencil table).
#include "core/log/GameConsole.h"
#include "rendercore/device/RenderingDeviceBase.h"
#include "rendercore/states/DepthStencilState.h"
#include "rendercore/states/DeviceBuffers.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/states/VertexDeclaration.h"

#include <cstring>
#include <new>

namespace
{
// The full-screen quad: four vertices of (x, y, z, u, v).
constexpr float kCacheQuadVertices[4][5] = {
    {-1.0f, 1.0f, 0.0f, 0.0f, 1.0f},
    {1.0f, 1.0f, 0.0f, 1.0f, 1.0f},
    {1.0f, -1.0f, 0.0f, 1.0f, 0.0f},
    {-1.0f, -1.0f, 0.0f, 0.0f, 0.0f},
};
// Four corners of five 4-byte floats make 4 x 5 x 4 = 80 bytes, or 20 bytes a vertex.
// CreateDeviceObjects passes the array on as raw bytes, so a changed layout has to be matched
// wherever the quad is drawn.
static_assert(sizeof(kCacheQuadVertices) == 80);

// The upper bound of a key in a cache kept ascending: the first element
// greater than the key. `order(element)` compares an element with the key
// (negative, 0, positive).
template <typename T, typename Order> i32 CacheUpperBound(const Dynarray<T*>& cache, Order order)
{
    // Elements before `low` are not greater than the key, and elements from `high` on are greater;
    // the search ends where the two meet. For elements 2, 5, 5, 9 and key 5 the result is 3, so a
    // match, if there is one, sits just before the result. An empty cache gives 0.
    i32 low = 0;
    i32 high = cache.Size();
    while (low < high)
    {
        const i32 middle = (low + high) / 2;
        if (order(cache[middle]) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// Deletes the objects whose count is 0 and closes the gaps in order.
template <typename T> void CachePurge(Dynarray<T*>& cache)
{
    // `kept` never runs ahead of `i`, so survivors move down within the same array without
    // overwriting an unread entry. Their order stays, which the binary search depends on. With
    // counts 1, 0, 2 the third object moves to slot 1 and the size becomes 2.
    i32 kept = 0;
    for (i32 i = 0; i < cache.Size(); ++i)
    {
        T* object = cache[i];
        if (object->IsUnused())
            delete object;
        else
            cache[kept++] = object;
    }
    cache.SetSize(kept);
}

// Ignores the counts, unlike CachePurge: a pointer still held elsewhere to one of these objects
// dangles afterwards.
template <typename T> void CacheDeleteAll(Dynarray<T*>& cache)
{
    for (T* object : cache)
        delete object;
    cache.Free();
}

// Inserts a new object at its position; false (the object deleted) when the
// cache cannot grow.
template <typename T> bool CacheInsert(Dynarray<T*>& cache, T* object, i32 position)
{
    // A negative index from InsertAt means the insertion failed. Nothing else owns the object at
    // that point, so it is deleted here and the caller has to drop its own pointer as well.
    if (cache.InsertAt(object, position) >= 0)
        return true;
    delete object;
    return false;
}

// Copies sizeof(Matrix) bytes, so `value` needs room for a whole matrix.
void StoreAutoConstantMatrix(float* value, const Matrix& matrix)
{
    std::memcpy(value, &matrix, sizeof(Matrix));
}
} // namespace

// Frees the cached objects whatever their counts, so the references held by the depth-stencil
// table and the current state need no Release beforehand.
RenderingDeviceBase::~RenderingDeviceBase()
{
    DeleteCachedStateObjects();
    m_displayModes.Free();
    delete m_quadVertexBuffer;
    delete m_quadIndexBuffer;
    delete[] m_quadIndices;
}

void RenderingDeviceBase::DeleteCachedStateObjects()
{
    // Pipeline states first: their destructors release declarations.
    CacheDeleteAll(m_pipelineStates);
    CacheDeleteAll(m_vertexDeclarations);
    CacheDeleteAll(m_depthStencilStates);
    // The objects behind this pointer and the table entries are already deleted, so the pointers
    // are cleared without a Release, which would touch freed memory.
    m_currentDepthStencilState = nullptr;
    for (auto& modes : m_depthStencilTable)
    {
        for (DepthStencilStateBase*& entry : modes)
            entry = nullptr;
    }
}

// ---- Caches -----------------------------------------------------------------

VertexDeclarationBase* RenderingDeviceBase::GetVertexDeclaration(const VertexDeclarationDesc& description)
{
    // The search gives both answers at once: a match can only be the element just before
    // `position`, and without a match `position` is where the new object keeps the cache sorted.
    // It holds only as long as the cache is not changed in between.
    const i32 position =
        CacheUpperBound(m_vertexDeclarations, [&](const VertexDeclarationBase* element)
                        { return VertexDeclarationDesc::Compare(element->GetDescription(), description); });
    if (position > 0 && VertexDeclarationDesc::Compare(m_vertexDeclarations[position - 1]->GetDescription(),
                                                       description) == 0)
    {
        VertexDeclarationBase* found = m_vertexDeclarations[position - 1];
        // The cache's own pointer is not counted, so a hit adds a reference for the caller. A new
        // object is returned without AddRef: the count it starts with stands for the caller's
        // reference.
        found->AddRef();
        return found;
    }
    VertexDeclarationBase* created = CreateVertexDeclarationObject(description);
    if (created == nullptr || !CacheInsert(m_vertexDeclarations, created, position))
        return nullptr;
    return created;
}

// Finds or makes the state for a declaration and key together. The declaration is looked up first,
// because equal descriptions then give the same cached object and the states can be compared
// through it. The caller gets one reference to the state, or null when it cannot be created or
// cached.
RenderingPipelineStateBase* RenderingDeviceBase::GetPipelineState(const PipelineStateKey& key,
                                                                  const VertexDeclarationDesc& declaration,
                                                                  const char* name)
{
    (void)name;
    VertexDeclarationBase* vertexDeclaration = GetVertexDeclaration(declaration);
    // A temporary reference for the lookup; a new state takes its own.
    if (vertexDeclaration != nullptr)
        vertexDeclaration->AddRef();

    RenderingPipelineStateBase* result = nullptr;
    // A null declaration, left by a failed lookup, still takes part in the comparison and is
    // passed on to the creation below.
    const i32 position =
        CacheUpperBound(m_pipelineStates,
                        [&](const RenderingPipelineStateBase* element)
                        {
                            return PipelineStateKey::Compare(element->GetVertexDeclaration(),
                                                             element->GetKey(), vertexDeclaration, key);
                        });
    if (position > 0 &&
        PipelineStateKey::Compare(m_pipelineStates[position - 1]->GetVertexDeclaration(),
                                  m_pipelineStates[position - 1]->GetKey(), vertexDeclaration, key) == 0)
    {
        result = m_pipelineStates[position - 1];
        result->AddRef();
    }
    else
    {
        result = CreatePipelineState(key, vertexDeclaration);
        // On a failed insertion CacheInsert has already deleted the state, so only the pointer is
        // cleared here.
        if (result != nullptr && !CacheInsert(m_pipelineStates, result, position))
            result = nullptr;
    }

    // Both the temporary reference and the lookup's own: the state holds
    // the declaration once, and the caller holds only the state.
    if (vertexDeclaration != nullptr)
    {
        // For a new declaration and a new state the count goes 1 from the lookup, 2 with the
        // temporary reference and 3 with the state's own; these two calls bring it back to 1, the
        // state's.
        vertexDeclaration->Release();
        vertexDeclaration->Release();
    }
    return result;
}

// Works like GetVertexDeclaration: the caller owes one Release for each non-null result, whether
// it was found or newly made.
DepthStencilStateBase* RenderingDeviceBase::GetDepthStencilState(const DepthStencilKey& key)
{
    const i32 position = CacheUpperBound(m_depthStencilStates, [&](const DepthStencilStateBase* element)
                                         { return DepthStencilKey::Compare(element->GetKey(), key); });
    if (position > 0 && DepthStencilKey::Compare(m_depthStencilStates[position - 1]->GetKey(), key) == 0)
    {
        DepthStencilStateBase* found = m_depthStencilStates[position - 1];
        found->AddRef();
        return found;
    }
    DepthStencilStateBase* created = CreateDepthStencilState(key);
    if (created == nullptr || !CacheInsert(m_depthStencilStates, created, position))
        return nullptr;
    return created;
}

// The order matters: deleting a pipeline state releases its declaration, so a declaration whose
// last user goes in the first pass is itself deleted in the second. The other way round it would
// stay until the next purge.
void RenderingDeviceBase::PurgeUnusedStateObjects()
{
    CachePurge(m_pipelineStates);
    CachePurge(m_vertexDeclarations);
    CachePurge(m_depthStencilStates);
}

// ---- Textures, camera block, auto-constants -----------------------------------

void RenderingDeviceBase::UnbindAllTextures()
{
    for (u32 stage = 0; stage < GetTextureStageCount(); ++stage)
        SetTexture(stage, nullptr, 0);
}

void RenderingDeviceBase::SetCameraBlock(const float* rows)
{
    if (rows == nullptr)
        return;
    // `rows` must supply as many bytes as the whole block holds. A null pointer leaves the
    // previous block in place.
    std::memcpy(static_cast<void*>(m_cameraBlock), rows, sizeof(m_cameraBlock));
    // Element 4 is derived from element 3, so whatever the caller passed in its place is
    // overwritten. This has to follow the copy, or the inverse would belong to the previous
    // camera.
    m_cameraBlock[4].Inverse(m_cameraBlock[3]);
}

// Walks `list` as pairs of kind and byte offset up to a kind of 0, builds each value in a local
// buffer and copies it into `data` once it is known to fit. The list must end with that 0, as its
// length is not passed. SetCameraBlock and CreateDeviceObjects must have run before for the camera
// and screen values to be current.
void RenderingDeviceBase::ResolveAutoConstants(u8* data, const u32* list, const Matrix& objectMatrix,
                                               u32 dataSize) const
{
    if (data == nullptr || list == nullptr)
        return;
    const Matrix& P = m_cameraBlock[4];
    const float y = m_ySign;
    for (; list[0] != 0; list += 2)
    {
        const u32 kind = list[0];
        const u32 offset = list[1];
        float value[16];
        u32 floats = 0;
        Matrix work;
        Matrix inverse;
        switch (kind)
        {
        case 1:
            work.Mul(m_cameraBlock[5], objectMatrix);
            StoreAutoConstantMatrix(value, work);
            floats = 16;
            break;
        case 2:
            work.Mul(m_cameraBlock[0], objectMatrix);
            StoreAutoConstantMatrix(value, work);
            floats = 16;
            break;
        case 3:
            StoreAutoConstantMatrix(value, objectMatrix);
            floats = 16;
            break;
        case 4:
            work.Inverse(m_cameraBlock[0]);
            StoreAutoConstantMatrix(value, work);
            floats = 16;
            break;
        case 5:
            // The inverse transpose, which keeps normals perpendicular to their surface when the
            // matrix scales unevenly; kind 6 does the same for the product with camera element 0.
            inverse.Inverse(objectMatrix);
            work.Transpose(inverse);
            StoreAutoConstantMatrix(value, work);
            floats = 16;
            break;
        case 6:
            work.Mul(m_cameraBlock[0], objectMatrix);
            inverse.Inverse(work);
            work.Transpose(inverse);
            StoreAutoConstantMatrix(value, work);
            floats = 16;
            break;
        case 7:
        {
            // Row 3 of camera element 1 is taken as a plane and carried through the inverse of the
            // object matrix. Kind 8 hands out the same row untransformed.
            inverse.Inverse(objectMatrix);
            Vector plane;
            Vector::TransformPlane(plane, inverse, m_cameraBlock[1][3]);
            std::memcpy(value, &plane, sizeof(Vector));
            floats = 4;
            break;
        }
        case 8:
            std::memcpy(value, &m_cameraBlock[1][3], sizeof(Vector));
            floats = 4;
            break;
        case 11:
            value[0] = m_inverseRenderWidth;
            value[1] = m_inverseRenderHeight;
            // Kinds 11 and 12 are the scale and the bias of one mapping from pixels to the -1 to 1
            // range, multiplied by the diagonal of P. With a width of 1280, x = 0 gives -1 and x =
            // 1280 gives 2 * 1280 / 1280 - 1 = 1, before the texel offset.
            value[2] = 2.0f * m_inverseRenderWidth * P[0][0];
            value[3] = -2.0f * m_inverseRenderHeight * y * P[1][1];
            floats = 4;
            break;
        case 12:
            value[0] = m_texelOffsetX;
            value[1] = m_texelOffsetY;
            value[2] = (m_texelOffsetX - 1.0f) * P[0][0];
            // With `y` at 1, row 0 maps to 1 and the last edge to -1; with `y` at -1 both signs
            // turn, here and in the scale of kind 11, so the two must change together.
            value[3] = (m_texelOffsetY + y) * P[1][1];
            floats = 4;
            break;
        case 13:
            value[0] = P[0][0];
            value[1] = P[1][1];
            value[2] = P[2][3];
            value[3] = P[3][3];
            if (HasSignedDepthRange())
            {
                // Folds the step from a 0 to 1 depth d to the signed 2d - 1 into the two terms.
                // With P[2][3] = -0.5 and P[3][3] = 0.6 they become -1 and 1.1; d = 0.5 gives 0.6,
                // the same as signed depth 0 in the plain form.
                value[3] = P[3][3] - P[2][3];
                value[2] = 2.0f * P[2][3];
            }
            floats = 4;
            break;
        default:
            break;
        }
        // An unknown kind writes nothing, and its bytes in the block keep what they held.
        if (floats == 0)
            continue;
        const u32 bytes = floats * sizeof(float);
        // Subtracting after the first test keeps the unsigned sum from wrapping: offset 0xFFFFFFF0
        // plus 64 would come out as 48. In an 80-byte block a matrix at offset 16 just fits, while
        // one at 20 has only 60 bytes left and is skipped.
        if (offset > dataSize || bytes > dataSize - offset)
        {
            if (!m_loggedAutoConstantOutside)
                GameConsole::PrintMessage(
                    kLogSeverity5, kChannelRenderer,
                    "Auto-constant %u at byte %u lies outside its %u-byte block; skipped", kind, offset,
                    dataSize);
            // Only the first misplaced constant on this device is logged, since the lists may be
            // resolved for every draw.
            m_loggedAutoConstantOutside = true;
            continue;
        }
        std::memcpy(data + offset, value, bytes);
    }
}

// ---- Device objects -------------------------------------------------------------

void RenderingDeviceBase::CreateDeviceObjects()
{
    // Made once per target set; a second call replaces the first set.
    ReleaseDeviceObjects();

    const FrameConfiguration& frame = GetFrameConfiguration();
    const float offset = GetTexelCenterOffset();
    // A zero size gives a factor of 0 instead of a division by zero, and the texel offsets below
    // become 0 with it.
    m_inverseRenderWidth = frame.renderWidth != 0 ? 1.0f / static_cast<float>(frame.renderWidth) : 0.0f;
    m_inverseRenderHeight = frame.renderHeight != 0 ? 1.0f / static_cast<float>(frame.renderHeight) : 0.0f;
    m_texelOffsetX = offset * m_inverseRenderWidth;
    m_texelOffsetY = offset * m_inverseRenderHeight;
    m_ySign = IsRenderTargetYFlipped() ? -1.0f : 1.0f;

    m_quadVertexBuffer = CreateVertexBuffer(kCacheQuadVertices, sizeof(kCacheQuadVertices), false, true);
    m_quadIndices = new (std::nothrow) u16[kQuadIndexCount];
    if (m_quadIndices != nullptr)
    {
        for (u32 quad = 0; quad < kQuadIndexQuads; ++quad)
        {
            // Two triangles share the corners first and first + 2: quad 2 starts at vertex 8 and
            // writes 8, 9, 10, 8, 10, 11 to slots 12 to 17. Indices are 16 bits wide, so quad
            // numbers past 16383 would wrap.
            u16* indices = m_quadIndices + quad * 6;
            const u16 first = static_cast<u16>(quad * 4);
            indices[0] = first;
            indices[1] = static_cast<u16>(first + 1);
            indices[2] = static_cast<u16>(first + 2);
            indices[3] = first;
            indices[4] = static_cast<u16>(first + 2);
            indices[5] = static_cast<u16>(first + 3);
        }
        m_quadIndexBuffer = CreateIndexBuffer(m_quadIndices, kQuadIndexCount * sizeof(u16), false, true);
    }
    // A failure is only logged and the depth-stencil table is still filled, so both buffer
    // pointers can be null afterwards. The index buffer is also null when the index array could
    // not be allocated.
    if (m_quadVertexBuffer == nullptr || m_quadIndexBuffer == nullptr)
        GameConsole::PrintMessage(kLogSeverity5, kChannelRenderer,
                                  "The shared quad buffers cannot be created");

    // Depth function index `mode`, depth writes per variant, stencil off.
    for (u32 mode = 0; mode < kDepthModes; ++mode)
    {
        for (u32 variant = 0; variant < kDepthWriteVariants; ++variant)
        {
            DepthStencilKey key;
            key.depthFunction = static_cast<u8>(mode);
            key.depthWrite = static_cast<u8>(variant);
            // Each entry owns the reference the lookup returned, which ReleaseDeviceObjects gives
            // back. An entry is null when its state could not be made.
            m_depthStencilTable[mode][variant] = GetDepthStencilState(key);
        }
    }
}

// Can be called repeatedly or before anything was made, because each pointer is tested or
// deletable as null and then cleared.
void RenderingDeviceBase::ReleaseDeviceObjects()
{
    if (m_currentDepthStencilState != nullptr)
    {
        m_currentDepthStencilState->Release();
        m_currentDepthStencilState = nullptr;
    }
    for (auto& modes : m_depthStencilTable)
    {
        for (DepthStencilStateBase*& entry : modes)
        {
            if (entry != nullptr)
                entry->Release();
            entry = nullptr;
        }
    }
    delete m_quadVertexBuffer;
    m_quadVertexBuffer = nullptr;
    delete m_quadIndexBuffer;
    m_quadIndexBuffer = nullptr;
    delete[] m_quadIndices;
    m_quadIndices = nullptr;
    // Comes last, so that the states released above are deleted now if nobody else holds them. It
    // also drops unused pipeline states and declarations.
    PurgeUnusedStateObjects();
}
