#include "renderer/lighting/RendererLightWrapper.h"

namespace
{
Vector Reciprocal(const Vector& v)
{
    return Vector(1.0f / v.x, 1.0f / v.y, 1.0f / v.z, 1.0f / v.w);
}

RendererFrameLights s_frameLights;
} // namespace

void RendererLightWrapper::SetTransform(const Matrix& matrix)
{
    m_data.SetTransform(matrix);
}

void RendererLightWrapper::SetPointLight(const Vector& colour, float specularMultiplier, float startFalloff,
                                         float endFalloff, RenderingTexture* mask, const Vector& maskRotation,
                                         const Vector& maskScale)
{
    m_data.SetPointLight(colour, specularMultiplier, startFalloff, endFalloff, mask, maskRotation,
                         Reciprocal(maskScale));
}

void RendererLightWrapper::SetSpotLight(const Vector& colour, float specularMultiplier, float startFalloff,
                                        float endFalloff, float spotWidth, float spotSoftness,
                                        RenderingTexture* mask, const Vector& maskRotation,
                                        const Vector& maskScale)
{
    m_data.SetSpotLight(colour, specularMultiplier, startFalloff, endFalloff, spotWidth, spotSoftness, mask,
                        maskRotation, Reciprocal(maskScale));
}

void RendererLightWrapper::SetTubeLight(const Vector& colour, float specularMultiplier, float startFalloff,
                                        float endFalloff, float tubeLength, RenderingTexture* mask,
                                        const Vector& maskRotation, const Vector& maskScale)
{
    m_data.SetPointLight(colour, specularMultiplier, startFalloff, endFalloff, mask, maskRotation,
                         Reciprocal(maskScale));
    m_data.kind = kLightKindTube;
    m_data.tubeLength = tubeLength;
    m_data.UpdateFalloff();
}

void RendererLightWrapper::SetDirectionalAmbientLight(const Vector& colour, const Vector& secondaryColour,
                                                      const Vector& sideColour, float specularMultiplier,
                                                      u32 twoSidedMode, float wrapAroundFactor,
                                                      RenderingTexture* mask, const Vector& maskRotation,
                                                      const Vector& maskScale, u32 exclusionMask)
{
    RendererLightData& data = m_data;
    data.kind = kLightKindDirectionalAmbient;
    data.colour = colour;
    data.secondaryColour = secondaryColour;
    data.sideColour = sideColour;
    data.specularMultiplier = specularMultiplier;
    data.twoSidedMode = static_cast<u8>(twoSidedMode);
    data.wrapAroundFactor = wrapAroundFactor;
    data.maskTexture = mask;
    data.maskRotation = maskRotation;
    data.maskScale = Reciprocal(maskScale);
    data.exclusionMask = exclusionMask;
    data.UpdateFalloff();
    const bool wasInList = data.inAmbientList;
    data.JoinAmbientList();
    if (wasInList)
        ++GetAmbientLightList().changeCounter;
}

bool RendererFrameLights::AddLight(const RendererLightWrapper* light)
{
    if (light == nullptr || m_count >= kMaxFrameLights)
        return false;
    m_lights[m_count++] = light;
    return true;
}

RendererFrameLights& GetFrameLights()
{
    return s_frameLights;
}
