/*
 * Holds one process-wide factory pointer, through which Create makes links.
 */
#include "core/log/ConsolePCConnection.h"

#include <atomic>

namespace
{
std::atomic<ConsolePCConnection::Factory> g_connectionFactory{nullptr};
}

void ConsolePCConnection::SetFactory(Factory factory)
{
    g_connectionFactory.store(factory, std::memory_order_release);
}

ConsolePCConnection* ConsolePCConnection::Create(bool launchCompanion, platform::Event* ownerEvent)
{
    // Loaded once, so the null test and the call use the same pointer even if SetFactory runs in
    // between.
    const Factory factory = g_connectionFactory.load(std::memory_order_acquire);
    return factory ? factory(launchCompanion, ownerEvent) : nullptr;
}
