// The scene pass on the real renderer (render tasks 40, 63 and 41 on an
// OpenGL device with the shipped shaders): the order of its steps and what
// the pass flags switch, the full-list messages, the forward categories'
// order and states, and the blob-shadow steps of the phone visualisation.
// A log hears the device's phases and draws, the delegate's hooks and the
// test contexts' draws in one sequence.
#include "ScenePassTestKit.h"
#include "rendercore/thread/RenderFrameTiming.h"
#include "renderer/RendererWithShaders.h"
#include "renderer/ShaderManager.h"
#include "renderer/lighting/RendererSceneData.h"
#include "renderer/lighting/SceneParametersWrapper.h"
#include "renderer/passes/SceneLists.h"
#include "renderer/post/PostProcessor.h"
#include "renderer/thread/RendererTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace scenepasstest
{
using Events = std::vector<std::string>;

// One context and the scene flags it is gathered under. The pointer does not own: the context has
// to live until the pass that draws it has been waited for, which RunPass does before it returns.
struct Submission
{
    LoggingContext* context;
    u32 flags;
};

// Appends the parts in the order given, so an expected sequence can be put together from shared
// pieces: {"a"} and {"b", "c"} give a, b, c.
Events Joined(std::initializer_list<Events> parts)
{
    Events all;
    for (const Events& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Fixture whose one log is both the renderer's delegate and the device's draw observer, so that
// hooks, phases and draws fall into a single order. The log is filled while a pass runs and is
// read by the tests only after RunPass has flushed.
class ScenePassTest : public RendererWithShaders
{
protected:
    void SetUp() override
    {
        if (!StartRenderer("vx-scene-pass", 160, 90))
        {
            // A start that failed without recording a test failure skips the test, with the reason
            // it left; a recorded failure stands as it is.
            if (!HasFailure())
                GTEST_SKIP() << m_skipReason;
            // Leaves m_ready false, so TearDown does not try to detach a log that was never
            // attached.
            return;
        }
        VornexRenderer& renderer = Renderer();
        Matrix projection;
        projection.LoadPerspectiveFovLH(60.0f, 16.0f / 9.0f, 1.0f, 100.0f);
        renderer.SetCameraParameters(1.0f, 100.0f, 60.0f, 16.0f / 9.0f);
        // With identity matrices around the projection, the camera sits at the origin looking
        // along +z and view space equals world space.
        renderer.SetCameraMatrices(Matrix::ONE, projection, Matrix::ONE);
        renderer.SetRendererDelegate(&m_log);
        // Mask 5 is bits 0 and 2, that is outline groups 0 and 2. The outline tests submit groups
        // 1 and 2 (0x6), which overlap it in group 2 alone.
        renderer.SetOutlineMask(5);
        renderer.FlushTasks(true);
        OnRenderThread(
            [&]
            {
                renderer.GetDevice().SetDrawObserver(&m_log);
                m_log.SetCompositionState(renderer.GetCompositionState());
            });
        // Set last, once the delegate and the observer both point at m_log: it tells TearDown that
        // there is something to detach.
        m_ready = true;
    }

    void TearDown() override
    {
        VornexRenderer& renderer = Renderer();
        // The delegate and the observer are raw pointers to m_log, a member that dies with the
        // fixture, so both are cleared before the renderer stops.
        if (m_ready)
        {
            renderer.SetVisualisationMode(0);
            renderer.SetRendererDelegate(nullptr);
            renderer.FlushTasks(true);
            OnRenderThread([&] { renderer.GetDevice().SetDrawObserver(nullptr); });
        }
        StopRenderer();
    }

    // Callers capture locals by reference and read the results on the next line, so the work has
    // to be finished when this returns.
    static void OnRenderThread(std::function<void()> work)
    {
        testsupport::RenderThreadCall call(std::move(work));
    }

    // One scene pass over `submissions`, waited for; the log holds only it.
    void RunPass(const std::vector<Submission>& submissions, u32 flags,
                 const Vector& clear = Vector(0.0f, 0.0f, 0.0f, 0.0f))
    {
        VornexRenderer& renderer = Renderer();
        // Work queued earlier could still write events. Flushing before the clear keeps them out
        // of this pass's log; clearing first would let them in.
        renderer.FlushTasks(true);
        m_log.Clear();
        renderer.BeginSceneGathering();
        for (const Submission& submission : submissions)
            renderer.GatherRenderingContext(submission.context, submission.flags);
        renderer.RenderScenePass(flags, &clear);
        // Waits for the pass to end. Tests compare the log and destroy their contexts right after
        // this call, so neither may still be in use by the pass.
        renderer.FlushTasks(true);
    }

    // Render thread: the active scene parameters, which every test starts
    // with at their defaults.
    static SceneParametersWrapper& Scene()
    {
        SceneParametersWrapper* scene = GetRendererSceneData().GetActiveSceneParameters();
        EXPECT_NE(scene, nullptr);
        return *scene;
    }

    ScenePassLog m_log;
    bool m_ready = false;
};

TEST_F(ScenePassTest, APassOverEmptyListsStillRunsEveryDeferredStep)
{
    // No "draw" line is expected, yet phases 15, 16 and 1 open and close in turn. The composition
    // comes in phase 1 because it combines what the first two phases left in the G-buffer and the
    // light target.
    RunPass({}, 0);
    EXPECT_EQ(m_log.Events(),
              (Events{"scene begin deferred", "begin 15", "g-buffer done", "end 15", "begin 16", "end 16",
                      "begin 1", "composition", "composition done", "opaque done", "scene end", "end 1"}));
}

// Every row submits the same three contexts and compares the whole log, so an extra step, a
// missing one or a swapped pair fails just as a wrong draw does.
TEST_F(ScenePassTest, ThePassFlagsAndTheVisualisationModeChooseTheSteps)
{
    VornexRenderer& renderer = Renderer();
    bool deviceOcclusion = false;
    OnRenderThread(
        [&]
        {
            deviceOcclusion = renderer.GetDevice().GetFrameConfiguration().ambientOcclusion != 0;
            // Fog from 2 to 12 units up: scale 0.1, offset -0.2.
            Scene().Post.FogAndGlow.x = 2.0f;
            Scene().Post.FogAndGlow.y = 12.0f;
            GetRendererSceneData().Update(RenderFrameTiming{});
        });
    // The occlusion rows expect phases 19 to 21, which this configuration has to allow. Stopping
    // here names the cause instead of letting those rows fail with a puzzling difference.
    ASSERT_TRUE(deviceOcclusion) << "the test renderer's quality level gives no ambient occlusion";

    ScenePassLog& log = m_log;
    LoggingContext gbuffer(log, "g");
    LoggingContext solid(log, "s");
    LoggingContext forward(log, "f");
    // Each flag leads to its own pass: g is drawn as pass 2 inside phase 15, s as pass 8 after the
    // composition, and f as pass 1 after "opaque done".
    const std::vector<Submission> scene = {
        {&gbuffer, kSceneFlagGBuffer}, {&solid, kSceneFlagSolidNonDeferred}, {&forward, kSceneFlagForward}};

    const Events deferredPart = {"begin 15",         "draw g pass 2", "g-buffer done", "end 15",
                                 "begin 16",         "end 16",        "begin 1",       "composition",
                                 "composition done", "draw s pass 8"};
    const Events deferredEnd = {"opaque done", "draw f pass 1", "scene end", "end 1"};
    // The three occlusion phases lie between the end of the light phase 16 and the start of phase
    // 1, so their result is there when the composition runs. The rest matches the plain sequence.
    const Events withOcclusion =
        Joined({{"scene begin deferred", "begin 15", "draw g pass 2", "g-buffer done", "end 15", "begin 16",
                 "end 16", "begin 19", "end 19", "begin 20", "end 20", "begin 21", "end 21", "begin 1",
                 "composition", "composition done", "draw s pass 8"},
                deferredEnd});
    // Blob shadows precede "scene begin deferred". The G-buffer and the solid context are each
    // asked for one, the forward context is not, and phase 11 follows them.
    const Events fakeShadows = {"fake shadow g flags 64", "fake shadow s flags 128", "begin 11", "end 11"};
    // One row: the visualisation mode (0 none, 1 phone, 2 tablet), the pass flags, the occlusion
    // intensity, the complete log expected, and whether the fog vector must be the neutral one.
    struct Case
    {
        const char* name;
        u32 mode;
        u32 flags;
        float occlusionIntensity;
        Events events;
        bool fogOff;
    };
    // Occlusion needs the flag, an intensity strictly above 0.001 and mode 0: 0.0011 runs it,
    // 0.001 does not, and the phone row skips it even at 0.5 with the flag set. Fog off and no
    // outline grid leave the events unchanged and show only in the checks after the pass. Forward
    // only drops s along with g, and neither "begin 1" nor "end 1" appears.
    const Case cases[] = {
        {"everything", 0, 0, 0.0f, Joined({{"scene begin deferred"}, deferredPart, deferredEnd}), false},
        {"fog off", 0, kScenePassFogOff, 0.0f, Joined({{"scene begin deferred"}, deferredPart, deferredEnd}),
         true},
        {"forward only",
         0,
         kScenePassNoDeferred,
         0.0f,
         {"scene begin forward only", "opaque done", "draw f pass 1", "scene end"},
         false},
        {"no outline grid", 0, kScenePassNoOutlineGridOrFakeShadows, 0.0f,
         Joined({{"scene begin deferred"}, deferredPart, deferredEnd}), false},
        {"ambient occlusion", 0, kScenePassAmbientOcclusion, 0.5f, withOcclusion, false},
        {"occlusion just above its threshold", 0, kScenePassAmbientOcclusion, 0.0011f, withOcclusion, false},
        {"occlusion at its threshold", 0, kScenePassAmbientOcclusion, 0.001f,
         Joined({{"scene begin deferred"}, deferredPart, deferredEnd}), false},
        {"occlusion too faint", 0, kScenePassAmbientOcclusion, 0.0005f,
         Joined({{"scene begin deferred"}, deferredPart, deferredEnd}), false},
        {"occlusion not asked for", 0, 0, 0.5f, Joined({{"scene begin deferred"}, deferredPart, deferredEnd}),
         false},
        {"phone", 1, kScenePassAmbientOcclusion, 0.5f,
         Joined({fakeShadows, {"scene begin deferred"}, deferredPart, deferredEnd}), false},
        {"tablet without fake shadows", 2, kScenePassNoOutlineGridOrFakeShadows, 0.0f,
         Joined({{"scene begin deferred"}, deferredPart, deferredEnd}), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        renderer.SetVisualisationMode(c.mode);
        renderer.FlushTasks(true);
        OnRenderThread(
            [&]
            {
                // Written for every row, because the scene parameters keep the value of the row
                // before.
                Scene().Post.SSAOIntensity = c.occlusionIntensity;
                // A stale grid: a pass that builds it leaves nothing of it
                // (nothing here is outlined), one that does not keeps it.
                GetPostProcessor().GetOutlineGrid()._MarkBounds(BoundingBox4::UNITCUBE3D, Matrix::ONE, 0x80);
            });
        RunPass(scene, c.flags);
        EXPECT_EQ(m_log.Events(), c.events);
        // The stale bit 0x80 tells the two outcomes apart: a rebuilt grid reads 0, an untouched
        // one still reads 0x80. An empty grid at the start would read 0 in both cases and prove
        // nothing.
        const bool gridBuilt = (c.flags & kScenePassNoOutlineGridOrFakeShadows) == 0;
        OnRenderThread(
            [&] { EXPECT_EQ(GetPostProcessor().GetOutlineGrid().GetPresentBits(), gridBuilt ? 0 : 0x80); });
        OnRenderThread(
            [&]
            {
                const Vector fog = renderer.GetSceneFogVector();
                // The vector is a scale and an offset for height. From 2 to 12 the scale is 1 /
                // (12 - 2) = 0.1 and the offset -2 / 10 = -0.2, so height 2 gives 0, height 7
                // gives 0.5 and height 12 gives 1. With fog off, scale 0 and offset 1 give 1, full
                // visibility, at every height.
                const Vector expected =
                    c.fogOff ? Vector(0.0f, 1.0f, 0.0f, 0.0f) : Vector(0.1f, -0.2f, 0.0f, 0.0f);
                EXPECT_NEAR(fog.x, expected.x, 1e-6f);
                EXPECT_NEAR(fog.y, expected.y, 1e-6f);
                EXPECT_EQ(fog.z, 0.0f);
                EXPECT_EQ(fog.w, 0.0f);
                // The blob shadows' quads were drawn and let go.
                EXPECT_EQ(GetFakeShadowBatch().GetQuadCount(0), 0u);
                EXPECT_EQ(GetFakeShadowBatch().GetQuadCount(1), 0u);
            });
        // The deferred passes draw with the scene's diffuse multiplier.
        for (const ContextDraw& draw : m_log.Draws())
            EXPECT_EQ(draw.colour, Vector(1.0f, 1.0f, 1.0f, 1.0f)) << draw.name;
        // The phone and tablet modes have no sun pass: nothing is drawn
        // with a state of the sun's group.
        if (c.mode != 0)
        {
            // States are compared by address against each variant of the sun's group, since the
            // mode alone does not say which variant a stray sun draw would use.
            for (const DeviceDrawRecord& draw : m_log.DeviceDraws())
                for (u32 entry = 0; entry < VornexRenderer::kLightingEntries; ++entry)
                    EXPECT_TRUE(draw.PipelineState == nullptr ||
                                draw.PipelineState !=
                                    renderer.GetLightingState(kLightShaderFinalComponents, entry))
                        << entry;
        }
    }
}

// The lists are empty in every case: the sun pass is drawn regardless, so its choice of pipeline
// state can be watched alone.
TEST_F(ScenePassTest, ShadowlessPassFlagsTakeTheSunPassOffTheShadowMap)
{
    VornexRenderer& renderer = Renderer();
    OnRenderThread([&] { Scene().Sun.ShadowStrength = 0.5f; });
    // Each bit of the shadowless mask alone, and two bits outside it.
    const u32 cases[] = {0u,      0x4u,    kScenePassFogOff, 0x1u,      0x10u,
                         0x1000u, 0x2000u, 0x8000u,          0x100000u, 0x200000u};
    for (const u32 flags : cases)
    {
        SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << flags);
        RunPass({}, flags);
        // The sun pass's state is the sun group's entry of its variant bits.
        int sunDraws = 0;
        for (const DeviceDrawRecord& draw : m_log.DeviceDraws())
            for (u32 entry = 0; entry < VornexRenderer::kLightingEntries; ++entry)
            {
                // The null check comes first so that a draw without a pipeline state cannot match
                // a group entry that has none either.
                if (draw.PipelineState == nullptr ||
                    draw.PipelineState != renderer.GetLightingState(kLightShaderFinalComponents, entry))
                    continue;
                ++sunDraws;
                // The index of the matching entry is made of the variant bits, so it shows
                // directly whether the sun was drawn with the shadow map. Flags 0 must give an
                // entry with the bit set, a flag of the mask one without it.
                const bool shadowed = (entry & kLightVariantShadowMap) != 0;
                EXPECT_EQ(shadowed, (flags & kScenePassShadowlessMask) == 0) << "entry " << entry;
            }
        // Without this count a pass that drew no sun at all would go through the loop with nothing
        // checked and pass.
        EXPECT_EQ(sunDraws, 1);
    }
}

// Outlines off in the engine's and the project's options.
class ScenePassWithoutOutlinesTest : public ScenePassTest
{
protected:
    // Runs before SetUp, so the renderer already starts with outlines disabled.
    ScenePassWithoutOutlinesTest() { m_config.m_rendererConfig.m_enableOutlines = false; }

    // Must stay declared before m_attached, which takes its address: members are built in this
    // order and destroyed in reverse, so the attachment never outlives the config.
    StandaloneSwitchConfig m_config;
    AttachedConfig m_attached{&m_config};
};

// The outline grid of one pass over a context of outline groups 1 and 2
// (the renderer's mask 5 holds group 2): its present bits and one cell at the screen's
// centre, where the context's box lies.
struct OutlineGridState
{
    // The groups found anywhere in the grid, one bit for each group; centreCell holds the same
    // kind of bits for a single cell.
    u32 presentBits = 0;
    u32 centreCell = 0;
};

// The pass comes in as a callable because RunPass is a protected member of the fixture, out of
// reach for a free function. It has to wait for the pass, since the context submitted is a local.
OutlineGridState RunOutlinedPass(ScenePassLog& log,
                                 const std::function<void(const std::vector<Submission>&)>& runPass)
{
    LoggingContext outlined(log, "o", 1, 0.0f, 1.0f, 0x6);
    outlined.quiet = true;
    // Both flags are given, so the context goes to the forward list and to the outlined list, from
    // which the grid is built.
    runPass({{&outlined, kSceneFlagForward | kSceneFlagOutlined}});
    OutlineGridState state;
    // The grid is read on the render thread and copied out, so the caller can compare plain values
    // on its own thread.
    testsupport::RenderThreadCall(
        [&]
        {
            const OutlineCoverageGrid& grid = GetPostProcessor().GetOutlineGrid();
            state.presentBits = grid.GetPresentBits();
            state.centreCell =
                grid.GetCell(OutlineCoverageGrid::kRows / 2, OutlineCoverageGrid::kColumns / 2);
        });
    return state;
}

TEST_F(ScenePassTest, TheOutlineGridMarksTheOutlinedContextsWithAllTheirGroups)
{
    // The mask only decides whether a context is taken: 0x6 & 5 = 0x4 is not zero, so it is. The
    // grid then stores all of its groups, 0x6, and not just the shared 0x4.
    const OutlineGridState state =
        RunOutlinedPass(m_log, [&](const std::vector<Submission>& s) { RunPass(s, 0); });
    // Groups 1 and 2 (0x6) share group 2 with the mask 5: both are marked.
    EXPECT_EQ(state.presentBits, 0x6u);
    EXPECT_EQ(state.centreCell, 0x6u);
}

TEST_F(ScenePassWithoutOutlinesTest, TheOutlineGridIsBuiltWithNoMaskUnlessTheDelegateWantsOutlines)
{
    // With no mask, 0x6 & 0 = 0 leaves the context out and the grid empty. Once the delegate wants
    // outlines the mask is back, and the same context gives 0x6 although the config still has
    // outlines off.
    const auto run = [&](const std::vector<Submission>& s) { RunPass(s, 0); };
    EXPECT_EQ(RunOutlinedPass(m_log, run).presentBits, 0u);
    m_log.wantsOutlines = true;
    EXPECT_EQ(RunOutlinedPass(m_log, run).presentBits, 0x6u);
    m_log.wantsOutlines = false;
}

TEST_F(ScenePassTest, FullListsAreReportedOncePerPassAtExactlyTheirCapacity)
{
    struct Case
    {
        const char* name;
        u32 flags;
        u32 submissions;
        const char* message;
        int lines;
        // What the pass draws of it: a wrapped forward list holds one item.
        int drawn;
    };
    const int deferred = static_cast<int>(SceneLists::kDeferredCapacity);
    const int forward = static_cast<int>(SceneLists::kForwardCapacity);
    // The limits differ. The deferred and outlined lists report on reaching their capacity, and a
    // full deferred list is still drawn whole. The forward list reports only past its capacity:
    // with one item too many it wraps, and a single item is left to draw. The outlined rows draw
    // nothing, as their contexts are in no list that draws.
    const Case cases[] = {
        {"deferred full", kSceneFlagGBuffer, SceneLists::kDeferredCapacity, "Too many deferred meshes", 1,
         deferred},
        {"deferred one short", kSceneFlagGBuffer, SceneLists::kDeferredCapacity - 1,
         "Too many deferred meshes", 0, deferred - 1},
        {"outlined full", kSceneFlagOutlined, SceneLists::kOutlinedCapacity, "Too many outlined entities", 1,
         0},
        {"outlined one short", kSceneFlagOutlined, SceneLists::kOutlinedCapacity - 1,
         "Too many outlined entities", 0, 0},
        {"forward overflowing", kSceneFlagForward, SceneLists::kForwardCapacity + 1,
         "Too many gathered render tasks", 1, 1},
        {"forward full", kSceneFlagForward, SceneLists::kForwardCapacity, "Too many gathered render tasks", 0,
         forward},
    };
    // One pool serves all rows. Where a row submits more than the pool holds, the index wraps and
    // a context is submitted again; its counter then rises once for each draw, so the sum still
    // equals the number of items drawn.
    std::vector<std::unique_ptr<LoggingContext>> contexts;
    for (u32 i = 0; i < SceneLists::kDeferredCapacity; ++i)
    {
        contexts.push_back(std::make_unique<LoggingContext>(m_log, "c"));
        contexts.back()->quiet = true;
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<Submission> submissions;
        for (u32 i = 0; i < c.submissions; ++i)
            submissions.push_back({contexts[i % contexts.size()].get(), c.flags});
        // The counters outlive a row, so they start again from zero before each pass.
        for (const auto& context : contexts)
            context->draws = 0;
        LogCapture log;
        RunPass(submissions, 0);
        EXPECT_EQ(log.Count(c.message), c.lines) << log.All();
        for (const LogCapture::Line& line : log.Lines())
        {
            // Looks at any list's message, not just this row's, so each of them has to arrive on
            // the renderer's channel.
            if (line.text.find("Too many") != std::string::npos)
            {
                EXPECT_EQ(line.channel, kChannelRenderer) << line.text;
            }
        }
        int drawn = 0;
        for (const auto& context : contexts)
            drawn += context->draws;
        EXPECT_EQ(drawn, c.drawn);
    }
}

TEST_F(ScenePassTest, ForwardItemsDrawByCategoryThenByDescendingKey)
{
    VornexRenderer& renderer = Renderer();
    DepthStencilStateBase* defaultState = nullptr;
    DepthStencilStateBase* lastCategoryAfter = nullptr;
    OnRenderThread(
        [&]
        {
            RenderingDeviceDirectXPC& device = renderer.GetDevice();
            // Notes the state objects for the later comparison by address. (2, 1) is what the pass
            // must leave selected at its end; (0, 0) is picked second, so the device is also back
            // at its default before the pass.
            device.SelectDepthStencilState(2, 1);
            lastCategoryAfter = device.GetCurrentDepthStencilState();
            device.SelectDepthStencilState(0, 0);
            defaultState = device.GetCurrentDepthStencilState();
        });
    // A sort scale of 0 makes the key the sort offset. Keys compare as
    // unsigned bits: a negative key is larger than every positive one.
    struct Item
    {
        const char* name;
        u32 category;
        float key;
    };
    // The digit in a name is its category, which the checks below rely on. In category 5 the keys
    // 2, 9 and -1 have the bits 0x40000000, 0x41100000 and 0xBF800000, so descending order is 5c,
    // 5b, 5a. The items are listed out of order in both category and key, so neither sort can be
    // missing unnoticed.
    const Item items[] = {{"2a", 2, 5.0f}, {"0a", 0, 1.0f}, {"5a", 5, 2.0f}, {"1a", 1, 4.0f},
                          {"5b", 5, 9.0f}, {"2b", 2, 7.0f}, {"0b", 0, 3.0f}, {"5c", 5, -1.0f},
                          {"4a", 4, 0.5f}, {"3a", 3, 8.0f}, {"3b", 3, 8.5f}};
    std::vector<std::unique_ptr<LoggingContext>> contexts;
    std::vector<Submission> submissions;
    for (const Item& item : items)
    {
        // Held by pointer, because the submissions keep raw addresses that must survive the vector
        // growing.
        contexts.push_back(std::make_unique<LoggingContext>(m_log, item.name, item.category, item.key, 0.0f));
        // The additional bit 0x4 is there to be found again: each draw must receive the flags its
        // context was gathered with.
        submissions.push_back({contexts.back().get(), kSceneFlagForward | 0x4});
    }
    // Without the deferred part, the draws in the log are those of the forward list alone.
    RunPass(submissions, kScenePassNoDeferred);

    const std::vector<ContextDraw> draws = m_log.Draws();
    std::vector<std::string> order;
    for (const ContextDraw& draw : draws)
        order.push_back(draw.name);
    EXPECT_EQ(order, (Events{"0b", "0a", "1a", "2b", "2a", "3b", "3a", "4a", "5c", "5b", "5a"}));
    OnRenderThread(
        [&]
        {
            for (const ContextDraw& draw : draws)
            {
                SCOPED_TRACE(draw.name);
                EXPECT_EQ(draw.pass, kScenePassForward);
                const bool first = draw.name[0] == '0';
                // Category 0 marks stencil bit 0x10 where it draws and tells
                // its contexts so through flag 0x800000.
                EXPECT_EQ(draw.flags, kSceneFlagForward | 0x4 | (first ? 0x800000u : 0u));
                if (first)
                {
                    EXPECT_EQ(draw.depthStencil, renderer.GetPassDepthStencilState(4));
                    // Reference 16 is the stencil bit 0x10 that category 0 writes through pass
                    // state 4.
                    EXPECT_EQ(draw.stencilReference, 16u);
                }
                else
                {
                    EXPECT_EQ(draw.depthStencil, defaultState);
                }
            }
            RenderingDeviceDirectXPC& device = renderer.GetDevice();
            // Checks what the pass leaves behind: the depth-stencil state noted above and the
            // refraction noise still bound at 8, even though the categories before the last drew
            // with other states.
            EXPECT_EQ(device.GetCurrentDepthStencilState(), lastCategoryAfter);
            EXPECT_EQ(device.GetBoundTexture(8),
                      GetShaderManager().GetBuiltInTexture(kTextureRefractionNoise));
        });
}

TEST_F(ScenePassTest, TheLastCategoryIsSortedWhenNoEarlierCategoryDrew)
{
    // Submitted with rising keys: drawn unsorted they would keep that order.
    std::vector<std::unique_ptr<LoggingContext>> contexts;
    std::vector<Submission> submissions;
    for (const auto& [name, key] : {std::pair{"a", 1.0f}, std::pair{"b", 2.0f}, std::pair{"c", 3.0f}})
    {
        // All three are in category 5 and the sort scale is 0, so the keys are 1, 2 and 3 and
        // categories 0 to 4 stay empty. The sort must not depend on one of those having drawn.
        contexts.push_back(std::make_unique<LoggingContext>(m_log, name, 5, key, 0.0f));
        submissions.push_back({contexts.back().get(), kSceneFlagForward});
    }
    RunPass(submissions, kScenePassNoDeferred);
    std::vector<std::string> order;
    for (const ContextDraw& draw : m_log.Draws())
        order.push_back(draw.name);
    EXPECT_EQ(order, (Events{"c", "b", "a"}));
}
} // namespace scenepasstest
