#pragma once
#include "renderer/lighting/RendererLightData.h"

// A light entity's render-side light. The entity changes it only through
// these operations, each the main thread's request for one change of the
// embedded record; no render thread exists yet, so each applies at once and
// the record shows the last values sent (tests read it).
//
// Created zero-filled with a point-light record; lives as long as its light
// entity.
class RendererLightWrapper
{
public:
    RendererLightWrapper() : m_data(kLightKindPoint) {}
    RendererLightWrapper(const RendererLightWrapper&) = delete;
    RendererLightWrapper& operator=(const RendererLightWrapper&) = delete;

    void SetTransform(const Matrix& matrix);
    // Each sets the kind and its values, stores the mask scale as its
    // reciprocal, replaces the mask and updates the falloff terms; all but
    // the directional ambient light leave the ambient list, which that one
    // joins at its tail (counting a change).
    void SetPointLight(const Vector& colour, float specularMultiplier, float startFalloff, float endFalloff,
                       RenderingTexture* mask, const Vector& maskRotation, const Vector& maskScale);
    void SetSpotLight(const Vector& colour, float specularMultiplier, float startFalloff, float endFalloff,
                      float spotWidth, float spotSoftness, RenderingTexture* mask, const Vector& maskRotation,
                      const Vector& maskScale);
    void SetTubeLight(const Vector& colour, float specularMultiplier, float startFalloff, float endFalloff,
                      float tubeLength, RenderingTexture* mask, const Vector& maskRotation,
                      const Vector& maskScale);
    void SetDirectionalAmbientLight(const Vector& colour, const Vector& secondaryColour,
                                    const Vector& sideColour, float specularMultiplier, u32 twoSidedMode,
                                    float wrapAroundFactor, RenderingTexture* mask,
                                    const Vector& maskRotation, const Vector& maskScale, u32 exclusionMask);

    const RendererLightData& GetData() const { return m_data; }

private:
    RendererLightData m_data;
};

// The lights gathered for the frame being built: at most kMaxFrameLights;
// further lights are left out.
class RendererFrameLights
{
public:
    static constexpr int kMaxFrameLights = 512;

    // False (not added) when the list is full.
    bool AddLight(const RendererLightWrapper* light);
    void Clear() { m_count = 0; }
    int GetCount() const { return m_count; }
    const RendererLightWrapper* GetLight(int index) const
    {
        return index >= 0 && index < m_count ? m_lights[index] : nullptr;
    }

private:
    const RendererLightWrapper* m_lights[kMaxFrameLights] = {};
    int m_count = 0;
};

// The renderer's list for the current frame.
RendererFrameLights& GetFrameLights();
