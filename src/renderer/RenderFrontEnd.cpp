#include "renderer/RenderFrontEnd.h"

#include "renderer/RenderGrid.h"

#include <atomic>
#include <cmath>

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
    BoundingBox4 sceneBounds = BoundingBox4::INVALID;
    float cellSize = 0.0f;
    float minHeight = 0.0f;
    float maxHeight = 0.0f;
    std::atomic<u32> frame{0};
};

FrontEndState& State()
{
    static FrontEndState state;
    return state;
}

i32 CellCount(float extent, float cellSize)
{
    const float count = std::round(extent / cellSize);
    if (!(count >= 1.0f))
        return 0;
    return count > 65536.0f ? 65536 : static_cast<i32>(count);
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

void SetSceneBounds(const BoundingBox4& bounds, float cellSize)
{
    FrontEndState& state = State();
    state.sceneBounds = bounds;
    state.cellSize = cellSize;
    if (!(cellSize > 0.0f) || !bounds.IsValid())
    {
        GetRenderGrid().Layout(0.0f, 0.0f, 0.0f, 0.0f, 0, 0);
        return;
    }
    GetRenderGrid().Layout(bounds.min.x, bounds.min.z, cellSize, cellSize,
                           CellCount(bounds.max.x - bounds.min.x, cellSize),
                           CellCount(bounds.max.z - bounds.min.z, cellSize));
}

const BoundingBox4& GetSceneBounds()
{
    return State().sceneBounds;
}

float GetSceneCellSize()
{
    return State().cellSize;
}

void SetSceneHeightRange(float minY, float maxY)
{
    FrontEndState& state = State();
    state.minHeight = minY;
    state.maxHeight = maxY;
}

float GetSceneMinHeight()
{
    return State().minHeight;
}

float GetSceneMaxHeight()
{
    return State().maxHeight;
}
} // namespace RenderFrontEnd
