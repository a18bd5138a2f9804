#pragma once
#include "rendercore/RenderTaskStream.h"
#include "rendercore/thread/RenderTaskTable.h"
#include "rendercore/thread/RenderThread.h"
#include "rendercore/thread/RenderThreadClient.h"

#include <gtest/gtest.h>

#include <mutex>
#include <utility>
#include <vector>

namespace renderthreadtest
{
// One task as a recording handler saw it on the render thread.
struct SeenTask
{
    u32 id = 0;
    u32 value = 0;
    bool onRenderThread = false;
};

// Records tasks 15 (one byte), 20 and 28 (four bytes each) as they run.
class TaskRecorder
{
public:
    void Register()
    {
        RenderTaskTable::Register(15, &TaskRecorder::Handle<15, u8>, this);
        RenderTaskTable::Register(20, &TaskRecorder::Handle<20, u32>, this);
        RenderTaskTable::Register(28, &TaskRecorder::Handle<28, u32>, this);
    }
    static void Unregister()
    {
        for (u32 id : {15u, 20u, 28u})
            RenderTaskTable::Register(id, nullptr, nullptr);
    }
    // Only once the render thread is flushed.
    std::vector<SeenTask> Take()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return std::exchange(m_seen, {});
    }

private:
    template <u32 Id, typename Value> static void Handle(void* owner, RenderTaskReader& payload)
    {
        auto* self = static_cast<TaskRecorder*>(owner);
        SeenTask seen;
        seen.id = Id;
        seen.value = payload.Read<Value>();
        seen.onRenderThread = GetRenderThread().IsRenderThread();
        std::lock_guard<std::mutex> lock(self->m_lock);
        self->m_seen.push_back(seen);
    }

    std::mutex m_lock;
    std::vector<SeenTask> m_seen;
};

// Runs each test on a freshly started render thread with `client` plugged
// in; stops it afterwards, checking that nothing was misread.
class RenderThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetRenderThread().Stop();
        GetRenderThread().SetClient(ClientForTest());
        ASSERT_TRUE(GetRenderThread().Begin());
        m_misreadAtStart = GetRenderThread().MisreadTaskCount();
        Recorder.Register();
    }
    void TearDown() override
    {
        GetRenderThread().Stop();
        EXPECT_EQ(GetRenderThread().TasksExecuted(), GetRenderThread().TasksBegun());
        EXPECT_EQ(GetRenderThread().MisreadTaskCount(), m_misreadAtStart + ExpectedMisreads);
        GetRenderThread().SetClient(nullptr);
        TaskRecorder::Unregister();
    }
    virtual RenderThreadClient* ClientForTest() { return nullptr; }

    static void PostU32(u32 id, u32 value)
    {
        RenderTaskWriter(RenderTaskStream::BeginTask(id, 4)).Write(value);
    }
    static void PostByte(u32 id, u8 value)
    {
        RenderTaskWriter(RenderTaskStream::BeginTask(id, 1)).Write(value);
    }

    TaskRecorder Recorder;
    // Misreads a test provokes on purpose.
    u64 ExpectedMisreads = 0;

private:
    u64 m_misreadAtStart = 0;
};
} // namespace renderthreadtest
