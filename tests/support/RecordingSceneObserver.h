#pragma once
// Records what the scene hands the renderer's gathering (scene passes opened
// and drawn, contexts submitted), as the main thread posts it; installed on
// the program's renderer for its lifetime. Main thread. Header only: only
// test programs that link the renderer include it.
#include "renderer/SceneSubmissionObserver.h"
#include "renderer/VornexRenderer.h"

#include <vector>

namespace testsupport
{
// One submitted context with its flags and the number of scene passes opened
// before it (counted from the last Clear).
struct SceneSubmission
{
    const RenderingContextBase* Context = nullptr;
    u32 Flags = 0;
    u32 Pass = 0;
};

class RecordingSceneObserver final : public SceneSubmissionObserver
{
public:
    RecordingSceneObserver() { GetVornexRenderer().SetSceneSubmissionObserver(this); }
    ~RecordingSceneObserver() override { GetVornexRenderer().SetSceneSubmissionObserver(nullptr); }
    RecordingSceneObserver(const RecordingSceneObserver&) = delete;
    RecordingSceneObserver& operator=(const RecordingSceneObserver&) = delete;

    void OnBeginSceneGathering() override
    {
        ++OpenedPasses;
        PassOpen = true;
    }
    void OnGatherRenderingContext(RenderingContextBase* context, u32 flags) override
    {
        Submissions.push_back(SceneSubmission{context, flags, OpenedPasses});
    }
    void OnRenderScenePass(u32 flags) override
    {
        PassOpen = false;
        LastPassFlags = flags;
    }

    // Forgets the submissions and the count of opened passes.
    void Clear()
    {
        Submissions.clear();
        OpenedPasses = 0;
    }

    std::vector<SceneSubmission> Submissions;
    u32 OpenedPasses = 0;
    u32 LastPassFlags = 0;
    // A gathering window was opened and its scene pass not yet posted.
    bool PassOpen = false;
};
} // namespace testsupport
