#include "core/math/ColorSpace.h"

#include <atomic>

namespace
{
std::atomic<bool> g_linearColorSpace{false};
}

bool IsLinearColorSpace()
{
    return g_linearColorSpace.load(std::memory_order_relaxed);
}

void SetLinearColorSpace(bool linear)
{
    g_linearColorSpace.store(linear, std::memory_order_relaxed);
}
