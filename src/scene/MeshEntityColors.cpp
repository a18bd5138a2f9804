/*
 * Works out an entity's material colours and colour multiplier and posts them to its rendering
 * context. RefreshMaterialColors walks the materials of the current shader preset and lets
 * VaryMaterialColor shift the flagged ones by the entity's random id. It must run again whenever
 * the preset or mesh data changes, because the posted list is indexed by material.
 */
#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "scene/MeshEntity.h"
#include "scene/rendering/MeshEntityRenderingContext.h"
#include "scene/templates/MeshTemplate.h"

#include <cmath>

// The local colour and the per-entity variation of flagged materials. The
// variation works in gamma space: the renderer takes the posted colours as
// it takes the materials' own.

namespace
{
constexpr float kGammaExponent = 0.45454544f; // 1 / 2.2

float Towards(float start, float target, float factor)
{
    return start + factor * (target - start);
}
} // namespace

// The base colour is converted to HSL here, but second is used as it comes, so its x, y and z must
// already be hue, saturation and lightness.
Vector MeshEntity::VaryMaterialColor(const Vector& base, const Vector& second, u32 randomId)
{
    Vector hsl(std::pow(base.x, kGammaExponent), std::pow(base.y, kGammaExponent),
               std::pow(base.z, kGammaExponent), std::pow(base.w, kGammaExponent));
    hsl.RGBToHSL();
    // Three overlapping bit fields of the random id, so that hue, saturation
    // and lightness vary together but not in lockstep.
    const float hueFactor = static_cast<float>(randomId & 0xFF0u) / 4080.0f;
    // For an id of 0x123 the masks leave 0x120, 0x103 and 0x23, giving factors of about 0.07 for
    // hue, 0.07 for saturation and 0.14 for lightness. Each divisor equals its mask, so the
    // factors stay within 0 to 1.
    const float saturationFactor = static_cast<float>(randomId & 0xF0Fu) / 3855.0f;
    const float lightnessFactor = static_cast<float>(randomId & 0xFFu) / 255.0f;
    hsl.x = Towards(hsl.x, second.x, hueFactor);
    hsl.y = Towards(hsl.y, second.y, saturationFactor);
    hsl.z = Towards(hsl.z, second.z, lightnessFactor);
    hsl.HSLToRGB();
    return hsl;
}

void MeshEntity::RefreshMaterialColors()
{
    MeshEntityRenderingContext* context = GetMeshRenderingContext();
    if (context == nullptr)
        return;
    const MeshTemplateRenderingData* meshData = GetCurrentMeshData();
    if (meshData == nullptr || m_shaderPresetIndex >= meshData->m_shaderPresets.Size())
    {
        // Posting null with a count of zero replaces any list posted earlier for another preset.
        context->PostMaterialColors(nullptr, 0);
        return;
    }
    const MeshShaderPreset& preset = meshData->m_shaderPresets[m_shaderPresetIndex];
    Dynarray<Vector> colours;
    colours.SetSize(preset.m_materials.Size());
    bool anyVaried = false;
    for (i32 i = 0; i < preset.m_materials.Size(); ++i)
    {
        const MeshMaterial& material = preset.m_materials[i];
        if ((material.m_flags & kMeshMaterialColorVariation) == 0)
        {
            // Plain materials fill their slot too, since one varied material causes the whole list
            // to be posted.
            colours[i] = material.GetDiffuseColor();
            continue;
        }
        colours[i] = VaryMaterialColor(material.GetDiffuseColor(), material.m_randomColor, GetRandomId());
        anyVaried = true;
    }
    if (anyVaried)
        context->PostMaterialColors(colours.begin(), static_cast<u32>(colours.Size()));
    else
        context->PostMaterialColors(nullptr, 0);
}

void MeshEntity::SetLocalColor(const Vector& colour)
{
    m_localColor.FromVector(colour);
    if (MeshEntityRenderingContext* context = GetMeshRenderingContext())
        context->PostSetColorMultiplier(colour);
}

void MeshEntity::SetLocalColorProperty(const HDRColor& colour)
{
    // An unchanged colour posts nothing. SetLocalColor has no such check, and it posts its vector
    // as given, while this one converts to linear first.
    if (colour == m_localColor)
        return;
    m_localColor = colour;
    if (MeshEntityRenderingContext* context = GetMeshRenderingContext())
    {
        Vector linear;
        colour.ToLinearVector(linear);
        context->PostSetColorMultiplier(linear);
    }
}
