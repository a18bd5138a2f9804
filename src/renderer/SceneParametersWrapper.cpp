/*
 * Holds a reference on each texture of a parameter set from construction to destruction and counts
 * the sets retired through Destroy.
 */
#include "renderer/SceneParametersWrapper.h"

#include "resources/Resource.h"

#include <atomic>

namespace
{
std::atomic<u32> s_retired{0};
} // namespace

SceneParametersWrapper::SceneParametersWrapper(const SceneParameterValues& values) : m_values(values)
{
    // A texture named in two slots gets two references; the destructor walks the same three slots,
    // so the counts match.
    for (Resource* texture : {m_values.CloudTexture, m_values.LayerCloudTexture, m_values.EnvironmentMap})
    {
        if (texture != nullptr)
            texture->AddRef();
    }
}

SceneParametersWrapper::~SceneParametersWrapper()
{
    Resource* const textures[] = {m_values.CloudTexture, m_values.LayerCloudTexture, m_values.EnvironmentMap};
    for (Resource* texture : textures)
    {
        if (texture != nullptr)
            texture->Release();
    }
}

void SceneParametersWrapper::Destroy(bool loadFlag)
{
    (void)loadFlag;
    // Relaxed order is enough because the count guards no other data.
    s_retired.fetch_add(1, std::memory_order_relaxed);
    // The set must therefore have been made with new.
    delete this;
}

u32 SceneParametersWrapper::GetRetiredCount()
{
    return s_retired.load(std::memory_order_relaxed);
}
