#pragma once
#include "platform/Types.h"

// The eight bytes that describe a depth-stencil state, in their cache order.
// The function and operation bytes index the device's compare and stencil
// operation tables (DeviceStateTables.h); the masks are used as they stand.
struct DepthStencilKey
{
    u8 depthFunction = 0;   // compare-table index; 0 with depthWrite 0 turns depth off
    u8 stencilFunction = 0; // compare-table index
    u8 depthWrite = 0;      // 0 or 1
    u8 stencilReadMask = 0;
    u8 stencilWriteMask = 0;
    u8 stencilFailOperation = 0; // stencil-operation-table indices
    u8 stencilDepthFailOperation = 0;
    u8 stencilPassOperation = 0;

    // The eight bytes in order, as memcmp.
    static int Compare(const DepthStencilKey& a, const DepthStencilKey& b);
};
static_assert(sizeof(DepthStencilKey) == 8);
