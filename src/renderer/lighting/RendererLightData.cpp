/*
 * Keeps a light's derived values in step with its inputs. Its setters store what they are given
 * and then rerun UpdateFalloff and UpdateMirrored, since those results depend on both the
 * transform and the kind, which arrive separately. Directional ambient lights are linked through
 * their own previous and next pointers into one list, whose counter also moves when a member's
 * transform is set.
 */
#include "renderer/lighting/RendererLightData.h"

#include "core/math/MathConstants.h"
#include "rendercore/RenderingTexture.h"
#include "renderer/VornexRenderer.h"

#include <algorithm>
#include <cmath>

namespace
{
// Keeps the inner radius inside the outer one.
constexpr float kInnerRadiusMargin = 0.01f;
constexpr float kHardestConeFactor = 0.999f;

RendererAmbientLightList s_ambientLights;

// Triple product of the first three rows; its sign flips with each mirrored axis, so scales (-1,
// 1, 1) give -1 but (-1, -1, 1) give 1.
float LightTransformDeterminant(const Matrix& m)
{
    return Vector::Dot3(m[0], Vector::Cross3(m[1], m[2]));
}
} // namespace

RendererAmbientLightList& GetAmbientLightList()
{
    return s_ambientLights;
}

RendererLightData::RendererLightData(u32 lightKind) : kind(lightKind) {}

RendererLightData::~RendererLightData()
{
    SetMaskTexture(nullptr);
    LeaveAmbientList();
    GetVornexRenderer().GetSceneLists().ForgetLight(this);
}

void RendererLightData::SetTransform(const Matrix& matrix)
{
    transform = matrix;
    UpdateFalloff();
    if (inAmbientList)
        ++s_ambientLights.changeCounter;
    UpdateMirrored();
}

void RendererLightData::UpdateMirrored()
{
    mirrored =
        (kind == kLightKindSpot || kind == kLightKindTube) && LightTransformDeterminant(transform) < 0.0f;
}

void RendererLightData::SetPointLight(const Vector& lightColour, float specular, float start, float end,
                                      RenderingTexture* mask, const Vector& rotation, const Vector& scale)
{
    kind = kLightKindPoint;
    colour = lightColour;
    specularMultiplier = specular;
    startFalloff = start;
    endFalloff = end;
    SetMaskTexture(mask);
    maskRotation = rotation;
    maskScale = scale;
    UpdateFalloff();
    UpdateMirrored();
    LeaveAmbientList();
}

void RendererLightData::SetSpotLight(const Vector& lightColour, float specular, float start, float end,
                                     float width, float softness, RenderingTexture* mask,
                                     const Vector& rotation, const Vector& scale)
{
    SetPointLight(lightColour, specular, start, end, mask, rotation, scale);
    // Set after SetPointLight, which makes the kind point; both updates run again because that
    // pass skipped the cone terms and cleared the mirrored flag.
    kind = kLightKindSpot;
    spotWidth = width;
    spotSoftness = softness;
    UpdateFalloff();
    UpdateMirrored();
}

void RendererLightData::UpdateFalloff()
{
    coneTerms[0] = 0.0f;
    coneTerms[1] = 0.0f;
    const Vector& axis = kind == kLightKindTube ? transform[0] : transform[2];
    const float scale = axis.Length3();
    const float outer = scale * endFalloff;
    const float inner = std::min(scale * startFalloff, outer - kInnerRadiusMargin);
    // Makes d * d * k - outer * outer * k equal 1 at the inner radius and 0 at the outer. Radii 2
    // and 4 at scale 1 give k = -1/12 and a second term of 4/3.
    const float k = 1.0f / (inner * inner - outer * outer);
    falloffTerms[0] = k;
    falloffTerms[1] = -outer * outer * k;
    if (kind != kLightKindSpot)
        return;
    const float g = std::cos(spotWidth * kDegToRad);
    const float h = std::max(std::min(1.0f - spotSoftness, kHardestConeFactor), 0.0f);
    // The same ramp over the cosine of the angle: width 60 and softness 0.5 give h = 0.5, c = 1 /
    // (0.866 - 0.5) = 2.73 and an offset of -1.37, so 1 at 30 degrees and 0 at 60.
    const float c = 1.0f / (std::cos(h * spotWidth * kDegToRad) - g);
    coneTerms[0] = c;
    coneTerms[1] = -g * c;
}

void RendererLightData::SetMaskTexture(RenderingTexture* mask)
{
    if (mask != nullptr)
        mask->AddRef();
    if (maskTexture != nullptr)
        maskTexture->Release();
    maskTexture = mask;
}

void RendererLightData::JoinAmbientList()
{
    if (inAmbientList)
        return;
    previous = s_ambientLights.tail;
    next = nullptr;
    if (s_ambientLights.tail != nullptr)
        s_ambientLights.tail->next = this;
    else
        s_ambientLights.head = this;
    s_ambientLights.tail = this;
    inAmbientList = true;
    ++s_ambientLights.changeCounter;
}

void RendererLightData::LeaveAmbientList()
{
    if (!inAmbientList)
        return;
    if (previous != nullptr)
        previous->next = next;
    else
        s_ambientLights.head = next;
    if (next != nullptr)
        next->previous = previous;
    else
        s_ambientLights.tail = previous;
    previous = nullptr;
    next = nullptr;
    inAmbientList = false;
    ++s_ambientLights.changeCounter;
}
