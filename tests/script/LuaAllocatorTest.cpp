#include "support/LogCapture.h"

#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "core/profiler/Profiler.h"
#include "script/LuaAllocator.h"
#include "script/LuaWrapper.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <lua.hpp>

namespace
{
// The engine heap, made to refuse blocks of at least `s_refuseFrom` bytes.
struct RefusingHeap
{
    static inline size_t s_refuseFrom = SIZE_MAX;

    static void* Alloc(size_t size) { return size >= s_refuseFrom ? nullptr : MemAlloc(size); }
};
LuaHeap g_refusingHeap{&RefusingHeap::Alloc, &MemFree};

// Refuses blocks of `size` bytes and more while it lives.
class ScopedRefusal
{
public:
    explicit ScopedRefusal(size_t size) { RefusingHeap::s_refuseFrom = size; }
    ~ScopedRefusal() { RefusingHeap::s_refuseFrom = SIZE_MAX; }
};

Time g_clock;
Time SteppingClock()
{
    g_clock += Time(1);
    return g_clock;
}
} // namespace

TEST(LuaAllocator, ResizingKeepsTheLeadingBytes)
{
    char* block = static_cast<char*>(luaAllocHook(nullptr, nullptr, 0, 8));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, "abcdefgh", 8);
    block = static_cast<char*>(luaAllocHook(nullptr, block, 8, 64));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::memcmp(block, "abcdefgh", 8), 0);
    block = static_cast<char*>(luaAllocHook(nullptr, block, 64, 4));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::memcmp(block, "abcd", 4), 0);
    EXPECT_EQ(luaAllocHook(nullptr, block, 4, 0), nullptr);
    EXPECT_EQ(luaAllocHook(nullptr, nullptr, 0, 0), nullptr);
}

TEST(LuaAllocator, AFailedGrowthLeavesTheOldBlockAndAFailedShrinkKeepsIt)
{
    char* block = static_cast<char*>(luaAllocHook(&g_refusingHeap, nullptr, 0, 16));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, "kept", 5);
    {
        ScopedRefusal refusal(1);
        EXPECT_EQ(luaAllocHook(&g_refusingHeap, block, 16, 64), nullptr);
        EXPECT_STREQ(block, "kept");
        // The interpreter cannot take a failed shrink; the old block is big enough.
        EXPECT_EQ(luaAllocHook(&g_refusingHeap, block, 16, 8), block);
        EXPECT_STREQ(block, "kept");
        EXPECT_EQ(luaAllocHook(&g_refusingHeap, nullptr, 0, 8), nullptr);
    }
    luaAllocHook(&g_refusingHeap, block, 16, 0);

    MemSetReportOutOfMemory(false);
    block = static_cast<char*>(luaAllocHook(nullptr, nullptr, 0, 16));
    ASSERT_NE(block, nullptr);
    volatile size_t huge = SIZE_MAX / 4;
    EXPECT_EQ(luaAllocHook(nullptr, block, 16, huge), nullptr);
    luaAllocHook(nullptr, block, 16, 0);
}

// Every allocation counts once in "LuaAllocNum" (frees do not), and every
// call of the hook, failed or not, is one closed scope of "LuaAllocTime".
TEST(LuaAllocator, CountsAllocationsAndTimesEveryCall)
{
    Profiler& profiler = GetProfiler();
    u32 mask[Profiler::kMaskWords] = {};
    mask[kCounterLuaAllocTime / 32] = 1u << (kCounterLuaAllocTime % 32);
    profiler.SetSelectionMask(mask);
    profiler.SetClock(&SteppingClock);
    // A per-frame counter: the frame sample would zero it.
    profiler.SetCounterValue(kCounterLuaAllocNum, 0.0f);
    const Time timed = profiler.GetAccumulatedTime(kCounterLuaAllocTime);

    void* block = luaAllocHook(&g_refusingHeap, nullptr, 0, 32);
    block = luaAllocHook(&g_refusingHeap, block, 32, 48);
    {
        ScopedRefusal refusal(1);
        EXPECT_EQ(luaAllocHook(&g_refusingHeap, block, 48, 96), nullptr);
    }
    luaAllocHook(&g_refusingHeap, block, 48, 0);

    EXPECT_EQ(profiler.GetCounterValue(kCounterLuaAllocNum), 3.0f);
    EXPECT_EQ(profiler.GetDepth(kCounterLuaAllocTime), 0u);
    // The stepping clock advances one tick per reading: one tick per call.
    EXPECT_EQ((profiler.GetAccumulatedTime(kCounterLuaAllocTime) - timed).Ticks(), 4);
    profiler.SetClock(&Time::Now);
    profiler.SetSelectionMask(nullptr);
}

// A block the engine heap refuses inside a script is the script's memory
// error: logged with its status text, counted, and the stack and the
// interpreter are as they were.
TEST(LuaAllocator, AnInjectedFailureIsTheScriptsMemoryError)
{
    LuaWrapper host;
    ASSERT_TRUE(host.Init());
    lua_State* state = host.GetState();
    lua_setallocf(state, luaAllocHook, &g_refusingHeap);
    ASSERT_TRUE(host.ExecuteString("function grow() big = string.rep('x', 1000000) end"));
    LuaWrapper::ResetErrorCounter();
    LogCapture log;

    host.PushInt(5);
    {
        ScopedRefusal refusal(500000);
        EXPECT_FALSE(host.CallGlobalFunction("grow", 0, 0));
    }
    EXPECT_EQ(host.GetTop(), 1);
    EXPECT_EQ(LuaWrapper::GetErrorCount(), 1);
    EXPECT_TRUE(log.Contains("LUA: error in 'grow'"));
    EXPECT_TRUE(log.Contains("LUA_ERROR: memory allocation error."));

    EXPECT_TRUE(host.CallGlobalFunction("grow", 0, 0));
    ASSERT_TRUE(host.ExecuteString("return #big", 1));
    EXPECT_EQ(host.ToDouble(-1), 1000000.0);
    host.Pop(2);
    host.Close();
}

// The interpreter calls the panic function with the error on top and ends
// the process when it returns; the handler only logs.
TEST(LuaPanicHandler, LogsTheErrorOnTop)
{
    lua_State* state = lua_newstate(luaAllocHook, nullptr);
    ASSERT_NE(state, nullptr);
    LogCapture log;
    lua_pushstring(state, "unprotected failure");
    EXPECT_EQ(luaPanicHandler(state), 0);
    lua_pushnil(state);
    luaPanicHandler(state);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "LUA panic: unprotected failure!!!\n");
    EXPECT_EQ(log.Lines()[0].severity, kLogError);
    EXPECT_EQ(log.Lines()[0].channel, kChannelScriptConsole);
    EXPECT_EQ(log.Lines()[1].text, "LUA panic: !!!\n");
    lua_close(state);
}
