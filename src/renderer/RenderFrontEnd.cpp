#include "renderer/RenderFrontEnd.h"

#include <atomic>

namespace
{
struct FrontEndState
{
    u32 openedBatches = 0;
    u32 lastCloseFlags = 0;
    bool batchOpen = false;
    bool logging = false;
    Dynarray<RenderDrawRecord> log;
    u8 quality = 4;
    std::atomic<u32> frame{0};
};

FrontEndState& State()
{
    static FrontEndState state;
    return state;
}
} // namespace

namespace RenderFrontEnd
{
void OpenBatch()
{
    FrontEndState& state = State();
    state.batchOpen = true;
    ++state.openedBatches;
}

void CloseBatch(u32 drawFlags, const MainSideCamera* camera)
{
    (void)camera;
    FrontEndState& state = State();
    state.batchOpen = false;
    state.lastCloseFlags = drawFlags;
}

void DrawContext(EntityRenderingContext* context, u32 drawFlags)
{
    FrontEndState& state = State();
    if (!state.logging)
        return;
    RenderDrawRecord record;
    record.Context = context;
    record.Flags = drawFlags;
    record.Batch = state.openedBatches;
    state.log.Add(record);
}

u32 GetOpenedBatchCount()
{
    return State().openedBatches;
}

u32 GetLastBatchCloseFlags()
{
    return State().lastCloseFlags;
}

bool IsBatchOpen()
{
    return State().batchOpen;
}

void SetDrawLogging(bool on)
{
    State().logging = on;
}

void ClearDrawLog()
{
    FrontEndState& state = State();
    state.log.Clear();
    state.openedBatches = 0;
}

const Dynarray<RenderDrawRecord>& GetDrawLog()
{
    return State().log;
}

u32 GetFrameNumber()
{
    return State().frame.load(std::memory_order_relaxed);
}

void AdvanceFrame()
{
    State().frame.fetch_add(1, std::memory_order_relaxed);
}

u8 GetQualityLevel()
{
    return State().quality;
}

void SetQualityLevel(u8 level)
{
    State().quality = level;
}

} // namespace RenderFrontEnd
