// The twelve particle vertex builders and the table that picks one per
// system. Each is one instance of the shared quad loop, so a system pays
// for rotation (a sine and a cosine) and atlas animation only when it has
// them.
#include "effects/particles/ParticleVertexBuilding.h"

using particlevertices::AxisKind;
using particlevertices::BuildQuads;

namespace
{
// Face camera modes 4 and 5; 0 to 3 (and anything unknown) face along the
// axes _FillVertices hands in.
constexpr u32 kFaceVelocityAligned = 4;
constexpr u32 kFaceVelocityNormal = 5;

// [axis family][rotating][animated].
constexpr ParticleVertexBuilder kBuilders[3][2][2] = {
    {{_BuildFacing, _BuildFacingAnimated}, {_BuildFacingRotated, _BuildFacingRotatedAnimated}},
    {{_BuildVelocityAligned, _BuildVelocityAlignedAnimated},
     {_BuildVelocityAlignedRotated, _BuildVelocityAlignedRotatedAnimated}},
    {{_BuildVelocityNormal, _BuildVelocityNormalAnimated},
     {_BuildVelocityNormalRotated, _BuildVelocityNormalRotatedAnimated}},
};
} // namespace

ParticleVertexBuilder SelectParticleVertexBuilder(const ParticleSystemContext& context)
{
    const ParticleSystemParameters& parameters = context.GetParameters();
    // Starting at 0 keeps the index inside the table's three rows for a mode that neither test
    // matches, such as 9.
    u32 family = 0;
    if (parameters.FaceCameraMode == kFaceVelocityAligned)
        family = 1;
    else if (parameters.FaceCameraMode == kFaceVelocityNormal)
        family = 2;
    const u32 rotating = parameters.Rotating ? 1 : 0;
    // A count of 0 also takes the still builders, which matters because AnimatedTexCoords takes
    // the frame number modulo the count.
    const u32 animated = parameters.FrameCount > 1 ? 1 : 0;
    // Mode 4 with rotation and 16 frames reads kBuilders[1][1][1],
    // _BuildVelocityAlignedRotatedAnimated; mode 2 with neither reads kBuilders[0][0][0],
    // _BuildFacing.
    return kBuilders[family][rotating][animated];
}

void _BuildFacingRotatedAnimated(const ParticleSystemContext& context, const ParticleBuildChunk& chunk)
{
    BuildQuads<AxisKind::Given, true, true>(context, chunk);
}
void _BuildFacingRotated(const ParticleSystemContext& context, const ParticleBuildChunk& chunk)
{
    BuildQuads<AxisKind::Given, true, false>(context, chunk);
}
void _BuildFacingAnimated(const ParticleSystemContext& context, const ParticleBuildChunk& chunk)
{
    // At t = 0.28125 with 16 frames and no random frame the phase is 4.5: frame 4, next frame 5,
    // blend byte 128.
    BuildQuads<AxisKind::Given, false, true>(context, chunk);
}
void _BuildFacing(const ParticleSystemContext& context, const ParticleBuildChunk& chunk)
{
    BuildQuads<AxisKind::Given, false, false>(context, chunk);
}

void _BuildVelocityAlignedRotatedAnimated(const ParticleSystemContext& context,
                                          const ParticleBuildChunk& chunk)
{
    // The rotation turns both axes within the plane they span, so the quad's edges leave the
    // velocity direction while its plane stays the same.
    BuildQuads<AxisKind::VelocityAligned, true, true>(context, chunk);
}
void _BuildVelocityAlignedRotated(const ParticleSystemContext& context, const ParticleBuildChunk& chunk)
{
    BuildQuads<AxisKind::VelocityAligned, true, false>(context, chunk);
}
void _BuildVelocityAlignedAnimated(const ParticleSystemContext& context, const ParticleBuildChunk& chunk)
{
    BuildQuads<AxisKind::VelocityAligned, false, true>(context, chunk);
}
void _BuildVelocityAligned(const ParticleSystemContext& context, const ParticleBuildChunk& chunk)
{
    // A zero velocity makes both axes zero, so all four corners land on the particle's position. A
    // velocity pointing straight at the camera zeroes only A, which leaves a line.
    BuildQuads<AxisKind::VelocityAligned, false, false>(context, chunk);
}

void _BuildVelocityNormalRotatedAnimated(const ParticleSystemContext& context,
                                         const ParticleBuildChunk& chunk)
{
    BuildQuads<AxisKind::VelocityNormal, true, true>(context, chunk);
}
void _BuildVelocityNormalRotated(const ParticleSystemContext& context, const ParticleBuildChunk& chunk)
{
    // Both axes are perpendicular to the velocity, so the rotation spins the quad about its
    // direction of travel.
    BuildQuads<AxisKind::VelocityNormal, true, false>(context, chunk);
}
void _BuildVelocityNormalAnimated(const ParticleSystemContext& context, const ParticleBuildChunk& chunk)
{
    // At t = 1 with 16 frames and no random frame the phase is 16.0, which wraps to frame 0
    // instead of holding frame 15.
    BuildQuads<AxisKind::VelocityNormal, false, true>(context, chunk);
}
void _BuildVelocityNormal(const ParticleSystemContext& context, const ParticleBuildChunk& chunk)
{
    // A velocity exactly parallel to kVelocityNormalReference gives a zero A, and B is derived
    // from A, so the quad collapses to a point.
    BuildQuads<AxisKind::VelocityNormal, false, false>(context, chunk);
}
