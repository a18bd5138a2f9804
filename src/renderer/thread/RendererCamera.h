#pragma once
#include "core/math/Matrix.h"
#include "platform/Types.h"

// The render thread's copy of the camera: the view, the projection and a
// third matrix that adjusts the projection (the game's camera passes the
// identity, the UI its own), and everything derived from them that the
// per-frame constants and the device's camera record need.
//
// The depth bias lowers the biased projection's depth row (row 2, column 2)
// by bias x 0.0001, so that passes drawn over the scene win the depth test
// without moving in the picture. A singular view or projection is not
// checked: the inverses are whatever Matrix::Inverse gives. Render thread
// only; plain arithmetic, no device.
class RendererCamera
{
public:
    // What one unit of depth bias takes off the biased projection's depth
    // row.
    static constexpr float kDepthBiasScale = 0.0001f;
    // The camera record the device receives: six matrices of four rows.
    static constexpr u32 kDeviceRecordFloats = 6 * 16;

    // Installs a camera: stores the three matrices and derives the rest.
    // With `deviceReadsDepth` (the device samples the scene's depth as a
    // linear distance) the far reciprocal is 1; otherwise it is 1 / the view
    // depth of the far plane, found through the inverse projection.
    void Set(const Matrix& view, const Matrix& projection, const Matrix& third, float depthBias,
             bool deviceReadsDepth);
    // Only the biased projection and biased view-projection, from the stored
    // matrices (a depth-bias change).
    void UpdateBiased(float depthBias);
    // View, inverse view, transposed inverse view, biased projection,
    // identity, biased view-projection, row by row.
    void FillDeviceRecord(float (&rows)[kDeviceRecordFloats]) const;

    const Matrix& GetView() const { return m_view; }
    const Matrix& GetInverseView() const { return m_inverseView; }
    const Matrix& GetInverseTransposedView() const { return m_inverseTransposedView; }
    const Matrix& GetProjection() const { return m_projection; }
    const Matrix& GetRawProjection() const { return m_rawProjection; }
    const Matrix& GetInverseProjection() const { return m_inverseProjection; }
    const Matrix& GetClipToWorld() const { return m_clipToWorld; }
    const Matrix& GetViewProjection() const { return m_viewProjection; }
    const Matrix& GetBiasedProjection() const { return m_biasedProjection; }
    const Matrix& GetBiasedViewProjection() const { return m_biasedViewProjection; }
    const Matrix& GetThird() const { return m_third; }
    // The view-projection turns the picture over (negative determinant):
    // front faces wind the other way.
    bool IsMirrored() const { return m_mirrored != 0; }
    float GetFarReciprocal() const { return m_farReciprocal; }

private:
    Matrix m_view = Matrix::ONE;
    Matrix m_inverseView = Matrix::ONE;
    Matrix m_inverseTransposedView = Matrix::ONE;
    Matrix m_projection = Matrix::ONE;
    Matrix m_rawProjection = Matrix::ONE;
    Matrix m_inverseProjection = Matrix::ONE;
    Matrix m_clipToWorld = Matrix::ONE;
    Matrix m_viewProjection = Matrix::ONE;
    Matrix m_biasedProjection = Matrix::ONE;
    Matrix m_biasedViewProjection = Matrix::ONE;
    Matrix m_third = Matrix::ONE;
    u8 m_mirrored = 0;
    float m_farReciprocal = 1.0f;
};
