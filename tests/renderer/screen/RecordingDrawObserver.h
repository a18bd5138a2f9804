#pragma once
// Records what drawing code asks of the device: each draw with the state it
// was made with and a copy of its client vertices, scissor changes, stencil
// clears and constant uploads, in order. Install it on the renderer's device
// on the render thread and read it after a waiting flush.
#include "rendercore/device/DeviceDrawObserver.h"

#include <cstring>
#include <utility>
#include <vector>

namespace screentest
{
struct RecordedDraw
{
    DeviceDrawRecord State;
    // The client vertices the draw reads (VertexCount vertices for indexed
    // draws, none for draws from buffers).
    std::vector<u8> Vertices;
};

struct RecordedConstants
{
    bool PixelStage = false;
    u32 BlockClass = 0;
    std::vector<u8> Bytes;
};

struct RecordedScissor
{
    bool Test = false; // a test switch (else a rectangle)
    bool Enabled = false;
    i32 Left = 0;
    i32 Top = 0;
    i32 Right = 0;
    i32 Bottom = 0;
};

class RecordingDrawObserver final : public DeviceDrawObserver
{
public:
    void OnDraw(const DeviceDrawRecord& draw) override
    {
        RecordedDraw recorded;
        recorded.State = draw;
        if (draw.ClientVertices != nullptr && draw.Indexed)
            recorded.Vertices.assign(draw.ClientVertices, draw.ClientVertices + size_t(draw.VertexCount) *
                                                                                    draw.ClientVertexStride);
        // Non-indexed draws from client memory: the vertices from the first
        // one the draw reads.
        if (draw.ClientVertices != nullptr && !draw.Indexed)
        {
            const u8* first = draw.ClientVertices + size_t(draw.Start) * draw.ClientVertexStride;
            recorded.Vertices.assign(first,
                                     first + size_t(ListedVertexCount(draw)) * draw.ClientVertexStride);
        }
        recorded.State.ClientVertices = nullptr;
        Draws.push_back(std::move(recorded));
        Events.push_back(Event::Draw);
    }
    void OnScissorTest(bool enabled) override
    {
        Scissors.push_back({true, enabled, 0, 0, 0, 0});
        Events.push_back(Event::Scissor);
    }
    void OnScissorRect(i32 left, i32 top, i32 right, i32 bottom) override
    {
        Scissors.push_back({false, true, left, top, right, bottom});
        Events.push_back(Event::Scissor);
    }
    void OnClearStencil() override
    {
        ++StencilClears;
        Events.push_back(Event::ClearStencil);
    }
    void OnRenderPhase(u32 phase, bool begin) override { Phases.push_back({phase, begin}); }
    void OnShaderConstants(bool pixelStage, u32 blockClass, const void* data, u32 sizeInBytes) override
    {
        RecordedConstants constants;
        constants.PixelStage = pixelStage;
        constants.BlockClass = blockClass;
        if (data != nullptr)
            constants.Bytes.assign(static_cast<const u8*>(data), static_cast<const u8*>(data) + sizeInBytes);
        Constants.push_back(std::move(constants));
        Events.push_back(Event::Constants);
    }

    // The vertices a non-indexed draw of the draw's primitive type reads
    // (point, line and triangle lists and strips).
    static u32 ListedVertexCount(const DeviceDrawRecord& draw)
    {
        const u32 n = draw.PrimitiveCount;
        switch (draw.PrimitiveType)
        {
        case 1:
            return n;
        case 2:
            return 2 * n;
        case 3:
            return n + 1;
        case 4:
            return 3 * n;
        case 5:
        case 6:
            return n + 2;
        default:
            return 0;
        }
    }

    void Clear()
    {
        Draws.clear();
        Scissors.clear();
        Constants.clear();
        Events.clear();
        Phases.clear();
        StencilClears = 0;
    }

    // Vertex `index` of draw `draw` read as a T (a vertex struct of the
    // draw's stride).
    template <typename T> T VertexOf(size_t draw, size_t index) const
    {
        T vertex;
        std::memcpy(&vertex, Draws[draw].Vertices.data() + index * sizeof(T), sizeof(T));
        return vertex;
    }

    enum class Event
    {
        Draw,
        Scissor,
        ClearStencil,
        Constants,
    };
    std::vector<RecordedDraw> Draws;
    std::vector<RecordedScissor> Scissors;
    std::vector<RecordedConstants> Constants;
    std::vector<Event> Events;
    // Render phases opened (true) and closed, in order.
    std::vector<std::pair<u32, bool>> Phases;
    u32 StencilClears = 0;
};
} // namespace screentest
