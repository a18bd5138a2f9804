#pragma once
// A rendering context of the tests' own for the scene lists and the scene
// gathering: placed, boxed, sorted and outlined as a test says, and
// recording every draw it is asked for (on whichever thread draws it; read
// after a waiting flush).
#include "renderer/RenderingContextBase.h"

#include <vector>

namespace scenefakes
{
struct FakeDraw
{
    Matrix world;
    Vector colour;
    u32 flags = 0;
    u32 pass = 0;
};

class FakeSceneContext final : public RenderingContextBase
{
public:
    // At `position` (w = 1) with the unit cube as its box, in `pass`.
    explicit FakeSceneContext(const Vector& position = Vector(0.0f, 0.0f, 0.0f, 1.0f), u32 pass = 1)
        : RenderingContextBase(0)
    {
        m_world.rows[3] = position;
        m_renderingPass = pass;
    }

    void Destroy() override {}
    u32 GetDrawMask() const override { return OutlineMask; }
    void Draw(const Matrix& world, void* colour, u32 flags, u32 pass) override
    {
        FakeDraw draw;
        draw.world = world;
        draw.colour =
            colour != nullptr ? *static_cast<const Vector*>(colour) : Vector(0.0f, 0.0f, 0.0f, 0.0f);
        draw.flags = flags;
        draw.pass = pass;
        Draws.push_back(draw);
    }

    void SetWorld(const Matrix& world) { m_world = world; }
    void SetBox(const BoundingBox4& box) { m_localBounds = box; }
    void SetPass(u32 pass) { m_renderingPass = pass; }
    void SetSort(float offset, float scale)
    {
        m_sortOffset = offset;
        m_cameraDistanceSortMultiplier = scale;
    }

    u32 OutlineMask = 0;
    std::vector<FakeDraw> Draws;
};
} // namespace scenefakes
