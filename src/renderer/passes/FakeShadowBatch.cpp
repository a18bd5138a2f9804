/*
 * Turns an entity's shadow shape into textured ground quads, stored as world-space vertices in two
 * fixed arrays until they are drawn. AddQuad reads the scene's light and passes it to
 * AddQuadUnder, which brings the sun into the entity's space and calls AddOne for the body and for
 * each attached quad with a usable bone. AddOne gets the sun's displacement from GroundShift, lays
 * out the corners in entity space and transforms them to world space. The counts only grow until
 * Clear, so a batch that is not emptied stops taking quads once full.
 */
#include "renderer/passes/FakeShadowBatch.h"

#include "renderer/lighting/RendererSceneData.h"
#include "renderer/lighting/SceneParametersWrapper.h"

#include <cmath>

namespace
{
// Shifts shorter than this are noise of an overhead sun.
constexpr float kMinimumShift = 0.001f;
// A sun this close to the horizon casts no finite shadow: the shift is then
// the longest one, along the sun's heading.
constexpr float kFlatSun = 1.0e-6f;

// A palette entry (transposed 3 x 4 rows) applied to a point.
Vector ApplyPalette(const BonePaletteMatrix& bone, const Vector& point)
{
    // The w of 1 lets each row's fourth component add its translation, whatever w the caller's
    // point holds: row (1, 0, 0, 5) takes x = 2 to 7.
    const Vector p(point.x, point.y, point.z, 1.0f);
    return Vector(Vector::Dot4(bone.rows[0], p), Vector::Dot4(bone.rows[1], p), Vector::Dot4(bone.rows[2], p),
                  1.0f);
}

// Where the shadow of a point `height` above the ground falls, relative to
// the point's foot, limited to `maxShift`.
Vector GroundShift(const Vector& sun, float height, float maxShift)
{
    Vector shift(0.0f, 0.0f, 0.0f, 0.0f);
    const float horizontal = std::sqrt(sun.x * sun.x + sun.z * sun.z);
    // Without a horizontal part the shift has no heading, and the flat-sun branch would divide by
    // zero. The negated tests also stop NaN.
    if (!(horizontal > 0.0f) || !(maxShift > 0.0f))
        return shift;
    if (sun.y < -kFlatSun)
    {
        // Follows the ray down to the ground: sun (0.6, -0.8, 0) at height 2 gives t = 2.5 and a
        // shift of 1.5 along x.
        const float t = height / -sun.y;
        shift = Vector(sun.x * t, 0.0f, sun.z * t, 0.0f);
    }
    else
    {
        shift = Vector(sun.x / horizontal * maxShift, 0.0f, sun.z / horizontal * maxShift, 0.0f);
    }
    float length = std::sqrt(shift.x * shift.x + shift.z * shift.z);
    if (length > maxShift)
    {
        shift = shift * (maxShift / length);
        // The limited length feeds the test below, so a maxShift under 0.001 gives no shift at
        // all.
        length = maxShift;
    }
    if (!(length >= kMinimumShift))
        return Vector(0.0f, 0.0f, 0.0f, 0.0f);
    return shift;
}
} // namespace

FakeShadowBatch::SceneLight FakeShadowBatch::GetSceneLight()
{
    SceneLight light;
    const SceneParametersWrapper* parameters = GetRendererSceneData().GetActiveSceneParameters();
    if (parameters == nullptr)
        return light;
    light.sunDirection = parameters->Sun.SunDirection;
    light.strengthFactor = parameters->Sun.FakeShadowStrength * parameters->Sun.ShadowStrength;
    return light;
}

void FakeShadowBatch::AddQuad(const Matrix& world, const Matrix& inverse, const BonePaletteMatrix* bones,
                              u32 boneCount, const FakeShadowShape& shape, float strength)
{
    AddQuadUnder(GetSceneLight(), world, inverse, bones, boneCount, shape, strength);
}

void FakeShadowBatch::AddQuadUnder(const SceneLight& light, const Matrix& world, const Matrix& inverse,
                                   const BonePaletteMatrix* bones, u32 boneCount,
                                   const FakeShadowShape& shape, float strength)
{
    float alpha = strength * light.strengthFactor;
    // Written as a negation so that NaN becomes 0 too. A quad of strength 0 is still added and
    // takes up a place.
    if (!(alpha > 0.0f))
        alpha = 0.0f;
    if (alpha > 1.0f)
        alpha = 1.0f;
    // AddOne indexes its arrays with this value unchecked, so it must be 0 or 1 here.
    const u32 batch = shape.batch == 0 ? 0 : 1;
    Vector localSun(light.sunDirection.x, light.sunDirection.y, light.sunDirection.z, 0.0f);
    localSun.Transform3DNormal(inverse);
    const float length = std::sqrt(Vector::Dot3(localSun, localSun));
    // The inverse may carry scale. The slant itself does not depend on length, but GroundShift's
    // comparison with kFlatSun does. A zero vector becomes a sun straight down, which shifts
    // nothing.
    localSun = length > 0.0f ? localSun * (1.0f / length) : Vector(0.0f, -1.0f, 0.0f, 0.0f);

    // The body goes first, so with one place left it is kept and the attached quads are dropped.
    AddOne(batch, shape.body, Vector(0.0f, 0.0f, 0.0f, 1.0f), shape.body.height, localSun, world, alpha);
    for (const FakeShadowAttachedQuad& attached : shape.attached)
    {
        if (attached.bone < 0 || bones == nullptr || static_cast<u32>(attached.bone) >= boneCount)
            continue;
        const Vector anchor = ApplyPalette(bones[attached.bone], attached.bindPosition);
        // The posed anchor's own height sets the shift, so attached.quad.height is not read.
        AddOne(batch, attached.quad, anchor, anchor.y, localSun, world, alpha);
    }
}

void FakeShadowBatch::AddOne(u32 batch, const FakeShadowQuadShape& quad, const Vector& anchor, float height,
                             const Vector& localSun, const Matrix& world, float alpha)
{
    if (m_counts[batch] >= kCapacity)
        return;
    const Vector shift = GroundShift(localSun, height, quad.maxShift);
    const float centreX = anchor.x + quad.sizeOffset.z + shift.x;
    const float centreZ = anchor.z + quad.sizeOffset.w + shift.z;
    const float halfX = 0.5f * quad.sizeOffset.x;
    const float halfZ = 0.5f * quad.sizeOffset.y;
    const Vector& r = quad.rectangle;
    // Corners from the far left, clockwise seen from above, with the
    // rectangle's (left, top), (right, top), (right, bottom), (left, bottom).
    const float corners[kVerticesPerQuad][4] = {
        {centreX - halfX, centreZ + halfZ, r.x, r.y},
        {centreX + halfX, centreZ + halfZ, r.z, r.y},
        {centreX + halfX, centreZ - halfZ, r.z, r.w},
        {centreX - halfX, centreZ - halfZ, r.x, r.w},
    };
    FakeShadowVertex* out = m_vertices[batch] + m_counts[batch] * kVerticesPerQuad;
    for (u32 i = 0; i < kVerticesPerQuad; ++i)
    {
        // The anchor's height affects only the shift; the quad itself lies at y = 0 in the
        // entity's space, and w = 1 lets the world matrix translate it.
        Vector position(corners[i][0], 0.0f, corners[i][1], 1.0f);
        position.Transform3D(world);
        out[i] = FakeShadowVertex{position.x, position.y, position.z, corners[i][2], corners[i][3], alpha};
    }
    ++m_counts[batch];
}

void FakeShadowBatch::Clear()
{
    // Only the counts are reset; the old vertices stay until new quads overwrite them.
    m_counts[0] = 0;
    m_counts[1] = 0;
}

FakeShadowBatch& GetFakeShadowBatch()
{
    static FakeShadowBatch s_batch;
    return s_batch;
}
