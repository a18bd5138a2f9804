#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "platform/Types.h"

class EntityRenderingContext;

// The camera as the scene passes see it: its view frustum (six planes, inside
// where a*x + b*y + c*z + d >= 0) and its view rectangle on the ground (the
// X and Z extent of `GroundBox`; Y is not used), and its world matrix, which
// camera-facing contexts turn towards.
struct RenderCamera
{
    Vector FrustumPlanes[6];
    BoundingBox4 GroundBox = BoundingBox4::INVALID;
    Matrix CameraWorld = Matrix::ONE;
};

// One draw the front end was asked for, as kept while draw logging is on.
struct RenderDrawRecord
{
    const EntityRenderingContext* Context = nullptr;
    u32 Flags = 0;
    // Batches opened before the draw, counted from the last ClearDrawLog.
    u32 Batch = 0;
};

// The renderer's front end as the scene uses it: drawing batches, drawing a
// rendering context, the frame number, the camera and the quality level.
//
// Until the drawing code exists nothing is drawn: batches and draws are
// counted, and kept in a log while logging is on (for tests). The camera and
// quality are whatever was last set. Main thread, except the frame number,
// which the render thread reads.
namespace RenderFrontEnd
{
void OpenBatch();
// Closes the open batch with the draw flags and the camera data.
void CloseBatch(u32 drawFlags, const RenderCamera* camera);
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

const RenderCamera& GetCamera();
void SetCamera(const RenderCamera& camera);
// 0 ("Ultra low") to 4 ("Very high", the default).
u8 GetQualityLevel();
void SetQualityLevel(u8 level);
} // namespace RenderFrontEnd
