#include "core/log/GameConsole.h"
#include "rendercore/thread/RenderThreadFixture.h"
#include "support/LogCapture.h"

#include <cstring>
#include <string>
#include <thread>

using renderthreadtest::RenderThreadTest;
using renderthreadtest::SeenTask;

namespace
{
constexpr u32 kBlock = RenderThread::kBlockBytes;

std::vector<u32> Values(const std::vector<SeenTask>& seen)
{
    std::vector<u32> values;
    for (const SeenTask& task : seen)
        values.push_back(task.value);
    return values;
}

// Fills a fresh block with unhandled tasks (26: 4 + 288 bytes, 8: 4 + 8)
// until exactly `left` bytes remain; `left` is a multiple of 4.
void FillFreshBlockLeaving(u32 left)
{
    RenderTaskStream::FlushTasks(true);
    const u32 used = kBlock - left;
    u32 big = used / 292;
    while ((used - big * 292) % 12 != 0)
        --big;
    for (u32 i = 0; i < big; ++i)
        RenderTaskStream::BeginTask(26, 288);
    for (u32 i = 0; i < (used - big * 292) / 12; ++i)
        RenderTaskStream::BeginTask(8, 8);
}

// The one line holding `text` is an error of the render thread's channel.
void ExpectRendererError(const LogCapture& log, const std::string& text)
{
    int seen = 0;
    for (const LogCapture::Line& line : log.Lines())
    {
        if (line.text.find(text) == std::string::npos)
            continue;
        ++seen;
        EXPECT_EQ(int(line.channel), int(kChannelRenderer)) << line.text;
        EXPECT_EQ(int(line.severity), int(kLogError)) << line.text;
    }
    EXPECT_EQ(seen, 1) << text;
}
} // namespace

using RenderTaskBlocks = RenderThreadTest;

// Ids follow one-byte payloads at the next multiple of 4, handlers run on
// the "Renderer" thread in posting order, and every id written (with the
// closing ones) is counted once begun and once executed.
TEST_F(RenderTaskBlocks, TasksRunInOrderOnTheRenderThreadWithAlignedIds)
{
    RenderThread& thread = GetRenderThread();
    const u32 begunBefore = thread.TasksBegun();
    PostByte(15, 7);
    PostU32(20, 0x11223344);
    PostByte(15, 9);
    PostU32(28, 5);
    RenderTaskStream::FlushTasks(true);

    const std::vector<SeenTask> seen = Recorder.Take();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(Values(seen), (std::vector<u32>{7, 0x11223344, 9, 5}));
    EXPECT_EQ(seen[3].id, 28u);
    for (const SeenTask& task : seen)
        EXPECT_TRUE(task.onRenderThread);
    EXPECT_EQ(thread.TasksBegun() - begunBefore, 5u); // four tasks and the closing 1
    EXPECT_EQ(thread.TasksExecuted(), thread.TasksBegun());
}

// A task whose payload and the 8 bytes behind it do not fit what is left
// goes whole into a new block; the old block ends with a counted task 0.
TEST_F(RenderTaskBlocks, ATaskThatDoesNotFitStartsANewBlock)
{
    struct Case
    {
        u32 id;
        u32 left;       // bytes left in the block before the task
        u32 begunCount; // 2 when a closing task 0 was written first
    };
    const Case cases[] = {{20, 12, 1}, {20, 8, 2}, {20, 16, 1}, {15, 12, 1}, {15, 8, 2}};
    RenderThread& thread = GetRenderThread();
    for (const Case& c : cases)
    {
        FillFreshBlockLeaving(c.left);
        const u32 begun = thread.TasksBegun();
        if (c.id == 15)
            PostByte(15, 200);
        else
            PostU32(20, 0xCAFE);
        EXPECT_EQ(thread.TasksBegun() - begun, c.begunCount) << c.id << " with " << c.left << " left";
        PostU32(28, c.left); // behind it, still framed
        RenderTaskStream::FlushTasks(true);
        const std::vector<SeenTask> seen = Recorder.Take();
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].value, c.id == 15 ? 200u : 0xCAFEu);
        EXPECT_EQ(seen[1].value, c.left);
    }
}

// Flushes: without waiting an empty block is kept; with waiting it still
// posts a block holding only task 1 and returns after it ran.
TEST_F(RenderTaskBlocks, FlushesOnEmptyAndFullBlocks)
{
    RenderThread& thread = GetRenderThread();
    RenderTaskStream::FlushTasks(true);
    const u32 begun = thread.TasksBegun();
    RenderTaskStream::FlushTasks(false);
    EXPECT_EQ(thread.TasksBegun(), begun);
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(thread.TasksBegun(), begun + 1);
    EXPECT_EQ(thread.TasksExecuted(), begun + 1);

    // A block filled up to the room its closing task needs.
    FillFreshBlockLeaving(8);
    PostU32(20, 77); // opens the next block
    RenderTaskStream::FlushTasks(false);
    PostU32(20, 78);
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(Values(Recorder.Take()), (std::vector<u32>{77, 78}));
}

// A listed id without a handler skips its fixed payload; an id the table does
// not list is logged with the id before it, and the rest of its block is
// given up unread; a later block runs, and the given-up tasks still count as
// executed, so nothing stamped behind them waits for ever.
TEST_F(RenderTaskBlocks, UnregisteredIdsSkipAndUnknownIdsEndTheirBlock)
{
    LogCapture log;
    RenderThread& thread = GetRenderThread();
    const u64 abandoned = thread.AbandonedBlockCount();
    RenderTaskStream::BeginTask(47, 112); // debug box: nobody draws yet
    PostU32(20, 1);
    PostU32(28, 2);
    RenderTaskWriter(RenderTaskStream::BeginTask(44, 4)).Write(u32{20});
    PostU32(20, 3); // looks like a task but is never read
    RenderTaskStream::FlushTasks(false);
    PostU32(20, 4);
    RenderTaskStream::FlushTasks(true);

    EXPECT_EQ(Values(Recorder.Take()), (std::vector<u32>{1, 2, 4}));
    ExpectRendererError(log, "Unknown VR task: 44, previous: 28");
    EXPECT_EQ(thread.AbandonedBlockCount(), abandoned + 1);
    EXPECT_EQ(thread.TasksExecuted(), thread.TasksBegun());
}

// A payload that can never fit a block is refused and logged; nothing of it
// reaches the render thread.
TEST_F(RenderTaskBlocks, AnOversizedTaskIsRefused)
{
    LogCapture log;
    RenderThread& thread = GetRenderThread();
    const u32 begun = thread.TasksBegun();
    u8* cursor = RenderTaskStream::BeginTask(20, kBlock);
    ASSERT_NE(cursor, nullptr);
    std::memset(cursor, 0xAB, kBlock); // writable, and goes nowhere
    EXPECT_EQ(thread.TasksBegun(), begun);
    EXPECT_EQ(log.Count("can never fit"), 1);
    PostU32(20, 5);
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(Values(Recorder.Take()), (std::vector<u32>{5}));
}

// A deferred call's handler that reads less than its producer wrote is
// counted, and the block goes on after the call's own bytes.
TEST_F(RenderTaskBlocks, AMisreadingDeferredCallKeepsTheBlockFramed)
{
    static u32 seen = 0;
    RenderThread& thread = GetRenderThread();
    const u64 misread = thread.MisreadTaskCount();
    RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall(
        [](u32 subCommand, RenderTaskReader& reader) { seen = subCommand + reader.Read<u32>(); }, 5, 8);
    writer.Write(u32{10});
    writer.Write(u32{20}); // a task id, if the reader lost its place
    PostU32(28, 6);
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(seen, 15u);
    EXPECT_EQ(Values(Recorder.Take()), (std::vector<u32>{6}));
    EXPECT_EQ(thread.MisreadTaskCount(), misread + 1);
    ExpectedMisreads = 1;
}

// Posts from another thread than the one that started the stream are
// dropped: they would write into the open block beside the main thread.
TEST_F(RenderTaskBlocks, TasksFromAnotherThreadAreDropped)
{
    LogCapture log;
    RenderThread& thread = GetRenderThread();
    const u32 begun = thread.TasksBegun();
    std::thread other(
        []
        {
            RenderTaskWriter(RenderTaskStream::BeginTask(20, 4)).Write(u32{9});
            RenderTaskStream::FlushTasks(true);
        });
    other.join();
    EXPECT_EQ(thread.TasksBegun(), begun);
    RenderTaskStream::FlushTasks(true);
    EXPECT_TRUE(Recorder.Take().empty());
    EXPECT_EQ(log.Count("posted off the main thread"), 1);
}

namespace
{
// A self-framed handler of id 59 as the mesh debug views frame theirs: a
// u32 count, then that many u32 values, summed.
u32 g_selfFramedSum = 0;
u32 g_selfFramedRuns = 0;
void SelfFramedSum(void*, RenderTaskReader& payload)
{
    ++g_selfFramedRuns;
    const u32 count = payload.Read<u32>();
    for (u32 i = 0; i < count; ++i)
        g_selfFramedSum += payload.Read<u32>();
}

void PostSelfFramed(u32 count, u32 value)
{
    RenderTaskWriter writer(RenderTaskStream::BeginTask(59, 4 + 4 * count));
    writer.Write(count);
    for (u32 i = 0; i < count; ++i)
        writer.Write(value);
}
} // namespace

// Variable ids register only as self-framed, fixed ones and the thread's
// own never; a self-framed handler reads what its payload says and the block
// goes on behind it, whatever the count.
TEST_F(RenderTaskBlocks, SelfFramedHandlersKeepTheirBlockFramed)
{
    LogCapture log;
    EXPECT_FALSE(RenderTaskTable::Register(59, &SelfFramedSum, nullptr));
    EXPECT_FALSE(RenderTaskTable::RegisterSelfFramed(20, &SelfFramedSum, nullptr));
    EXPECT_FALSE(RenderTaskTable::RegisterSelfFramed(kRenderTaskDeferred, &SelfFramedSum, nullptr));
    EXPECT_EQ(log.Count("takes no self-framed handler"), 2);
    ASSERT_TRUE(RenderTaskTable::RegisterSelfFramed(59, &SelfFramedSum, nullptr));
    g_selfFramedSum = 0;
    g_selfFramedRuns = 0;
    const u32 counts[] = {0, 3, 900};
    for (u32 count : counts)
    {
        PostSelfFramed(count, 2);
        PostU32(28, count);
    }
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(g_selfFramedRuns, 3u);
    EXPECT_EQ(g_selfFramedSum, 2u * (3 + 900));
    EXPECT_EQ(Values(Recorder.Take()), (std::vector<u32>{0, 3, 900}));
    EXPECT_EQ(GetRenderThread().TasksExecuted(), GetRenderThread().TasksBegun());
    RenderTaskTable::RegisterSelfFramed(59, nullptr, nullptr);
}

// A variable id without a handler cannot be framed: its block is given up
// as for an unknown id. A self-framed handler that reads past its block has
// lost its frame: logged, counted as misread, and the block given up; the
// next block runs.
TEST_F(RenderTaskBlocks, UnframedVariableTasksEndTheirBlock)
{
    LogCapture log;
    RenderThread& thread = GetRenderThread();
    const u64 abandoned = thread.AbandonedBlockCount();
    PostU32(28, 1);
    PostSelfFramed(2, 5); // nobody frames it
    PostU32(28, 2);       // never read
    RenderTaskStream::FlushTasks(true);
    ExpectRendererError(log, "Unknown VR task: 59, previous: 28");

    ASSERT_TRUE(RenderTaskTable::RegisterSelfFramed(59, &SelfFramedSum, nullptr));
    RenderTaskWriter(RenderTaskStream::BeginTask(59, 4)).Write(u32{5000}); // claims more than the block holds
    PostU32(28, 3);
    RenderTaskStream::FlushTasks(false);
    PostU32(28, 4);
    RenderTaskStream::FlushTasks(true);
    RenderTaskTable::RegisterSelfFramed(59, nullptr, nullptr);

    EXPECT_EQ(Values(Recorder.Take()), (std::vector<u32>{1, 4}));
    EXPECT_EQ(log.Count("Render task 59 read past the end of its block"), 1);
    EXPECT_EQ(thread.AbandonedBlockCount(), abandoned + 2);
    EXPECT_EQ(thread.TasksExecuted(), thread.TasksBegun());
    ExpectedMisreads = 1;
}
