#pragma once
#include "core/math/Vector.h"
#include "platform/Types.h"
#include "rendercore/states/VertexDeclarationDesc.h"

class DeviceVertexBuffer;
class ParticleSystemContext;
class VertexDeclarationBase;
struct ParticleRecord;

// One corner of a particle quad: 20 bytes in three elements of stream 0.
// The colour is not computed here: the vertex shader blends node colours
// Segment and Segment + 1 of the draw's "NodeColors" by the two weight bytes.
struct ParticleVertex
{
    // Corner position, world axes or the emitter's for a local-space system.
    float Position[3];
    // Byte 0: colour segment 0..2; byte 1: f = 255 x fraction into it; byte
    // 2: frame blend (256 x fractional frame phase, 0 when not animated);
    // byte 3: 255 - f. The four corners share it.
    u32 Colour;
    // u and v of the corner in the current atlas frame, then in the next
    // one, each clamped to [0, 1], times 255, truncated.
    u8 TexCoords[4];
};
static_assert(sizeof(ParticleVertex) == 20, "the particle vertex layout is 20 bytes");

// Bytes of one particle's four vertices.
inline constexpr u32 kParticleQuadBytes = 4 * sizeof(ParticleVertex);

// The render thread's one set of particle drawing objects: the declaration
// and two dynamic vertex buffers that alternate per frame, so that the
// graphics processor can still read last frame's vertices while this
// frame's are written. Each drawn system appends one block at a 32-byte
// aligned offset; a system that does not fit is skipped for the frame.
struct ParticleDrawingObjects
{
    VertexDeclarationBase* Declaration = nullptr;
    DeviceVertexBuffer* Buffers[2] = {};
    // "Max rendered particles" x 80 bytes each.
    u32 BufferBytes = 0;
    u32 Current = 0;
    u32 WriteOffset = 0;
    // The renderer frame the write offset belongs to (the last block
    // written): a later frame that no update pass started starts the other
    // buffer at its first block.
    u32 WriteFrame = 0;

    // The update pass's end of frame: the other buffer, from offset 0.
    void SwitchBuffers()
    {
        Current ^= 1u;
        WriteOffset = 0;
    }
};

// The program's set (render thread).
ParticleDrawingObjects& GetParticleDrawingObjects();

// The three elements of ParticleVertex, stride 20: position (FLOAT3), the
// colour dword (UBYTE4N, COLOR 0) and the texture bytes (UBYTE4N,
// TEXCOORD 0).
VertexDeclarationDesc ParticleVertexDeclaration();

// What every vertex builder is given: `count` records from `first`, walked
// with `direction` +1 or -1 (never across the ring's end; the caller splits
// the block), written as four vertices each from `out` on. `now` is seconds
// since the context's time origin; `axisA` and `axisB` orient the quads of
// the facing family (the velocity families make their own; the aligned one
// from `cameraPosition`, in the particles' axes).
struct ParticleBuildChunk
{
    const ParticleRecord* First = nullptr;
    u32 Count = 0;
    i32 Direction = 1;
    ParticleVertex* Out = nullptr;
    float Now = 0.0f;
    Vector AxisA;
    Vector AxisB;
    Vector CameraPosition;
};

using ParticleVertexBuilder = void (*)(const ParticleSystemContext& context, const ParticleBuildChunk& chunk);

// The builder a system uses: by face mode (0-3 facing, 4 velocity aligned, 5
// velocity normal), rotation and whether its atlas has more than one frame.
ParticleVertexBuilder SelectParticleVertexBuilder(const ParticleSystemContext& context);

// The twelve builders, each doing only the work its system needs.
void _BuildFacingRotatedAnimated(const ParticleSystemContext& context, const ParticleBuildChunk& chunk);
void _BuildFacingRotated(const ParticleSystemContext& context, const ParticleBuildChunk& chunk);
void _BuildFacingAnimated(const ParticleSystemContext& context, const ParticleBuildChunk& chunk);
void _BuildFacing(const ParticleSystemContext& context, const ParticleBuildChunk& chunk);
void _BuildVelocityAlignedRotatedAnimated(const ParticleSystemContext& context,
                                          const ParticleBuildChunk& chunk);
void _BuildVelocityAlignedRotated(const ParticleSystemContext& context, const ParticleBuildChunk& chunk);
void _BuildVelocityAlignedAnimated(const ParticleSystemContext& context, const ParticleBuildChunk& chunk);
void _BuildVelocityAligned(const ParticleSystemContext& context, const ParticleBuildChunk& chunk);
void _BuildVelocityNormalRotatedAnimated(const ParticleSystemContext& context,
                                         const ParticleBuildChunk& chunk);
void _BuildVelocityNormalRotated(const ParticleSystemContext& context, const ParticleBuildChunk& chunk);
void _BuildVelocityNormalAnimated(const ParticleSystemContext& context, const ParticleBuildChunk& chunk);
void _BuildVelocityNormal(const ParticleSystemContext& context, const ParticleBuildChunk& chunk);
