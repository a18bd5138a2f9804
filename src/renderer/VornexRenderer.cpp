#include "renderer/VornexRenderer.h"

#include "core/log/GameConsole.h"
#include "rendercore/RenderTaskStream.h"
#include "renderer/RenderFrontEnd.h"

#include <algorithm>

namespace
{
// The clip-space planes of the view volume (inside where the dot product
// with a clip-space point is >= 0): near, far, right, left, top, bottom.
constexpr Vector kClipPlanes[6] = {Vector(0.0f, 0.0f, 1.0f, 0.0f),  Vector(0.0f, 0.0f, -1.0f, 1.0f),
                                   Vector(-1.0f, 0.0f, 0.0f, 1.0f), Vector(1.0f, 0.0f, 0.0f, 1.0f),
                                   Vector(0.0f, -1.0f, 0.0f, 1.0f), Vector(0.0f, 1.0f, 0.0f, 1.0f)};

// The world-space frustum of a camera: each clip plane taken to world space
// by the transposed view-projection, and the box around the eight corners of
// the clip volume (x, y in -1..1, z in 0..1) brought back by the inverse
// view-projection.
void ComputeFrustum(const Matrix& viewProjection, const Matrix& invViewProjection, RenderCamera& camera)
{
    Matrix transposed;
    transposed.Transpose(viewProjection);
    for (int i = 0; i < 6; ++i)
        Vector::Transform(camera.FrustumPlanes[i], transposed, kClipPlanes[i]);

    BoundingBox4 box = BoundingBox4::INVALID;
    for (int corner = 0; corner < 8; ++corner)
    {
        Vector point;
        point.LoadTransformHomogen(invViewProjection,
                                   Vector((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                                          (corner & 4) ? 1.0f : 0.0f, 1.0f));
        box.min = Vector(std::min(box.min.x, point.x), std::min(box.min.y, point.y),
                         std::min(box.min.z, point.z), 1.0f);
        box.max = Vector(std::max(box.max.x, point.x), std::max(box.max.y, point.y),
                         std::max(box.max.z, point.z), 1.0f);
    }
    camera.GroundBox = box;
}
} // namespace

bool VornexRenderer::Init(platform::Window* window, bool fullScreen)
{
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "Initializing VornexRenderer...");
    m_window = window;
    m_fullScreen = fullScreen;
    m_running = true;
    return true;
}

void VornexRenderer::FlushTasks(bool wait)
{
    RenderTaskStream::FlushTasks(wait);
}

void VornexRenderer::StartOperation()
{
    if (m_running)
        m_operating = true;
}

void VornexRenderer::ReleaseDevice()
{
    m_operating = false;
}

void VornexRenderer::Stop()
{
    if (!m_running)
        return;
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "VornexRenderer closing...");
    m_operating = false;
    m_running = false;
    m_window = nullptr;
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "VornexRenderer closed");
}

void VornexRenderer::SetCameraMatrices(const Matrix& view, const Matrix& projection, const Matrix& world)
{
    m_view = view;
    m_projection = projection;
    m_world = world;
    m_invView.Inverse(view);
    Matrix viewProjection;
    viewProjection.Mul(projection, view); // view acts first
    m_invViewProjection.Inverse(viewProjection);

    // What the scene's gathering and camera-facing drawing read: the view
    // frustum, its extent on the ground and the camera's place.
    RenderCamera camera;
    ComputeFrustum(viewProjection, m_invViewProjection, camera);
    camera.CameraWorld = m_invView;
    RenderFrontEnd::SetCamera(camera);
}

void VornexRenderer::SetProjectionParams(float nearZ, float farZ, float fovDegrees, float aspect)
{
    m_nearZ = nearZ;
    m_farZ = farZ;
    m_fov = fovDegrees;
    m_aspect = aspect;
}

void VornexRenderer::SetLoadingScreen(UIScreen* screen, i32 rendererArgument, bool blending)
{
    (void)rendererArgument;
    (void)blending;
    m_loadingScreen = screen;
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "VornexRenderer::SetLoadingScreen %s",
                              screen ? "NOT NULL" : "NULL");
}

VornexRenderer& GetVornexRenderer()
{
    static VornexRenderer renderer;
    return renderer;
}
