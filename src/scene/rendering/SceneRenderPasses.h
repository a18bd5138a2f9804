#pragma once
#include "core/math/Vector.h"
#include "platform/Types.h"

// The frame's scene passes are EntityManager operations (declared in
// scene/EntityManager.h, defined under scene/rendering/). The game runs them
// in this order each frame:
//   GatherVisibleEntities (false, 0, view bits)
//   NotifyPointerHits (the rays of the buttons pressed this frame)
//   AnimateVisibleEntities (draw flags, view bits)
//   RenderVisibleEntities (draw flags, view bits, camera)
//   RenderLatePass (draw flags, 0, kLatePassMask, kLatePassBeforeEffects)
//   RenderLatePass (draw flags, 0, kLatePassMask, kLatePassAfterEffects)
//   ClearFrameLists ()
// This header holds what their callers pass.

// A click's camera ray: the button code (0x10000 to 0x10005), the origin and
// the unit direction through the cursor position.
struct PointerRay
{
    u32 Button = 0;
    Vector Origin;
    Vector Direction;
};

// How far a click's ray reaches from its origin.
inline constexpr float kPointerRayLength = 100000.0f;

// Gather flags.
// Leaves the frozen layers out and skips more entities (kGatherSkipFlags).
inline constexpr u32 kGatherSkipFrozen = 0x10;
inline constexpr u32 kGatherSkipFlags = 0x800012;

// Draw flags the passes set or test.
inline constexpr u32 kDrawEditorHelpers = 0x8;
inline constexpr u32 kDrawRefreshBounds = 0x100;
inline constexpr u32 kDrawPassFlag2 = 0x1000;
inline constexpr u32 kDrawPassFlag4 = 0x2000;
inline constexpr u32 kDrawMainPassFlag2 = 0x9000;
inline constexpr u32 kDrawLateBatchEnd = 0x38000;
// With any of these the main pass opens and closes no scene pass of its own:
// its contexts draw at once.
inline constexpr u32 kDrawNoOwnBatch = 0x300001;

// Pass flags (the game's view bits) that add draw flags.
inline constexpr u32 kPassFlag2 = 2;
inline constexpr u32 kPassFlag4 = 4;

// The late passes: the entity flags under the mask select the pass.
inline constexpr u32 kLatePassMask = 0xC0;
inline constexpr u32 kLatePassBeforeEffects = 0x80;
inline constexpr u32 kLatePassAfterEffects = 0x40;

// Profiler counters: the gathering's time, and the entities of the main pass.
inline constexpr u32 kProfilerCounterGathering = 22;
inline constexpr u32 kProfilerCounterMainPass = 17;
