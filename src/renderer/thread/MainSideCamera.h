#pragma once
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "core/math/Vector.h"

// The camera as the main thread knows it, computed when the camera posts its
// matrices: what the scene gathers with (the frustum planes and box) and what
// camera-facing objects turn towards (the inverse view, the camera's world
// placement).
struct MainSideCamera
{
    // The frustum planes in world space, inside where
    // a*x + b*y + c*z + d >= 0: near, far, right, left, top, bottom (each the
    // clip-space plane (0,0,1,0), (0,0,-1,1), (-1,0,0,1), (1,0,0,1),
    // (0,-1,0,1), (0,1,0,1) taken by the transposed view-projection).
    static constexpr int kFrustumPlanes = 6;

    Matrix View = Matrix::ONE;
    Matrix Projection = Matrix::ONE;
    Matrix ViewProjection = Matrix::ONE;
    Matrix InverseView = Matrix::ONE;
    Matrix TransposedInverseView = Matrix::ONE;
    Matrix InverseViewProjection = Matrix::ONE;
    Vector FrustumPlanes[kFrustumPlanes] = {};
    // The box around the eight corners of the clip volume (x, y in -1..1, z in
    // 0..1) brought back to world space.
    BoundingBox4 FrustumBox = BoundingBox4::INVALID;

    // Stores both matrices and derives everything else. A singular matrix is
    // not checked: the inverses are whatever Matrix::Inverse gives.
    void Compute(const Matrix& view, const Matrix& projection);
};
