/*
 * Appends one line of text per recorded call to a single list under a mutex, so a test can compare
 * the order of calls with an expected list while another thread makes them. The answers given by
 * Init, Present and IsGpuIdle come from public switches that a test sets to steer the renderer
 * into its failure and waiting paths. ClearCalls empties the list between steps, so that each step
 * can be compared alone.
 */
#pragma once
// A rendering device that is never opened: it records the lifecycle and
// frame calls the renderer object makes, in order, and answers them without
// OpenGL. Its display-mode list is empty, so full-screen sizes are not
// snapped.
#include "rendercore/device/RenderingDeviceDirectXPC.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

class RecordingRendererDevice final : public RenderingDeviceDirectXPC
{
public:
    bool Init(platform::Window*) override
    {
        Record("Init");
        return m_initSucceeds;
    }
    void ConfigurePresentation(platform::Window*, u32 width, u32 height, bool, bool vsync, u32) override
    {
        // The suffix appears only with vsync on, as in "ConfigurePresentation 640x360 vsync". The
        // unnamed arguments leave no trace in the text.
        Record("ConfigurePresentation " + std::to_string(width) + "x" + std::to_string(height) +
               (vsync ? " vsync" : ""));
    }
    void Reset(platform::Window*) override { Record("Reset"); }
    void CreateRenderTargets() override { Record("CreateRenderTargets"); }
    void ReleaseRenderTargets() override { Record("ReleaseRenderTargets"); }
    void Shutdown() override { Record("Shutdown"); }
    void BeginFrame(DeviceSwapChain*) override { Record("BeginFrame"); }
    void EndFrame() override { Record("EndFrame"); }
    bool Present(DeviceSwapChain*) override
    {
        Record("Present");
        return m_presentSucceeds.load();
    }
    // Leaves no entry, so how often the renderer asks cannot disturb a compared list.
    bool IsGpuIdle() const override { return m_gpuIdle.load(); }
    void BeginRenderPhase(u32 phase, const float* clearColour, u32) override
    {
        // Locks here instead of calling Record, because the colour must be written under the same
        // lock. The mutex is not recursive, so calling Record while holding it would deadlock.
        std::lock_guard<std::mutex> lock(m_lock);
        m_calls.push_back("BeginRenderPhase " + std::to_string(phase));
        // A phase begun without a clear colour keeps the one recorded before.
        if (clearColour != nullptr)
            for (int i = 0; i < 4; ++i)
                m_lastClearColour[i] = clearColour[i];
    }
    void EndRenderPhase(u32 phase) override { Record("EndRenderPhase " + std::to_string(phase)); }

    // Read once the render thread is quiet (after a waiting flush).
    std::vector<std::string> Calls() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_calls;
    }
    int Count(const std::string& call) const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        int count = 0;
        for (const std::string& recorded : m_calls)
            count += recorded == call ? 1 : 0;
        return count;
    }
    void ClearCalls()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_calls.clear();
    }
    float LastClearColour(int channel) const
    {
        // The channel must be 0 to 3; it is not checked.
        std::lock_guard<std::mutex> lock(m_lock);
        return m_lastClearColour[channel];
    }

    // Not atomic, unlike the two switches below, which tests flip while the render thread runs:
    // set it before the renderer's Init.
    bool m_initSucceeds = true;
    std::atomic<bool> m_presentSucceeds{true};
    std::atomic<bool> m_gpuIdle{true};

private:
    void Record(const std::string& call)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_calls.push_back(call);
    }

    // Mutable so that the const readers can lock it too.
    mutable std::mutex m_lock;
    std::vector<std::string> m_calls;
    float m_lastClearColour[4] = {};
};
