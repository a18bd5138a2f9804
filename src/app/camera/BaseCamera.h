#pragma once
#include "core/math/Matrix.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/RTTIRegistration.h"

// A camera: a position and an orientation turned into the view and projection
// matrices the renderer draws with, plus the sound listener it places.
// Matrices act on row vectors (p x M); angles are in degrees. Main thread.
//
// Reflected: "Position", "Rotation", "FOV", "zNear" and "zFar" are its
// properties (and serialised keys).
class BaseCamera : public RTTIReflected<BaseCamera, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "BaseCamera";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<BaseCamera>& builder);

    BaseCamera() = default;
    ~BaseCamera() override = default;
    BaseCamera(const BaseCamera&) = delete;
    BaseCamera& operator=(const BaseCamera&) = delete;

    // The camera's own view and projection.
    virtual void ComputeMatrices(Matrix& view, Matrix& projection) = 0;
    // Places the sound listener at the camera's world matrix.
    virtual void UpdateSoundListener();

    void SetViewport(u32 x, u32 y, u32 width, u32 height, float minDepth, float maxDepth);
    u32 GetViewportWidth() const { return m_viewportWidth; }
    u32 GetViewportHeight() const { return m_viewportHeight; }
    // Width / height of the viewport; 1 for an empty one.
    float GetAspect() const;
    // Stores the planes and hands (near, far, FOV, aspect) to the renderer.
    void SetClipPlanes(float nearZ, float farZ);
    // Recomputes the matrices when asked, posts view, projection and an
    // identity world to the renderer and copies back the inverse view and
    // inverse view-projection. False (matrices posted anyway) for an empty
    // viewport.
    bool UpdateMatrices(bool compute);
    // UpdateMatrices(true), then the listener when asked; false for an empty
    // viewport, leaving the listener alone.
    bool Activate(bool updateListener);

    void SetBackgroundColor(const Vector& color) { m_backgroundColor = color; }
    const Vector& GetBackgroundColor() const { return m_backgroundColor; }
    const Matrix& GetViewMatrix() const { return m_view; }
    const Matrix& GetProjectionMatrix() const { return m_projection; }
    const Matrix& GetInvViewMatrix() const { return m_invView; }
    const Matrix& GetInvViewProjectionMatrix() const { return m_invViewProjection; }

    void SetPosition(const Vector& position) { m_position = position; }
    const Vector& GetPosition() const { return m_position; }
    void SetRotation(const Quaternion& rotation) { m_rotation = rotation; }
    const Quaternion& GetRotation() const { return m_rotation; }
    void SetFOV(float degrees) { m_fov = degrees; }
    float GetFOV() const { return m_fov; }
    float GetZNear() const { return m_zNear; }
    float GetZFar() const { return m_zFar; }

protected:
    u32 m_viewportX = 0;
    u32 m_viewportY = 0;
    u32 m_viewportWidth = 0;
    u32 m_viewportHeight = 0;
    float m_viewportMinDepth = 0.0f;
    float m_viewportMaxDepth = 0.0f;
    Vector m_backgroundColor{0.0f, 0.0f, 0.0f, 0.0f};
    Matrix m_view = Matrix::ONE;
    Matrix m_projection = Matrix::ONE;
    Matrix m_invView = Matrix::ONE;
    Matrix m_invViewProjection = Matrix::ONE;
    Vector m_position{0.0f, 0.0f, 0.0f, 1.0f};
    Quaternion m_rotation;
    float m_fov = 50.0f;
    float m_zNear = 10.0f;
    float m_zFar = 1000.0f;
};

// Builds the left-handed perspective matrix of a vertical field of view.
Matrix PerspectiveFov(float fovDegrees, float aspect, float nearZ, float farZ);
