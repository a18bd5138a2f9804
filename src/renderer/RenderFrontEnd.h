#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "platform/Types.h"

class EntityRenderingContext;
struct MainSideCamera;

// One draw the front end was asked for, as kept while draw logging is on.
struct RenderDrawRecord
{
    const EntityRenderingContext* Context = nullptr;
    u32 Flags = 0;
    // Batches opened before the draw, counted from the last ClearDrawLog.
    u32 Batch = 0;
};

// The renderer's front end as the scene uses it: drawing batches, drawing a
// rendering context, the frame number and the quality level.
//
// Until the drawing code exists nothing is drawn: batches and draws are
// counted, and kept in a log while logging is on (for tests). The quality
// level is whatever was last set. Main thread, except the frame number, which
// the render thread's frame end raises.
namespace RenderFrontEnd
{
void OpenBatch();
// Closes the open batch with the draw flags and the camera data.
void CloseBatch(u32 drawFlags, const MainSideCamera* camera);
// Draws `context` with `drawFlags` in the open batch, or on its own.
void DrawContext(EntityRenderingContext* context, u32 drawFlags);
u32 GetOpenedBatchCount();
u32 GetLastBatchCloseFlags();
bool IsBatchOpen();

void SetDrawLogging(bool on);
void ClearDrawLog();
const Dynarray<RenderDrawRecord>& GetDrawLog();

// The number of the frame being built; the end of each frame raises it.
u32 GetFrameNumber();
void AdvanceFrame();

// 0 ("Ultra low") to 4 ("Very high", the default): the device settings'
// level once the renderer has computed them.
u8 GetQualityLevel();
void SetQualityLevel(u8 level);
} // namespace RenderFrontEnd
