#pragma once
#include "core/math/Matrix.h"
#include "platform/Types.h"

#include <vector>

class DepthStencilStateBase;
class RenderingDeviceBase;

// Nested stencil masks of the UI: each level is an element's (possibly
// rotated) rectangle, marked in its own stencil bit. Level n (1-based) marks
// bit n - 1 inside its rectangle and inside every level below it, and what
// is drawn while it is the top shows only there. The first push clears the
// stencil buffer; a pop unmarks the level's bit and restores the test of the
// level below (depth and stencil off when none is left). Each level's
// rectangle is drawn through screen-quad batch 0 with no colour writes;
// pending quads of all four batches are drawn before the stencil state
// changes, so each keeps the mask it was added under.
//
// The stencil buffer has 8 bits, so at most kMaxLevels levels mask. A push
// beyond them is refused with a logged error but counted: its pop is
// balanced and changes nothing, and what is drawn meanwhile keeps the
// deepest mask that exists.
//
// One instance for the program (GetScreenMaskStack), drawing with the
// program's renderer. Render thread only, not locked.
class ScreenMaskStack
{
public:
    static constexpr u32 kMaxLevels = 8;

    // Pushes a level shaped as the unit square scaled to `size` and placed by
    // `transform`.
    void Push(const Matrix& transform, const Vector& size);
    // Removes the top level; nothing (logged) on an empty stack.
    void Pop();
    // Levels pushed and not popped, refused ones included.
    u32 GetDepth() const { return static_cast<u32>(m_transforms.size()) + m_refusedLevels; }

    // The write, test and clear states of every level from the device's
    // cache, and their release (which clears the tables). Creation keeps
    // what exists.
    void CreateStates(RenderingDeviceBase& device);
    void ReleaseStates();
    // Level index 0..kMaxLevels - 1 (null outside, or before CreateStates).
    DepthStencilStateBase* GetWriteState(u32 level) const
    {
        return level < kMaxLevels ? m_write[level] : nullptr;
    }
    DepthStencilStateBase* GetTestState(u32 level) const
    {
        return level < kMaxLevels ? m_test[level] : nullptr;
    }
    DepthStencilStateBase* GetClearState(u32 level) const
    {
        return level < kMaxLevels ? m_clear[level] : nullptr;
    }

private:
    // Draws a level's rectangle with `state` through batch 0.
    static void DrawLevel(const Matrix& level, DepthStencilStateBase* state);

    std::vector<Matrix> m_transforms;
    u32 m_refusedLevels = 0;
    DepthStencilStateBase* m_write[kMaxLevels] = {};
    DepthStencilStateBase* m_test[kMaxLevels] = {};
    DepthStencilStateBase* m_clear[kMaxLevels] = {};
};

ScreenMaskStack& GetScreenMaskStack();
