// The scene data's deferred calls: each producer posts a task of the size its
// selector's handler reads, and the handler's effect is what the render
// thread then sees.
#include "SceneDataFixture.h"

#include "rendercore/RenderTaskStream.h"
#include "renderer/lighting/RendererSceneData.h"
#include "renderer/lighting/SceneParametersWrapper.h"
#include "support/RunningRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace
{
// Adds a scene data object to the scratch scenes mount. It starts uninitialised, so each test
// decides when Init posts the sets, and results are read back through HoldsOnTheRenderThread.
class SceneDataCommands : public SceneDataFixture
{
protected:
    void TearDown() override
    {
        // Runs before the base teardown closes the resource manager. A test that has already
        // closed the data loses nothing, as a Close without Init posts no task.
        m_data.Close();
        SceneDataFixture::TearDown();
    }

    // `holds` evaluated on the render thread, after every posted task ran.
    bool HoldsOnTheRenderThread(const std::function<bool()>& holds)
    {
        RenderTaskStream::FlushTasks(true);
        bool result = false;
        // `result` is returned while `call` is still in scope, so the call has to finish inside
        // its constructor; waiting in the destructor would be too late.
        testsupport::RenderThreadCall call([&] { result = holds(); });
        return result;
    }

    RendererSceneData m_data;
};

bool AllSetsAtTheDefaults(const RendererSceneData& data)
{
    const SceneParametersWrapper* sets[] = {data.GetCurrentSet(), data.GetUISet(), data.GetOverrideSet()};
    std::set<const SceneParametersWrapper*> distinct;
    for (const SceneParametersWrapper* set : sets)
    {
        // Pitch 45 and exposure 1 are samples that stand for the whole set being at its defaults.
        if (set == nullptr || !set->IsReady() || set->Sun.LightPitch != 45.0f || set->Post.Exposure.x != 1.0f)
            return false;
        distinct.insert(set);
    }
    // Three distinct pointers rule out one set serving two roles. The active set must be the
    // current one, so neither the UI set nor the override is in force.
    return distinct.size() == 3 && data.GetActiveSceneParameters() == data.GetCurrentSet();
}
} // namespace

// The cases run in order on one object and lean on each other: Init makes the sets, the UI set is
// filled before it is put in force, the probe map is loaded before it is cleared, and Close comes
// last.
TEST_F(SceneDataCommands, EverySelectorCarriesItsTaskSizeAndReachesTheRenderSide)
{
    SceneParametersWrapper uiSource;
    uiSource.Reset();
    uiSource.Sun.LightYaw = 33.0f;
    const Vector positionBox(1.0f, 2.0f, 3.0f, 4.0f);
    const Vector uvBox(5.0f, 6.0f, 7.0f, 8.0f);
    const Vector uvMulAdd(0.5f, 0.25f, 0.125f, 2.0f);
    WriteSceneFile("Probe.lpd", OneCellProbeMap(255));

    struct Case
    {
        const char* name; // selector and what it does
        // Without data a task is 20 bytes: two 8-byte addresses and a 4-byte selector. The UI
        // set's pointer makes it 28, and the three four-float vectors of the terrain mapping make
        // it 20 + 48 = 68.
        u32 taskBytes;    // handler address, selector, object pointer and data
        std::function<void()> post;
        std::function<bool()> holds;
    };
    RendererSceneData& data = m_data;
    const Case cases[] = {
        {"1 creates the five sets", 20, [&] { data.Init(); }, [&] { return AllSetsAtTheDefaults(data); }},
        {"0 starts a blend to the defaults", 44, [&] { data.ApplySceneParameters(nullptr, 0x38, 2.0f); },
         [&] { return data.IsBlendActive(); }},
        {"3 copies the UI set", 28, [&] { data.SetUISceneParameters(&uiSource); },
         [&] { return data.GetUISet() != &uiSource && data.GetUISet()->Sun.LightYaw == 33.0f; }},
        {"4 puts the UI set in force", 20, [&] { data.BeginUISceneParameters(); },
         [&] { return data.IsUISetActive() && data.GetActiveSceneParameters() == data.GetUISet(); }},
        {"5 ends the UI set", 20, [&] { data.EndUISceneParameters(); },
         [&] { return !data.IsUISetActive() && data.GetActiveSceneParameters() == data.GetCurrentSet(); }},
        {"6 sets the terrain mapping", 68,
         [&] { data.SetTerrainLightmapMapping(positionBox, uvBox, uvMulAdd); },
         [&]
         {
             return data.GetTerrainLightmapPosBox() == positionBox &&
                    data.GetTerrainLightmapUVBox() == uvBox && data.GetTerrainLightmapUVMulAdd() == uvMulAdd;
         }},
        {"8 loads the probe map", 28, [&] { data.LoadLightmaps("Probe", RendererSceneData::kNoVariant); },
         [&] { return data.GetLightProbeMap().GetWidth() == 1 && data.GetLightProbeMap().GetDepth() == 1; }},
        {"7 clears the probe map", 20, [&] { data.ReleaseLightmaps(); },
         [&] { return data.GetLightProbeMap().IsEmpty(); }},
        {"2 deletes the sets", 20, [&] { data.Close(); },
         [&]
         {
             return data.GetCurrentSet() == nullptr && data.GetUISet() == nullptr &&
                    data.GetOverrideSet() == nullptr && data.GetActiveSceneParameters() == nullptr;
         }},
    };

    // A baseline, as the counter is static and may already hold counts from other tests.
    const u64 misread = RenderTaskStream::GetMisreadTaskCount();
    for (const Case& c : cases)
    {
        c.post();
        EXPECT_EQ(RenderTaskStream::GetLastTaskPayloadBytes(), c.taskBytes) << c.name;
        EXPECT_TRUE(HoldsOnTheRenderThread(c.holds)) << c.name;
        EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), misread) << c.name;
    }
}

TEST_F(SceneDataCommands, InitPostsTheSetsOnceAndCloseWithoutInitOnlyWaits)
{
    // Not initialised: Close posts nothing, but what was posted has run when
    // it returns.
    const u64 executed = RenderTaskStream::GetExecutedTaskCount();
    // Posted before any set exists. It raises the UI flag, which still stands after the Close
    // below.
    m_data.BeginUISceneParameters();
    m_data.Close();
    EXPECT_EQ(RenderTaskStream::GetExecutedTaskCount(), executed + 1);
    EXPECT_TRUE(m_data.IsUISetActive());
    EXPECT_FALSE(m_data.IsInitialised());

    m_data.Init();
    m_data.Init();
    EXPECT_TRUE(m_data.IsInitialised());
    // Init has to clear the UI flag left standing above, or the active set would be the UI set.
    EXPECT_TRUE(HoldsOnTheRenderThread([&] { return AllSetsAtTheDefaults(m_data); }))
        << "fresh sets: only the current one is in force";
    // One for the BeginUISceneParameters task and one for the first Init. The render-thread call
    // made by the check above is not in this count.
    EXPECT_EQ(RenderTaskStream::GetExecutedTaskCount(), executed + 2) << "the second Init posts nothing";

    m_data.Close();
    EXPECT_FALSE(m_data.IsInitialised());
    EXPECT_EQ(m_data.GetCurrentSet(), nullptr);
}

TEST_F(SceneDataCommands, TheUISetWinsOverAnActiveOverride)
{
    m_data.Init();
    SceneParametersWrapper overrideSource;
    overrideSource.Reset();
    overrideSource.Sun.LightYaw = 10.0f;
    m_data.ApplySceneParameters(&overrideSource, 1, 0.0f);
    ASSERT_TRUE(
        HoldsOnTheRenderThread([&] { return m_data.GetActiveSceneParameters() == m_data.GetOverrideSet(); }));

    m_data.BeginUISceneParameters();
    // The override stays active underneath, so ending the UI set below falls back to it and not to
    // the current set.
    EXPECT_TRUE(HoldsOnTheRenderThread(
        [&] { return m_data.IsOverrideActive() && m_data.GetActiveSceneParameters() == m_data.GetUISet(); }));
    m_data.EndUISceneParameters();
    EXPECT_TRUE(HoldsOnTheRenderThread(
        [&]
        {
            return m_data.GetActiveSceneParameters() == m_data.GetOverrideSet() &&
                   m_data.GetOverrideSet()->Sun.LightYaw == 10.0f;
        }));
}
