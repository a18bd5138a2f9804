#pragma once
#include "core/math/Matrix.h"
#include "core/profiler/ProfilerOverlayRenderer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Stands in for the renderer: queues the profiler's render tasks until the
// test runs them (as the render thread would, in order) and records every
// draw call with its arguments. Text is 10 pixels wide per character.
class RecordingOverlayRenderer : public ProfilerOverlayRenderer
{
public:
    struct Task
    {
        ProfilerRenderTask Function;
        u32 Value;
        std::vector<u8> Payload;
    };

    enum class DrawKind
    {
        Rectangle,
        LineStrip,
        Lines,
        Text,
    };

    struct Draw
    {
        DrawKind Kind;
        ProfilerColor Color;
        // Rectangle: x, y, width, height. Text: x, y, size.
        std::vector<float> Numbers;
        std::vector<ProfilerPoint> Points;
        std::vector<ProfilerLine> Lines;
        std::string Text;
    };

    static constexpr float kCharacterWidth = 10.0f;

    // Runs and forgets every queued task.
    void RunRenderThread()
    {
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

    bool IsFontLoaded(const ProfilerOverlayFont* font) override { return FontLoaded && font == FontHandle(); }
    void FillRectangle(float x, float y, float width, float height, const ProfilerColor& color) override
    {
        Draws.push_back({DrawKind::Rectangle, color, {x, y, width, height}, {}, {}, {}});
    }
    void DrawLineStrip(const ProfilerPoint* points, u32 count, const ProfilerColor& color) override
    {
        Draws.push_back({DrawKind::LineStrip, color, {}, {points, points + count}, {}, {}});
    }
    void DrawLines(const ProfilerLine* lines, u32 count, const ProfilerColor& color) override
    {
        Draws.push_back({DrawKind::Lines, color, {}, {}, {lines, lines + count}, {}});
    }
    float MeasureText(const ProfilerOverlayFont*, const char* text, float) override
    {
        return kCharacterWidth * static_cast<float>(std::string(text).size());
    }
    void DrawText(const ProfilerOverlayFont* font, const char* text, float x, float y, float size,
                  const ProfilerColor& color) override
    {
        EXPECT_EQ(font, FontHandle());
        Draws.push_back({DrawKind::Text, color, {x, y, size}, {}, {}, text});
    }

    ProfilerOverlayFont* FontHandle() { return reinterpret_cast<ProfilerOverlayFont*>(&m_fontStorage); }

    std::vector<Task> Tasks;
    std::vector<Draw> Draws;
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
