#include "renderer/passes/SceneLists.h"

void SceneLists::Allocate()
{
    m_deferred = std::make_unique<SceneContextEntry[]>(kDeferredCapacity);
    m_forwardItems = std::make_unique<SceneForwardItem[]>(kForwardCapacity);
    m_forwardKeys = std::make_unique<SceneSortRecord[]>(kForwardCapacity);
    m_outlined = std::make_unique<SceneContextEntry[]>(kOutlinedCapacity);
    m_lights = std::make_unique<const RendererLightData*[]>(kLightCapacity);
    m_categoryRecords = std::make_unique<SceneSortRecord[]>(kForwardCapacity);
}

void SceneLists::Free()
{
    m_deferred.reset();
    m_forwardItems.reset();
    m_forwardKeys.reset();
    m_outlined.reset();
    m_lights.reset();
    m_categoryRecords.reset();
    m_deferredCount = m_forwardCount = m_outlinedCount = m_lightCount = 0;
    m_gathering = false;
    m_forwardOverflow = false;
}
