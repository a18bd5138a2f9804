/*
 * Plays the render thread's part in tests, on the thread that calls it. Posted tasks pile up until
 * RunRenderThread calls them, and whatever they or the profiler then ask of the renderer is noted
 * in public counters and vectors for the test to read. Nothing here locks, so posting, running and
 * reading belong on one thread.
 */
#pragma once
#include "core/math/Matrix.h"
#include "core/profiler/ProfilerOverlayRenderer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Stands in for the renderer: queues the profiler's render tasks until the
// test runs them (as the render thread would, in order) and records the
// panels of every draw.
class RecordingOverlayRenderer : public ProfilerOverlayRenderer
{
public:
    struct Task
    {
        ProfilerRenderTask Function;
        u32 Value;
        std::vector<u8> Payload;
    };

    // Runs and forgets every queued task.
    void RunRenderThread()
    {
        // Emptying the member first keeps the loop valid when a task posts another: the new one
        // lands in Tasks and waits for the next run.
        std::vector<Task> tasks;
        tasks.swap(Tasks);
        for (const Task& task : tasks)
            task.Function(task.Value, task.Payload.data(), static_cast<u32>(task.Payload.size()));
    }

    std::vector<u32> QueuedKinds() const
    {
        std::vector<u32> kinds;
        for (const Task& task : Tasks)
            kinds.push_back(task.Value);
        return kinds;
    }

    bool PostTask(ProfilerRenderTask task, u32 value, const u8* payload, u32 size) override
    {
        // The task runs after this call has returned, so it needs its own copy of the bytes.
        Tasks.push_back({task, value, std::vector<u8>(payload, payload + size)});
        return true;
    }
    void SetCameraMatrices(const Matrix& view, const Matrix& projection, const Matrix& world) override
    {
        View = view;
        Projection = projection;
        World = world;
        ++CameraSets;
    }
    ProfilerOverlayFont* RequestFont(const char* fileName) override
    {
        RequestedFonts.push_back(fileName);
        return FontHandle();
    }
    void ReleaseFont(ProfilerOverlayFont* font) override { ReleasedFonts.push_back(font); }

    void UpdateFrameStatistics() override
    {
        // Counted before the hook runs, so the hook already sees the current call in the total.
        ++StatisticsUpdates;
        if (OnUpdateFrameStatistics)
            OnUpdateFrameStatistics();
    }
    bool IsFontLoaded(const ProfilerOverlayFont* font) override { return FontLoaded && font == FontHandle(); }
    void DrawPanels(const ProfilerOverlayFont* font, const ProfilerPanel* panels, u32 count) override
    {
        EXPECT_EQ(font, FontHandle());
        EXPECT_GT(count, 0u);
        Panels.assign(panels, panels + count);
        ++PanelDraws;
    }

    // The address of a private int serves as an identity to compare; it must not be dereferenced
    // as a font.
    ProfilerOverlayFont* FontHandle() { return reinterpret_cast<ProfilerOverlayFont*>(&m_fontStorage); }

    std::vector<Task> Tasks;
    // The panels of the last draw.
    std::vector<ProfilerPanel> Panels;
    int PanelDraws = 0;
    int StatisticsUpdates = 0;
    void (*OnUpdateFrameStatistics)() = nullptr;
    std::vector<std::string> RequestedFonts;
    std::vector<ProfilerOverlayFont*> ReleasedFonts;
    bool FontLoaded = true;
    Matrix View = Matrix::ZERO;
    Matrix Projection = Matrix::ZERO;
    Matrix World = Matrix::ZERO;
    int CameraSets = 0;

private:
    int m_fontStorage = 0;
};
