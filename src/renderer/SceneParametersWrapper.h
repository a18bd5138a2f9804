#pragma once
#include "renderer/SceneParameterValues.h"

// The render-side copy of a scene-parameter set: the values a template
// computed, with one reference held on each of its three textures. Until the
// render thread reads it, it keeps the values and whether it was marked
// changed. Created on the main thread; retired through Destroy.
class SceneParametersWrapper
{
public:
    // Copies `values` and takes a reference on each texture present.
    explicit SceneParametersWrapper(const SceneParameterValues& values);
    // Releases the three texture references.
    ~SceneParametersWrapper();
    SceneParametersWrapper(const SceneParametersWrapper&) = delete;
    SceneParametersWrapper& operator=(const SceneParametersWrapper&) = delete;

    // Retires the set. `loadFlag` is the load flag of the rebuild that
    // replaces it; with no render thread the set goes at once.
    void Destroy(bool loadFlag);

    const SceneParameterValues& GetValues() const { return m_values; }
    void MarkChanged() { m_changed = true; }
    bool IsChanged() const { return m_changed; }

    // How many sets were retired in this process (for checking rebuilds).
    static u32 GetRetiredCount();

private:
    SceneParameterValues m_values;
    bool m_changed = false;
};
