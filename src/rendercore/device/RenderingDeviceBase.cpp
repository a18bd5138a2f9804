/*
 * Keeps the frame configuration, the stored viewport and the sorted display-mode list, none of
 * which need the graphics interface. Viewport calls work out a rectangle from the configuration
 * and pass it to the concrete device's virtual SetViewport. Insertion and both mode searches share
 * one binary search, so they rely on the list staying in its sort order.
 */
#include "rendercore/device/RenderingDeviceBase.h"

// ---- Frame configuration, sizes and viewport ------------------------------

void RenderingDeviceBase::SetFrameConfiguration(const FrameConfiguration& configuration)
{
    // Copied first and corrected in the copy, so GetFrameConfiguration can differ from what the
    // caller passed.
    m_frameConfiguration = configuration;
    // Ambient occlusion draws into the extra target and needs the high
    // dynamic range pipeline.
    if (m_frameConfiguration.extraTarget == 0 || m_frameConfiguration.lowDynamicRange != 0)
        m_frameConfiguration.ambientOcclusion = 0;
}

void RenderingDeviceBase::GetTargetSize(u32 kind, u32& width, u32& height) const
{
    const FrameConfiguration& frame = m_frameConfiguration;
    switch (kind)
    {
    case kTargetRenderSize:
        width = frame.renderWidth;
        height = frame.renderHeight;
        break;
    case kTargetBackBufferSize:
        width = frame.backBufferWidth;
        height = frame.backBufferHeight;
        break;
    case kTargetReducedSize:
        width = frame.reducedWidth;
        height = frame.reducedHeight;
        break;
    default:
        width = 0;
        height = 0;
        break;
    }
}

void RenderingDeviceBase::SetViewportSize(u32 width, u32 height)
{
    // Stored before the virtual call, so that a rectangle the concrete SetViewport records itself
    // replaces this one.
    StoreViewport(0, 0, width, height);
    SetViewport(0, 0, width, height, 0.0f, 1.0f);
}

void RenderingDeviceBase::SetViewportForTarget(u32 kind)
{
    u32 width = 0;
    u32 height = 0;
    i32 x = 0;
    i32 y = 0;
    GetTargetSize(kind, width, height);
    if (kind == kTargetBackBufferSize && m_frameConfiguration.letterboxOn != 0)
    {
        x = m_frameConfiguration.letterboxX;
        y = m_frameConfiguration.letterboxY;
        width = m_frameConfiguration.letterboxWidth;
        height = m_frameConfiguration.letterboxHeight;
    }
    SetViewport(x, y, width, height, 0.0f, 1.0f);
}

void RenderingDeviceBase::StoreViewport(i32 x, i32 y, u32 width, u32 height)
{
    m_viewportX = x;
    m_viewportY = y;
    m_viewportWidth = width;
    m_viewportHeight = height;
}

// ---- Display modes ----------------------------------------------------------
// The list is kept sorted by (width, height, refresh rate), unsigned; every
// search is an upper bound: the first mode greater than the one searched.

void RenderingDeviceBase::ClearDisplayModes()
{
    m_displayModes.SetSize(0);
    m_maxDisplayModeWidth = 0;
    m_maxDisplayModeHeight = 0;
}

void RenderingDeviceBase::InsertDisplayMode(const DisplayMode& mode)
{
    const u32 position = DisplayModeUpperBound(mode.width, mode.height, mode.refreshRate, true);
    // A negative result means nothing was inserted, and the largest mode stays as it was.
    if (m_displayModes.InsertAt(mode, static_cast<i32>(position)) < 0)
        return;
    // Width sorts first, so the last entry is the widest mode and the height is that mode's own:
    // 1920x1200 and 2560x1080 give 2560 x 1080.
    const DisplayMode& largest = m_displayModes[m_displayModes.Size() - 1];
    m_maxDisplayModeWidth = largest.width;
    m_maxDisplayModeHeight = largest.height;
}

u32 RenderingDeviceBase::DisplayModeUpperBound(u32 width, u32 height, u32 refreshRate, bool withRate) const
{
    const auto greater = [&](const DisplayMode& mode)
    {
        if (mode.width != width)
            return mode.width > width;
        if (mode.height != height)
            return mode.height > height;
        // Without the rate, modes of equal size never count as greater, so the position falls
        // after all rates of that size.
        return withRate && mode.refreshRate > refreshRate;
    };
    u32 low = 0;
    u32 high = static_cast<u32>(m_displayModes.Size());
    // Modes below `low` are not greater than the one searched, those from `high` on are; the loop
    // ends where the two meet.
    while (low < high)
    {
        const u32 middle = (low + high) / 2;
        if (greater(m_displayModes[static_cast<i32>(middle)]))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

void RenderingDeviceBase::FindClosestDisplayMode(u32& width, u32& height, u32* refreshRate) const
{
    if (m_displayModes.IsEmpty())
        return;
    // Zero asks for the largest: it counts as all bits set. A refresh rate of
    // 0 ("any", as FindDisplayModeIndex reads it) takes the highest rate of
    // the chosen size rather than a smaller size.
    const auto orLargest = [](u32 value) { return value == 0 ? ~0u : value; };
    // With 1280x720 at 60 and 1920x1080 at 60 and 144 listed, 1920x1080 at rate 0 gives position 3
    // and so the 144 mode; 1600x900 gives position 1 and so 1280x720.
    const u32 position =
        DisplayModeUpperBound(orLargest(width), orLargest(height),
                              refreshRate != nullptr ? orLargest(*refreshRate) : 0, refreshRate != nullptr);
    // The entry before the upper bound is the last one not greater than the request. At position 0
    // every mode is greater, and the first is taken.
    const DisplayMode& mode = m_displayModes[position > 0 ? static_cast<i32>(position - 1) : 0];
    width = mode.width;
    height = mode.height;
    if (refreshRate != nullptr)
        *refreshRate = mode.refreshRate;
}

u32 RenderingDeviceBase::FindDisplayModeIndex(const DisplayMode& mode) const
{
    const bool withRate = mode.refreshRate != 0;
    for (i32 i = 0; i < m_displayModes.Size(); ++i)
    {
        const DisplayMode& listed = m_displayModes[i];
        if (listed.width == mode.width && listed.height == mode.height &&
            (!withRate || listed.refreshRate == mode.refreshRate))
            return static_cast<u32>(i);
    }
    // The result alone does not show whether the mode was found, and it equals the list size when
    // no mode is greater, so check it before indexing.
    return DisplayModeUpperBound(mode.width, mode.height, mode.refreshRate, withRate);
}
