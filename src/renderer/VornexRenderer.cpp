#include "renderer/VornexRenderer.h"

#include "core/log/GameConsole.h"
#include "rendercore/RenderTaskStream.h"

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
