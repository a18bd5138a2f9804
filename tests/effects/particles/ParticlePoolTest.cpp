/*
 * Checks the pass that updates all particle systems over the shared ring of records: how it sets
 * the global spawn factor, moves undrawn or low-quality systems to the paused pool and back,
 * publishes bounds and copes with bad states. Most tests lay out ring blocks and pool counters by
 * hand, run the pass directly with Step, and compare lists, counts and record bytes. The last one
 * goes through the real task stream instead, where frame timings trigger the pass on the render
 * thread.
 */
#include "ParticlePoolFixture.h"
#include "effects/particles/ParticleVertex.h"
#include "rendercore/thread/RenderTaskTable.h"
#include "renderer/RenderFrontEnd.h"

namespace pooltest
{
using namespace particletest;

class ParticlePoolPassTest : public ParticlePoolTest
{
protected:
    // Fills the ring from `first` with `count` records whose birth times
    // number them from `mark` on, as one context's block.
    static void PlaceBlock(ParticleSystemContext& context, u32 first, u32 count, float mark)
    {
        // Indices wrap at the capacity: in a ring of 4096, four records from 4094 go to 4094,
        // 4095, 0 and 1. The pool's LiveTotal is not touched here, so tests that depend on it set
        // it themselves.
        ParticlePool& pool = GetParticlePool();
        for (u32 i = 0; i < count; ++i)
            pool.Ring[(first + i) % pool.Capacity] = {1000.0f, mark + static_cast<float>(i), 1.0f, i, {}, {}};
        ParticleSystemContextTestAccess::SetBlock(context, first, count);
    }
    // Makes a system that may be parked when it is not drawn. Spawning is switched off after
    // _Start, which would turn it on, so a block placed by hand keeps its count.
    ParticleSystemContext& Parkable()
    {
        ParticleSystemContext& context = Make(Definition(), Matrix::ONE, kParticleFlagPauseWhenNotDrawn);
        context._Start();
        ParticleSystemContextTestAccess::SetSpawning(context, false);
        return context;
    }
    // Moves the frame number on without running the pass. Going undrawn is measured in frames, not
    // in the seconds given to Step.
    static void AdvanceFrames(u32 frames)
    {
        for (u32 i = 0; i < frames; ++i)
            RenderFrontEnd::AdvanceFrame();
    }
};
} // namespace pooltest

using namespace pooltest;

TEST_F(ParticlePoolPassTest, TheSpawnFactorFollowsTheFreeShareTheQualityAndTheConfiguredMultiplier)
{
    struct Case
    {
        u32 Live;
        u32 Paused;
        i32 Quality;
        float Multiplier;
        float Expected;
    };
    // The factor is five times the free share, capped at 1, times a quality factor and the
    // configured multiplier. Parked particles count as used: 200000 live + 40000 parked gives the
    // same as 240000 live. With 52144 of 262144 free, quality 2 and multiplier 0.5 it is 0.995 *
    // 0.7 * 0.5, about 0.348.
    const Case cases[] = {
        {0, 0, 4, 1.0f, 1.0f},
        {210000, 0, 4, 1.0f, 52144.0f / 262144.0f * 5.0f},
        {240000, 0, 4, 1.0f, 22144.0f / 262144.0f * 5.0f},
        {200000, 40000, 4, 1.0f, 22144.0f / 262144.0f * 5.0f},
        {0, 0, 0, 1.0f, 0.4f},
        {0, 0, 1, 1.0f, 0.55f},
        {0, 0, 2, 1.0f, 0.7f},
        {0, 0, 3, 1.0f, 1.0f},
        {210000, 0, 2, 0.5f, 52144.0f / 262144.0f * 5.0f * 0.7f * 0.5f},
        {262144, 0, 4, 1.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        MakePool(262144, 10922, true, c.Multiplier);
        GetVornexRenderer()._SetEffectsQualityLevel(c.Quality);
        // Sets the counters directly, after MakePool has built the row's pool. No context exists
        // in this test, so the pass has just these numbers to work from.
        GetParticlePool().LiveTotal = c.Live;
        GetParticlePool().PausedUsed = c.Paused;
        Step(0.1f);
        EXPECT_NEAR(GetParticlePool().GlobalSpawnFactor, c.Expected, 1e-5f)
            << c.Live << " live, " << c.Paused << " parked, quality " << c.Quality;
    }
    // Restates the two fractions of the table as plain decimals: the cap has just stopped applying
    // at 210000 live, and at 240000 the factor is well under half.
    EXPECT_NEAR(52144.0f / 262144.0f * 5.0f, 0.995f, 0.001f);
    EXPECT_NEAR(22144.0f / 262144.0f * 5.0f, 0.42f, 0.005f);
}

TEST_F(ParticlePoolPassTest, AnUndrawnSystemIsParkedAndComesBackUnchangedWhenDrawn)
{
    ParticleSystemContext& context = Parkable();
    const u32 frame = RenderFrontEnd::GetFrameNumber();
    ParticleSystemContextTestAccess::SetLastDrawnFrame(context, frame);
    PlaceBlock(context, 0, 5, 0.5f);
    // Must match the five records placed above, because parking takes them off this total and the
    // test expects it to reach exactly 0.
    GetParticlePool().LiveTotal = 5;

    // Three undrawn frames keep it running.
    AdvanceFrames(3);
    Step(0.1f);
    ASSERT_TRUE(context.IsInActiveList());
    ASSERT_EQ(context.GetCount(), 5u);
    // Copied after the last pass in which the system ran, so the parked and the restored block can
    // both be compared with it byte for byte.
    const std::vector<ParticleRecord> running = Block(context);
    const Time simulated = context.GetSimulatedTime();

    // The fourth undrawn frame is the one that parks the system. The pass that parks it does not
    // simulate it either, as the unchanged time below shows.
    AdvanceFrames(1);
    Step(0.1f);
    EXPECT_FALSE(context.IsInActiveList());
    EXPECT_TRUE(context.IsInPausedList());
    EXPECT_EQ(context.GetCount(), 0u);
    EXPECT_EQ(GetParticlePool().PausedUsed, 5u);
    EXPECT_EQ(GetParticlePool().LiveTotal, 0u);
    EXPECT_TRUE(SameRecords(PausedBlock(context), running));
    Step(0.1f);
    EXPECT_EQ(context.GetSimulatedTime(), simulated) << "parked systems do not run";

    // Counts as a draw in the current frame; the pass that follows moves the five records back to
    // the ring and the system back to the active list.
    ParticleSystemContextTestAccess::MarkDrawnAfterParking(context, RenderFrontEnd::GetFrameNumber());
    Step(0.1f);
    EXPECT_TRUE(context.IsInActiveList());
    EXPECT_FALSE(context.IsInPausedList());
    EXPECT_EQ(GetParticlePool().PausedUsed, 0u);
    EXPECT_EQ(GetParticlePool().LiveTotal, 5u);
    EXPECT_TRUE(SameRecords(Block(context), running));
    EXPECT_EQ(context.GetSimulatedTime(), simulated) << "no time passes in the restoring pass";
}

TEST_F(ParticlePoolPassTest, ASystemBelowItsQualityIsParkedAndWithoutThePausedPoolKeepsRunning)
{
    for (const bool pausing : {true, false})
    {
        MakePool(1024, 10922, pausing);
        // Needs quality 3 and carries no pause flag, so being undrawn plays no part: dropping the
        // level to 2 is what parks it.
        ParticleSystemContext& context = Make(Definition(), Matrix::ONE, 0, 3);
        context._Start();
        Step(0.5f);
        ASSERT_GT(context.GetCount(), 0u);
        GetVornexRenderer()._SetEffectsQualityLevel(2);
        Step(0.1f);
        EXPECT_EQ(context.IsInPausedList(), pausing);
        EXPECT_EQ(context.IsInActiveList(), !pausing);
        // Back to 4 before the next round, whose context also needs quality 3 to run and to have
        // particles after its first step.
        GetVornexRenderer()._SetEffectsQualityLevel(4);
        // Destroyed inside the loop because the next round replaces the pool. A parked system must
        // hand back its paused records here, so the total returns to 0 in both rounds.
        Destroy(context);
        EXPECT_EQ(GetParticlePool().PausedUsed, 0u);
    }
}

TEST_F(ParticlePoolPassTest, LeavingThePausedPoolShiftsTheLaterBlocksDown)
{
    ParticleSystemContext& a = Parkable();
    ParticleSystemContext& b = Parkable();
    ParticleSystemContext& c = Parkable();
    PlaceBlock(a, 0, 3, 100.0f);
    PlaceBlock(b, 3, 4, 200.0f);
    PlaceBlock(c, 7, 5, 300.0f);
    GetParticlePool().LiveTotal = 12;
    const std::vector<ParticleRecord> blockA = Block(a);
    const std::vector<ParticleRecord> blockC = Block(c);
    // One common last-drawn frame makes all three due in the same pass. They are packed in the
    // order they were made: 3, 4 and 5 records starting at 0, 3 and 7.
    for (ParticleSystemContext* context : {&a, &b, &c})
        ParticleSystemContextTestAccess::SetLastDrawnFrame(*context, RenderFrontEnd::GetFrameNumber());
    AdvanceFrames(4);
    Step(0.1f);
    ASSERT_EQ(GetParticlePool().PausedUsed, 12u);
    EXPECT_EQ(a.GetPausedFirst(), 0u);
    EXPECT_EQ(b.GetPausedFirst(), 3u);
    EXPECT_EQ(c.GetPausedFirst(), 7u);

    // The middle one is drawn again: its block goes, the last one moves
    // down over it in order, the first stays.
    ParticleSystemContextTestAccess::MarkDrawnAfterParking(b, RenderFrontEnd::GetFrameNumber());
    // b takes its 4 records out, so 12 becomes 8 and c slides from 7 to 3; a lies before the gap
    // and does not move.
    Step(0.1f);
    EXPECT_EQ(b.GetCount(), 4u);
    EXPECT_EQ(GetParticlePool().PausedUsed, 8u);
    EXPECT_EQ(a.GetPausedFirst(), 0u);
    EXPECT_EQ(c.GetPausedFirst(), 3u);
    EXPECT_TRUE(SameRecords(PausedBlock(a), blockA));
    EXPECT_TRUE(SameRecords(PausedBlock(c), blockC));

    // Destroying a parked system does the same.
    Destroy(a);
    EXPECT_EQ(GetParticlePool().PausedUsed, 5u);
    EXPECT_EQ(c.GetPausedFirst(), 0u);
    EXPECT_TRUE(SameRecords(PausedBlock(c), blockC));
}

TEST_F(ParticlePoolPassTest, BoundsArePublishedOncePerReadAndShrinkTowardsTheParticles)
{
    ParticleSystemContext& context = Make(Definition());
    BoundingBox4 box;
    // Nothing has been published before the first pass, so there is nothing to read.
    EXPECT_FALSE(context.GetBoundingBox(box));
    Step(0.1f);
    ASSERT_TRUE(context.GetBoundingBox(box));
    EXPECT_FALSE(context.GetBoundingBox(box)) << "read once per publication";
    // No particles: the unit cube moves 1 % of the way to the origin.
    EXPECT_FLOAT_EQ(box.min.x, -0.99f);
    EXPECT_FLOAT_EQ(box.max.y, 0.99f);
    EXPECT_EQ(box.max.w, 1.0f);

    // Unread bounds are not overwritten; the next pass after a read is.
    Step(0.1f);
    Step(0.1f);
    ASSERT_TRUE(context.GetBoundingBox(box));
    // Two passes ran, yet the value has shrunk by just one more step: the first published 0.99
    // squared and the second could not replace it unread. The shrinking itself went on, which is
    // why the next published value is 0.99 to the fourth.
    EXPECT_FLOAT_EQ(box.min.x, -0.99f * 0.99f);
    EXPECT_FALSE(context.GetBoundingBox(box));
    Step(0.1f);
    ASSERT_TRUE(context.GetBoundingBox(box));
    EXPECT_FLOAT_EQ(box.min.x, -0.99f * 0.99f * 0.99f * 0.99f);
}

TEST_F(ParticlePoolPassTest, BadStatesNeitherCrashNorLoop)
{
    ParticleSystemContext& context = Make(Definition());
    context._Start();
    // A block longer than the ring, starting beyond it.
    ParticleSystemContextTestAccess::SetBlock(context, 100000, 100000);
    Step(0.1f);
    EXPECT_LE(context.GetCount(), GetParticlePool().Capacity);
    EXPECT_LT(context.GetFirst(), GetParticlePool().Capacity);

    // A rate of zero never starts spawning; a multiplier of zero stops it.
    ParticleSystemContext& silent = Make(Definition([](ParticleSystem& d) { d.m_spawnRate = 0.0f; }));
    silent._Start();
    EXPECT_FALSE(silent.IsSpawning());
    context.SetSpawnRateMultiplier(0.0f);
    // With the multiplier at zero no new particles may appear, so over the next two seconds this
    // count can fall but not rise.
    const u32 leftOver = context.GetCount();
    for (int i = 0; i < 20; ++i)
        Step(0.1f);
    EXPECT_EQ(silent.GetCount(), 0u);
    EXPECT_LE(context.GetCount(), leftOver);

    // Without a pool the pass does nothing, and switches no buffers.
    ParticleSystemContext::ShutdownParticlePool();
    const u32 buffer = GetParticleDrawingObjects().Current;
    const u32 count = context.GetCount();
    Step(0.1f);
    EXPECT_EQ(GetParticleDrawingObjects().Current, buffer);
    EXPECT_EQ(context.GetCount(), count);
}

TEST_F(ParticlePoolPassTest, FrameTimingsOnTheRenderThreadRunThePassUnlessPaused)
{
    // The real task stream: the context's commands and the clocks go
    // through it and run on the render thread.
    ParticleSystemContext::ShutdownParticlePool();
    ASSERT_TRUE(RenderTaskStream::HasThread());
    // The function and the pointer together identify the listener, so the removal at the end has
    // to pass the same pair.
    ASSERT_TRUE(RenderTaskTable::AddTimingListener(&ParticleSystemContext::OnFrameTiming, this, true));
    auto onRenderThread = [](const std::function<void()>& work)
    {
        RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall(
            [](u32, RenderTaskReader& reader) { (*reader.ReadPointer<const std::function<void()>>())(); }, 0,
            RenderTaskWriter::kPointerBytes);
        // Sends the address of the function, not a copy. The waiting flush below keeps the caller
        // here until it has run, so the address stays valid.
        writer.WritePointer(&work);
        RenderTaskStream::FlushTasks(true);
    };
    auto postClock = [](double seconds, float step, bool paused)
    {
        RenderTaskWriter writer(
            RenderTaskStream::BeginTask(kRenderTaskFrameTiming, RenderFrameTiming::kPayloadBytes));
        // The payload holds three clocks, each as ticks and step, followed by the flags; the order
        // must match what the reader expects. The clocks are set one second apart: 0.1 gives 0.1,
        // 1.1 and 2.1.
        for (int i = 0; i < 3; ++i)
        {
            writer.Write(Time::FromSeconds(seconds + i).Ticks());
            writer.Write(step);
        }
        writer.Write(paused ? RenderFrameTiming::kPaused : 0u);
        RenderTaskStream::FlushTasks(true);
    };
    onRenderThread([] { MakePool(2048); });

    // Created directly and not through Make, so TearDown does not know of it and the test has to
    // destroy it itself.
    auto* context = new ParticleSystemContext(Definition(), Matrix::ONE, 0, 0);
    context->Start();
    for (int i = 1; i <= 10; ++i)
        postClock(0.1 * i, 0.1f, false);
    u32 count = 0;
    Time simulated;
    // The render thread updates the context, so its state is read there too.
    onRenderThread(
        [&]
        {
            count = context->GetCount();
            simulated = context->GetSimulatedTime();
        });
    EXPECT_GT(count, 5u);

    // Time jumps from 1 s to 5 s, but the paused flag must keep the pass from running: neither the
    // count nor the simulated time may change.
    postClock(5.0, 0.1f, true);
    onRenderThread(
        [&]
        {
            EXPECT_EQ(context->GetCount(), count);
            EXPECT_EQ(context->GetSimulatedTime(), simulated);
        });

    // The context goes first, while its pool still exists; the listener is removed next, so no
    // timing can start a pass while the pool is freed.
    context->Destroy();
    RenderTaskStream::FlushTasks(true);
    RenderTaskTable::RemoveTimingListener(&ParticleSystemContext::OnFrameTiming, this);
    onRenderThread([] { ParticleSystemContext::ShutdownParticlePool(); });
}
