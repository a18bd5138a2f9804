#pragma once
#include "core/math/Matrix.h"

class UIScreen;

// The renderer as the application shell reaches it: the camera matrices and
// the projection parameters of the frame. Main thread.
class VornexRenderer
{
public:
    // Stores the matrices and derives the inverse view and the inverse
    // view-projection matrices, readable right after the call.
    void SetCameraMatrices(const Matrix& view, const Matrix& projection, const Matrix& world);
    const Matrix& GetViewMatrix() const { return m_view; }
    const Matrix& GetProjectionMatrix() const { return m_projection; }
    const Matrix& GetWorldMatrix() const { return m_world; }
    const Matrix& GetInvViewMatrix() const { return m_invView; }
    const Matrix& GetInvViewProjectionMatrix() const { return m_invViewProjection; }

    // Clip planes and projection of the frame (near, far, vertical field of
    // view in degrees, aspect ratio width / height).
    void SetProjectionParams(float nearZ, float farZ, float fovDegrees, float aspect);
    float GetNearZ() const { return m_nearZ; }
    float GetFarZ() const { return m_farZ; }
    float GetFOV() const { return m_fov; }
    float GetAspect() const { return m_aspect; }

    void SetZoomScale(float value) { m_zoomScale = value; }
    float GetZoomScale() const { return m_zoomScale; }

    // The screen shown while loading (null: none).
    void SetLoadingScreen(UIScreen* screen, i32 rendererArgument, bool blending);
    UIScreen* GetLoadingScreen() const { return m_loadingScreen; }

private:
    Matrix m_view = Matrix::ONE;
    Matrix m_projection = Matrix::ONE;
    Matrix m_world = Matrix::ONE;
    Matrix m_invView = Matrix::ONE;
    Matrix m_invViewProjection = Matrix::ONE;
    float m_nearZ = 0.0f;
    float m_farZ = 0.0f;
    float m_fov = 0.0f;
    float m_aspect = 0.0f;
    float m_zoomScale = 1.0f;
    UIScreen* m_loadingScreen = nullptr;
};

// The program's renderer.
VornexRenderer& GetVornexRenderer();
