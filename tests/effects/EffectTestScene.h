#pragma once
#include "core/math/Matrix.h"
#include "rendercore/RenderTaskStream.h"
#include "scene/EntityManager.h"
#include "scene/entities/DebugDrawQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace effecttest
{
// Gives an in-memory template the resource name the entity code reads.
template <class Kind> struct Named : Kind
{
    explicit Named(const char* name) { this->SetResourceName(name); }
};

struct DrawnBox
{
    Vector Min;
    Vector Max;
    Matrix World;
    Vector Colour;
};

struct DrawnObject
{
    EntityRenderingContext* Context;
    Matrix World;
    u32 Value;
};

// Keeps what debug drawing asked for.
class RecordingDrawQueue : public DebugDrawQueue
{
public:
    void DrawDebugBoxEx(const Vector& minCorner, const Vector& maxCorner, const Matrix& world,
                        const Vector& colour, u8 option0, u8 option1) override
    {
        (void)option0;
        (void)option1;
        Boxes.push_back({minCorner, maxCorner, world, colour});
    }
    void DrawDebugObject(EntityRenderingContext* context, const Matrix& world, const Vector& colour,
                         u32 value) override
    {
        (void)colour;
        Objects.push_back({context, world, value});
    }

    std::vector<DrawnBox> Boxes;
    std::vector<DrawnObject> Objects;
};

// A scene whose render tasks run on this thread at each flush, with a
// recording debug-draw queue installed. Checks at the end that every
// deferred call read exactly its bytes.
class EffectScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_misreadAtStart = RenderTaskStream::GetMisreadTaskCount();
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        SetDebugDrawQueue(&Draws);
    }
    void TearDown() override
    {
        SetDebugDrawQueue(nullptr);
        Manager.Close();
        RenderTaskStream::FlushTasks(true);
        EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), m_misreadAtStart);
    }

    // Runs every render task posted so far.
    static void Sync() { RenderTaskStream::FlushTasks(true); }

    Entity* CreateInEditor(EntityTemplate& entityTemplate, u32 flags = 0)
    {
        return Manager._CreateEntity(&entityTemplate, nullptr, Matrix::ONE, flags, SafePointer<Player>());
    }
    Entity* CreateInGame(EntityTemplate& entityTemplate)
    {
        return Manager._CreateEntityInGame(&entityTemplate, nullptr, Matrix::ONE, 0, SafePointer<Player>());
    }

    EntityManager Manager;
    RecordingDrawQueue Draws;

private:
    u64 m_misreadAtStart = 0;
};
} // namespace effecttest
