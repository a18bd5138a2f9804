#pragma once
// The program's renderer started with its OpenGL device on a hidden window,
// for tests that need the render thread and the device together, and a way
// to run code on the render thread, where the device's context is current.
// Header only: only test programs that link the renderer include it.
#include "platform/window/Window.h"
#include "rendercore/device/VornexRendererResourceAccessJob.h"
#include "renderer/VornexRenderer.h"

#include <functional>
#include <string>
#include <utility>

namespace testsupport
{
class RunningRenderer
{
public:
    RunningRenderer() = default;
    RunningRenderer(const RunningRenderer&) = delete;
    RunningRenderer& operator=(const RunningRenderer&) = delete;
    ~RunningRenderer() { Stop(); }

    // Opens the window and starts the renderer on it. False, with the reason
    // in `why`, when this machine gives no OpenGL window or device: the
    // caller skips its test then.
    bool Start(const char* title, i32 width, i32 height, std::string& why)
    {
        if (!m_window.Create(title, 0, 0, width, height, platform::WindowSurface::OpenGL))
        {
            why = std::string("no OpenGL window: ") + platform::DisplayError();
            return false;
        }
        m_started = true;
        if (!GetVornexRenderer().Init(&m_window, false))
        {
            why = "no OpenGL 3.3 core device on the window";
            return false;
        }
        return true;
    }

    // Releases the device, stops the renderer and closes the window; nothing
    // when never started.
    void Stop()
    {
        if (!m_started)
            return;
        m_started = false;
        VornexRenderer& renderer = GetVornexRenderer();
        if (renderer.IsRunning())
        {
            renderer.FlushTasks(true);
            renderer.ReleaseDeviceObjects();
            renderer.FlushTasks(true);
        }
        renderer.Stop();
        m_window.Destroy();
    }

    // The window the renderer draws to (settings changes name it).
    platform::Window& GetWindow() { return m_window; }

private:
    platform::Window m_window;
    bool m_started = false;
};

// Runs `work` on the render thread and waits for it.
class RenderThreadCall final : public VornexRendererResourceAccessJob
{
public:
    explicit RenderThreadCall(std::function<void()> work)
        : VornexRendererResourceAccessJob(false, true, false), m_work(std::move(work))
    {
        Post(true);
    }
    ~RenderThreadCall() override { Wait(); }

protected:
    bool _DoJob() override
    {
        m_work();
        return true;
    }

private:
    std::function<void()> m_work;
};
} // namespace testsupport
