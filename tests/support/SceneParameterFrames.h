#pragma once
// The program's scene data (GetRendererSceneData()) for tests of the code that
// posts scene parameters: its sets created for the test and destroyed after
// it, and frame clocks posted the way the engine posts them, so that a test
// reads what the render side made of its posts.
#include "core/time/Time.h"
#include "rendercore/RenderTaskStream.h"
#include "rendercore/thread/RenderFrameTiming.h"
#include "rendercore/thread/RenderTaskTable.h"
#include "renderer/lighting/RendererSceneData.h"
#include "renderer/lighting/SceneParameterClocks.h"
#include "renderer/lighting/SceneParametersWrapper.h"

namespace testsupport
{
// One frame clock task (33): the system, game and gameplay clocks and the
// game clock's step, which drives the cloud drift.
inline void PostFrameClocks(Time system, Time game, Time gameplay, float gameStep = 0.0f)
{
    RenderTaskWriter writer(
        RenderTaskStream::BeginTask(kRenderTaskFrameTiming, RenderFrameTiming::kPayloadBytes));
    writer.Write(system.Ticks());
    writer.Write(0.0f);
    writer.Write(game.Ticks());
    writer.Write(gameStep);
    writer.Write(gameplay.Ticks());
    writer.Write(0.0f);
    writer.Write(0u);
}

// A frame `seconds` after the main thread's clocks read now, on all three.
inline void PostFrameAfter(double seconds)
{
    const Time later = Time::FromSeconds(seconds);
    PostFrameClocks(SceneParameterClocks::Read(SceneParameterClocks::kSystemClock) + later,
                    SceneParameterClocks::Read(0) + later,
                    SceneParameterClocks::Read(SceneParameterClocks::kGameplayClock) + later);
}

// Creates the scene data's sets for the life of the object (unless the
// program already did) and hands out the scene data once every posted task
// has run.
class SceneDataSession
{
public:
    SceneDataSession() : m_owned(!GetRendererSceneData().IsInitialised())
    {
        if (m_owned)
            GetRendererSceneData().Init();
        RenderTaskStream::FlushTasks(true);
    }
    ~SceneDataSession()
    {
        if (m_owned)
            GetRendererSceneData().Close();
    }
    SceneDataSession(const SceneDataSession&) = delete;
    SceneDataSession& operator=(const SceneDataSession&) = delete;

    // The render side after every task posted so far.
    static const RendererSceneData& Settled()
    {
        RenderTaskStream::FlushTasks(true);
        return GetRendererSceneData();
    }
    // The set the passes would read now.
    static const SceneParametersWrapper& Active() { return *Settled().GetActiveSceneParameters(); }
    // The current set once any running blend has ended.
    static const SceneParametersWrapper& Finished()
    {
        PostFrameAfter(1.0e6);
        return *Settled().GetCurrentSet();
    }

private:
    bool m_owned;
};
} // namespace testsupport
