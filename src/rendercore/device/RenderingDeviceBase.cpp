#include "rendercore/device/RenderingDeviceBase.h"

void RenderingDeviceBase::SetViewportSize(u32 width, u32 height)
{
    StoreViewport(0, 0, width, height);
    SetViewport(0, 0, width, height, 0.0f, 1.0f);
}

void RenderingDeviceBase::StoreViewport(i32 x, i32 y, u32 width, u32 height)
{
    m_viewportX = x;
    m_viewportY = y;
    m_viewportWidth = width;
    m_viewportHeight = height;
}
