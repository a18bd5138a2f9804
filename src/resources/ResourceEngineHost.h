#pragma once
#include "app/engine/EngineResourceHost.h"

// The resource system behind the engine core's start and close: the
// program's resource manager and template manager. Main thread.
class ResourceEngineHost final : public EngineResourceHost
{
public:
    bool Init(bool standalone) override;
    bool IsRunning() const override;
    bool InitTemplates() override;
    void EnablePools(i32 poolMask, bool enable) override;
    void ApplyGlobalSceneParameters() override;
    void ShutdownTemplates() override;
    void EvictAndWait(i32 typeMask) override;
    void Stop() override;
    void ClearTextureDescriptors() override;

    bool ArePoolsServing() const { return m_poolsServing; }

private:
    bool m_poolsServing = false;
};
