#pragma once
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "platform/Types.h"

// The camera the sun's shadow map is drawn with, and the matrices the
// lighting passes read it back through.
struct ShadowCamera
{
    Matrix LightView = Matrix::ONE;
    Matrix LightProjection = Matrix::ONE;
    Matrix InverseLightView = Matrix::ONE;
    // The box the map covers, in light space (x, y across the map, z the
    // depth range).
    BoundingBox4 LightBox = BoundingBox4::INVALID;
    // World space to shadow-map texture space (u, v in 0..1, depth), and the
    // same from the render camera's view space.
    Matrix WorldToShadowMap = Matrix::ONE;
    Matrix ViewToShadowMap = Matrix::ONE;
};

// What the shadow camera is computed from.
struct ShadowCameraInput
{
    // The sun's direction (the way its light travels); need not be unit.
    Vector SunDirection{0.0f, -1.0f, 0.0f, 0.0f};
    // The render camera: its inverse view-projection (for the frustum's
    // corners) and its inverse view.
    Matrix InverseViewProjection = Matrix::ONE;
    Matrix InverseView = Matrix::ONE;
    // The caster grid's height range: the frustum is cut at the floor, and
    // casters reach up to the ceiling.
    float GridMinimumHeight = 0.0f;
    float GridMaximumHeight = 0.0f;
    u32 ShadowMapSize = 0;
};

// The axis the light's up vector is built from: y unless the sun runs
// closer to y than to both x and z; then z when |x| >= |z|, else x. (A sun
// straight overhead, with x and z both 0, takes z: the up vector must not
// be parallel to the sun.)
Vector ChooseShadowReferenceAxis(const Vector& sunDirection);

// The eight corners of the render camera's view volume (clip x, y in -1..1,
// z in 0..1, x fastest, then y, then z), each far corner below the grid's
// floor pulled back along its edge to the floor.
void ComputeShadowFrustumCorners(const Matrix& inverseViewProjection, float gridMinimumHeight,
                                 Vector corners[8]);

// The full computation: light view looking along the sun from the origin;
// the light-space box around the eight points (the given box's corners, or
// without one the cut frustum) and their shadows cast up along the sun to
// the grid's ceiling; without a given box, the box's width and height
// rounded up to whole units and its centre snapped to whole shadow texels,
// so that a moving camera does not make the map shimmer; then the
// orthographic projection over the box and the texture-space matrices.
void ComputeShadowCamera(const ShadowCameraInput& input, const BoundingBox4* box, ShadowCamera& out);
