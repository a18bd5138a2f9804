/*
 * Checks that moving or releasing an entity's sound emitter reaches the sound thread as a queued
 * command. The fixture starts a real worker and registers RecordEmitterCall as its handler;
 * entities post to it, the handler decodes each command into g_handled on the worker thread, and a
 * test calls Flush before it looks at the list. The last test runs with no worker registered.
 */
#include "scene/entities/SoundEmitterMessages.h"
#include "core/thread/BaseThread.h"
#include "platform/Thread.h"
#include "scene/entities/Entity.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace
{
struct HandledCall
{
    u32 operation;
    u64 emitter;
    Matrix world;
    u32 threadId;
    u32 payloadLeft;
};

std::mutex g_handledLock;
std::vector<HandledCall> g_handled;

// Stands in for the sound subsystem's emitter handler.
void RecordEmitterCall(BaseThread*, u32 operation, CommandBuffer& ring)
{
    HandledCall call{operation, 0, Matrix::ONE, platform::CurrentThreadId(), 0};
    // The reads must follow the order the command was written in: the emitter first, then for a
    // move 16 floats row by row. A release carries no matrix, so world stays Matrix::ONE.
    ring.ReadValue(call.emitter);
    if (operation == kSoundEmitterMove)
    {
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                ring.ReadValue(call.world[row][column]);
    }
    call.payloadLeft = ring.ReadRemaining();
    const std::lock_guard<std::mutex> lock(g_handledLock);
    g_handled.push_back(call);
}

SoundSource* FakeEmitter(uintptr_t address)
{
    // Only the address value travels and is compared; no object lies behind it, so it must not be
    // dereferenced.
    return reinterpret_cast<SoundSource*>(address);
}

class SoundEmitterMessages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_handled.clear();
        ASSERT_TRUE(m_worker.Start());
        SetSoundEmitterWorker(&m_worker, &RecordEmitterCall);
    }
    void TearDown() override
    {
        // Unregistered before the stop, so that no later post goes to a stopped worker.
        SetSoundEmitterWorker(nullptr, nullptr);
        m_worker.Stop();
    }

    BaseThread m_worker{"SoundEngine", 65536, true, 10, 0};
};

TEST_F(SoundEmitterMessages, MoveThenReleaseRunOnTheWorkerInOrder)
{
    Matrix world = Matrix::ONE;
    world[3] = Vector(1.0f, 2.0f, 3.0f, 1.0f);
    // One value off the diagonal shows up a swap of rows and columns, which would put the 0.5 at
    // [1][0].
    world[0][1] = 0.5f;
    {
        // The inner scope ends the entity's life before the flush, and its destruction posts the
        // release.
        Entity entity;
        entity.SetSoundEmitter(FakeEmitter(0x12345678abcdull));
        // A location change moves the emitter by itself.
        entity.SetGlobalLocationMatrix(world);
    }
    m_worker.Flush();

    ASSERT_EQ(g_handled.size(), 2u);
    EXPECT_EQ(g_handled[0].operation, kSoundEmitterMove);
    EXPECT_EQ(g_handled[0].emitter, 0x12345678abcdull);
    EXPECT_EQ(g_handled[0].world, world);
    EXPECT_EQ(g_handled[1].operation, kSoundEmitterRelease);
    EXPECT_EQ(g_handled[1].emitter, 0x12345678abcdull);
    for (const HandledCall& call : g_handled)
    {
        EXPECT_EQ(call.threadId, m_worker.ThreadId());
        EXPECT_EQ(call.payloadLeft, 0u);
    }
}

TEST_F(SoundEmitterMessages, ReleaseForgetsTheEmitterAndPostsOnce)
{
    Entity entity;
    entity.SetSoundEmitter(FakeEmitter(0x40));
    entity.ReleaseSoundEmitter();
    EXPECT_EQ(entity.GetSoundEmitter(), nullptr);
    entity.ReleaseSoundEmitter();
    entity.UpdateSoundEmitterMatrix();
    m_worker.Flush();
    ASSERT_EQ(g_handled.size(), 1u);
    EXPECT_EQ(g_handled[0].operation, kSoundEmitterRelease);
}

TEST_F(SoundEmitterMessages, AnEntityWithoutAnEmitterPostsNothing)
{
    {
        Entity entity;
        entity.UpdateSoundEmitterMatrix();
    }
    m_worker.Flush();
    EXPECT_TRUE(g_handled.empty());
}

TEST(SoundEmitterWithoutEngine, ReleaseStillForgetsTheEmitter)
{
    SetSoundEmitterWorker(nullptr, nullptr);
    Entity entity;
    entity.SetSoundEmitter(FakeEmitter(0x80));
    entity.UpdateSoundEmitterMatrix();
    // With no worker the post is refused and answers false, yet the entity still drops its
    // pointer.
    EXPECT_FALSE(PostSoundEmitterRelease(FakeEmitter(0x80)));
    entity.ReleaseSoundEmitter();
    EXPECT_EQ(entity.GetSoundEmitter(), nullptr);
}
} // namespace
