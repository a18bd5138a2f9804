/*
 * Describes a set of scene rendering parameters as an editable template and turns it into data the
 * renderer can use. RegisterRTTI lists the properties, and the constructor supplies default
 * curves. After loading and after each property change, CreateRendererData fetches the named
 * textures and builds a new wrapper from the current values. ApplySceneParameters and
 * ApplyAsUISceneParameters hand that wrapper to the renderer's scene data, and do nothing while
 * there is none. The template holds the texture references and the wrapper, and gives both up in
 * its destructor.
 */
#include "scene/templates/SceneParametersTemplate.h"

#include "reflection/SerializationMode.h"
#include "reflection/TemplateTypeTable.h"
#include "reflection/config/ProjectConfig.h"
#include "reflection/records/EnvelopeRecords.h"
#include "renderer/SceneParameterValues.h"
#include "renderer/lighting/RendererSceneData.h"
#include "renderer/lighting/SceneParametersWrapper.h"
#include "resources/ResourceManager.h"
#include "resources/templates/UISceneParametersHook.h"
#include "scene/SceneParametersEntity.h"

#include <memory>
#include <new>

static const RTTIRegistration<SceneParametersTemplate> s_sceneParametersTemplateRegistration;
// Ties the entity type to this class by name. The constructor sets the same type id, so the two
// have to be changed together.
static const TemplateTypeRegistration s_sceneParametersTemplateType(ENTITY_SCENEPARAMBOX, ENTITY_NULL,
                                                                    "SceneParametersTemplate");

namespace
{
// The null entry ends the list, as no count is passed along with it when the property is added.
const char* const kTwoSidedModeNames[] = {"Single sided", "Double sided", "Gooch lighting", nullptr};
const char* const kVignetteNoiseModeNames[] = {"NONE", "PERLIN_NOISE", "INTERPOLATED_NOISE", "NOISE",
                                               nullptr};

// Editor hints: colours picked with their intensity, and texture names
// chosen from the files of the mount the extra data names.
constexpr u32 kPropertyIntensityColor = 0x8;
constexpr u32 kPropertyFileChooserHint = 0x800;
constexpr const char* kTextureChooserMount = "Textures";

// A separator row that carries a caption for the editor. Like every
// separator it has no value and is not serialised.
class CaptionSeparator final : public RTTIProperty
{
public:
    explicit CaptionSeparator(const char* caption) : RTTIProperty(caption, 0, nullptr, nullptr) {}
    u32 GetTypeCode() const override { return kTypeSeparator; }
    // An empty shape of size 0, so the caption takes no room in solid data.
    RTTISolidShape GetSolidShape() const override { return {RTTISolidShape::kNothing, 0}; }
};

// The project's UI set is applied at engine start through the template
// manager, which cannot name this kind.
void ApplyUISceneParameters(EntityTemplate& entityTemplate)
{
    // The caller hands over a plain EntityTemplate, so the kind is checked; a template of another
    // kind is ignored.
    if (SceneParametersTemplate* parameters = SceneParametersTemplate::Of(&entityTemplate))
        parameters->ApplyAsUISceneParameters();
}

struct UISceneParametersInstaller
{
    UISceneParametersInstaller() { SetUISceneParametersApplier(&ApplyUISceneParameters); }
};
// Constructing this object during static initialisation is what installs the function. Nothing
// else in the code here calls the installer.
const UISceneParametersInstaller s_uiSceneParametersInstaller;

// Key times of the default curves, in 1/1024 s of input.
constexpr u32 KeyAt(u32 input)
{
    return input * 1024u;
}
} // namespace

// Lists the properties in editor order. The number given to AddGroup is the count of rows that
// follow up to the next group, so adding or removing a row means changing that number as well.
// Captions count too: SUN has 15 properties and one caption, which makes 16.
void SceneParametersTemplate::RegisterRTTI(RTTIClassBuilder<SceneParametersTemplate>& builder)
{
    using T = SceneParametersTemplate;
    // Added before the first group, so it belongs to none. ApplySceneParameters uses this value
    // when the caller gives no valid blend time.
    builder.Add("Attack time", &T::m_attackTime);

    builder.AddGroup("SUN", 16);
    builder.Add("Affects sun", &T::m_affectsSun);
    builder.Add("Light yaw", &T::m_lightYaw);
    builder.Add("Light pitch", &T::m_lightPitch);
    builder.Add("Color", &T::m_color, kPropertyIntensityColor);
    builder.Add("Two sided mode", &T::m_twoSidedMode, kPropertyEnumerated, nullptr, kTwoSidedModeNames);
    builder.Add("Wrap around factor", &T::m_wrapAroundFactor);
    builder.Add("Secondary color", &T::m_secondaryColor, kPropertyIntensityColor);
    builder.Add("Side color", &T::m_sideColor);
    builder.Add("Shadow strength", &T::m_shadowStrength);
    builder.Add("Fake shadow strength", &T::m_fakeShadowStrength);
    // Passed without a member, since a caption has no value to point at.
    builder.AddCustom(new CaptionSeparator("Specular"));
    builder.Add("Separate specular params", &T::m_separateSpecularParams);
    builder.Add("Specular yaw", &T::m_specularYaw);
    builder.Add("Specular pitch", &T::m_specularPitch);
    builder.Add("Specular color", &T::m_specularColor, kPropertyIntensityColor);
    builder.Add("Specular multiplier", &T::m_specularMultiplier);

    builder.AddGroup("Cloud look", 3);
    builder.Add("Affects texture and color", &T::m_affectsTextureAndColor);
    // The chooser hint goes with the mount name in the extra data argument; the other two texture
    // names follow the same pattern.
    builder.Add("Cloud texture file name", &T::m_cloudTextureName, kPropertyFileChooserHint, nullptr,
                kTextureChooserMount);
    builder.Add("Cloud color", &T::m_cloudColor);

    builder.AddGroup("Cloud projection", 6);
    builder.Add("Affects projection", &T::m_affectsProjection);
    builder.Add("Cloud projection yaw", &T::m_cloudProjectionYaw);
    builder.Add("Cloud projection pitch", &T::m_cloudProjectionPitch);
    builder.Add("Cloud projection scale", &T::m_cloudProjectionScale);
    builder.Add("Cloud projection rotation", &T::m_cloudProjectionRotation);
    builder.Add("Cloud drift", &T::m_cloudDrift);

    builder.AddGroup("Layer clouds", 8);
    builder.Add("Affects layer texture", &T::m_affectsLayerTexture);
    builder.Add("Texture file name", &T::m_layerTextureName, kPropertyFileChooserHint, nullptr,
                kTextureChooserMount);
    builder.Add("Layer cloud color", &T::m_layerCloudColor);
    builder.Add("Affects layer projection", &T::m_affectsLayerProjection);
    // The name is the one saved data carries.
    builder.Add("Layer cloud heigh", &T::m_layerCloudHeight);
    builder.Add("Layer projection scale", &T::m_layerProjectionScale);
    builder.Add("Layer projection rotation", &T::m_layerProjectionRotation);
    builder.Add("Layer cloud drift", &T::m_layerCloudDrift);

    builder.AddGroup("Environment map", 2);
    builder.Add("Affects environment map", &T::m_affectsEnvironmentMap);
    builder.Add("Env map file name", &T::m_envMapName, kPropertyFileChooserHint, nullptr,
                kTextureChooserMount);

    builder.AddGroup("Fog", 3);
    builder.Add("Fog color", &T::m_fogColor);
    builder.Add("Fog start", &T::m_fogStart);
    builder.Add("Fog end", &T::m_fogEnd);

    builder.AddGroup("Glow", 4);
    builder.Add("Glow threshold", &T::m_glowThreshold);
    builder.Add("Glow softness", &T::m_glowSoftness);
    builder.Add("Glow color", &T::m_glowColor);
    builder.Add("Non glow color", &T::m_nonGlowColor);

    builder.AddGroup("Tone mapping", 4);
    // Curves need a property object built for the type of their keys: Vector here and for the RGB
    // shift, HDRColor for the colour lookup. The member is given to AddCustom separately.
    builder.AddCustom(new RTTIEnvelopeProperty<Vector>("Tone mapping curve", 0, nullptr),
                      &T::m_toneMappingCurve);
    builder.Add("Exposition", &T::m_exposition);
    builder.Add("SRGB", &T::m_srgb);
    builder.Add("Low spec mode color correction", &T::m_lowSpecColorCorrection);

    builder.AddGroup("Color lookup", 7);
    // Unlike the two Vector curves, this one also passes extra data that marks its keys as
    // colours.
    builder.AddCustom(
        new RTTIEnvelopeProperty<HDRColor>("Color lookup curve", 0, nullptr, kEnvelopeColourKeysExtraData),
        &T::m_colorLookupCurve);
    builder.Add("Exclude color 0", &T::m_excludeColor0);
    builder.Add("Exclude color 1", &T::m_excludeColor1);
    builder.Add("Exclude color 0 falloff start", &T::m_excludeColor0FalloffStart);
    builder.Add("Exclude color 0 falloff end", &T::m_excludeColor0FalloffEnd);
    builder.Add("Exclude color 1 falloff start", &T::m_excludeColor1FalloffStart);
    builder.Add("Exclude color 1 falloff end", &T::m_excludeColor1FalloffEnd);

    builder.AddGroup("Screen color", 2);
    builder.Add("Top color", &T::m_topColor);
    builder.Add("Bottom color", &T::m_bottomColor);

    builder.AddGroup("Vignette", 6);
    builder.Add("Vignette start", &T::m_vignetteStart);
    builder.Add("Vignette end", &T::m_vignetteEnd);
    builder.Add("Vignette aspect", &T::m_vignetteAspect);
    // The names come from the null-ended list above, so the noise mode is shown as text.
    builder.Add("Vignette noise mode", &T::m_vignetteNoiseMode, kPropertyEnumerated, nullptr,
                kVignetteNoiseModeNames);
    builder.Add("Vignette noise frequency", &T::m_vignetteNoiseFrequency);
    builder.Add("Vignette noise range", &T::m_vignetteNoiseRange);

    builder.AddGroup("Contrast and saturation", 6);
    builder.Add("Image local contrast", &T::m_imageLocalContrast);
    builder.Add("Image local contrast variation", &T::m_imageLocalContrastVariation);
    builder.Add("Image contrast", &T::m_imageContrast);
    builder.Add("Image saturation", &T::m_imageSaturation);
    builder.Add("Low spec contrast multiplier", &T::m_lowSpecContrastMultiplier);
    builder.Add("Low spec saturation multiplier", &T::m_lowSpecSaturationMultiplier);

    builder.AddGroup("Zoom blur", 6);
    builder.Add("Zoom blur strength", &T::m_zoomBlurStrength);
    builder.Add("Zoom blur source ratio", &T::m_zoomBlurSourceRatio);
    builder.Add("Zoom blur blurred ratio", &T::m_zoomBlurBlurredRatio);
    builder.Add("Mac zoom blur source ratio multiplier", &T::m_macZoomBlurSourceRatioMultiplier);
    builder.Add("Mac zoom blur blurred ratio multiplier", &T::m_macZoomBlurBlurredRatioMultiplier);
    builder.Add("No blur color correction", &T::m_noBlurColorCorrection);

    builder.AddGroup("Sharpen", 1);
    builder.Add("Sharpen strength", &T::m_sharpenStrength);

    builder.AddGroup("Screen curve effect", 3);
    builder.Add("Screen curve amplitude", &T::m_screenCurveAmplitude);
    builder.Add("Screen curve curvature", &T::m_screenCurveCurvature);
    builder.Add("Screen curve coverage", &T::m_screenCurveCoverage);

    builder.AddGroup("RGB shift", 2);
    builder.AddCustom(new RTTIEnvelopeProperty<Vector>("RGB shift scale curve", 0, nullptr),
                      &T::m_rgbShiftScaleCurve);
    builder.Add("RGB shift scale curve length (max=5)", &T::m_rgbShiftScaleCurveLength);

    // The misspelt names are the ones saved data carries.
    builder.AddGroup("FXAA", 7);
    builder.Add("FXAA enabled", &T::m_fxaaEnabled);
    builder.Add("Subpix aliasing (0.5 - sharper, 1.0 - softer)", &T::m_fxaaSubpixAliasing);
    builder.Add("Edge treshold", &T::m_fxaaEdgeThreshold);
    builder.Add("Edge treshold min", &T::m_fxaaEdgeThresholdMin);
    builder.Add("Console subpix aliasing (0.33 - sharper, 0.5 - default)", &T::m_consoleFxaaSubpixAliasing);
    builder.Add("Console edge treshold", &T::m_consoleFxaaEdgeThreshold);
    builder.Add("Console edge treshold min", &T::m_consoleFxaaEdgeThresholdMin);

    builder.AddGroup("SSAO", 5);
    builder.Add("SSAO intensity", &T::m_ssaoIntensity);
    builder.Add("SSAO radius", &T::m_ssaoRadius);
    builder.Add("SSAO use normal maps", &T::m_ssaoUseNormalMaps);
    builder.Add("SSAO decrease with lighting", &T::m_ssaoDecreaseWithLighting);
    builder.Add("SSAO color", &T::m_ssaoColor, kPropertyIntensityColor);

    builder.AddGroup("Shader effect", 3);
    builder.Add("Battle mode desaturation", &T::m_battleModeDesaturation);
    builder.Add("Diffuse color multiplier", &T::m_diffuseColorMultiplier);
    builder.Add("SFX color multiplier", &T::m_sfxColorMultiplier);

    builder.AddGroup("iOS specific", 3);
    builder.Add("iPad2 square contrast factor", &T::m_iPad2SquareContrastFactor);
    builder.Add("iPad2 brightness", &T::m_iPad2Brightness);
    builder.Add("Fake diffuse normal scale", &T::m_fakeDiffuseNormalScale);

    builder.AddGroup("Lightmaps", 1);
    // The spelling is part of the name the property is registered under, so correcting it would
    // register a different name.
    builder.Add("Light proble multiplier", &T::m_lightProbeMultiplier);

    builder.AddGroup("Custom params", 4);
    builder.Add("Param 1", &T::m_param1);
    builder.Add("Param 2", &T::m_param2);
    builder.Add("Param 3", &T::m_param3);
    builder.Add("Param 4", &T::m_param4);
}

// Sets the type id, an orange wireframe colour and default keys for the three curves, so a
// template is usable before any data is read into it.
SceneParametersTemplate::SceneParametersTemplate()
{
    SetTypeId(ENTITY_SCENEPARAMBOX);
    HDRColor wireframe;
    wireframe.FromVector(Vector(1.0f, 0.5f, 0.0f, 1.0f));
    SetWireframeColor(wireframe);

    // The keys alone give the curves' values (constant mode 0).
    const Vector zero(0.0f, 0.0f, 0.0f, 0.0f);
    const Vector one(1.0f, 1.0f, 1.0f, 1.0f);
    m_toneMappingCurve.SetConstantMode(kEnvelopeConstantNone);
    m_toneMappingCurve.SetConstantValue(zero);
    // Keys lie at 0, 1024 and 4096. The curve is zero at input 0 and one at input 1, and the last
    // key repeats one at input 4, so the values at both of these inputs are the same.
    m_toneMappingCurve.AddKey(KeyAt(0), zero);
    m_toneMappingCurve.AddKey(KeyAt(1), one);
    m_toneMappingCurve.AddKey(KeyAt(4), one);

    m_colorLookupCurve.SetConstantMode(kEnvelopeConstantNone);
    m_colorLookupCurve.SetConstantValue(HDRColor(255, 255, 255, 255, 1.0f));
    // Runs from black at input 0 to white at input 1, with alpha 0 at both keys.
    m_colorLookupCurve.AddKey(KeyAt(0), HDRColor(0, 0, 0, 0, 1.0f));
    m_colorLookupCurve.AddKey(KeyAt(1), HDRColor(255, 255, 255, 0, 1.0f));

    m_rgbShiftScaleCurve.SetConstantMode(kEnvelopeConstantNone);
    m_rgbShiftScaleCurve.SetConstantValue(zero);
    // Both keys, at 0 and 10240, are zero, so the default curve has no shift at either end.
    m_rgbShiftScaleCurve.AddKey(KeyAt(0), zero);
    m_rgbShiftScaleCurve.AddKey(KeyAt(10), zero);
}

SceneParametersTemplate::~SceneParametersTemplate()
{
    // The wrapper is given up before the textures are released, and it is ended through Destroy
    // rather than delete.
    if (m_rendererData != nullptr)
        m_rendererData->Destroy(false, false);
    m_rendererData = nullptr;
    ReleaseTextures();
}

// A checked cast: null input or a template of another class gives null, and classes derived from
// this one are accepted.
SceneParametersTemplate* SceneParametersTemplate::Of(EntityTemplate* entityTemplate)
{
    if (entityTemplate == nullptr || !entityTemplate->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<SceneParametersTemplate*>(entityTemplate);
}

const SceneParametersTemplate* SceneParametersTemplate::Of(const EntityTemplate* entityTemplate)
{
    // The constness is cast away only to share the check above; the caller gets a const pointer
    // back.
    return Of(const_cast<EntityTemplate*>(entityTemplate));
}

Entity* SceneParametersTemplate::CreateEntity()
{
    // Gives null when memory runs out, so the caller has to check the result.
    return new (std::nothrow) SceneParametersEntity();
}

void SceneParametersTemplate::OnPostDeserialize(u32 mode)
{
    // The base class finishes first, then the renderer data is built from the values just read.
    // The load flag is true unless the mode carries kModeNoReferenceBatch.
    EntityTemplate::OnPostDeserialize(mode);
    CreateRendererData((mode & kModeNoReferenceBatch) == 0);
}

void SceneParametersTemplate::OnPropertyChanged(const char* propertyName)
{
    // The renderer works from a built copy of the values, so any change to a property needs a
    // complete rebuild to become visible.
    CreateRendererData(true);
    EntityTemplate::OnPropertyChanged(propertyName);
    // If this template is the project's UI set, the rebuild has just replaced the wrapper that was
    // handed over before. The new one is applied first, and then the project configuration is told
    // of the change.
    if (GetGUID() == g_projectConfig.m_uiSceneParamTemplate)
    {
        ApplyAsUISceneParameters();
        g_projectConfig.OnPropertyChanged(kUISceneParamTemplateProperty);
    }
}

void SceneParametersTemplate::ReleaseTextures()
{
    // The array may contain nulls, since a texture without a name is never fetched.
    Resource* const textures[] = {m_cloudTexture, m_layerTexture, m_envMapTexture};
    Resource::ReleaseMany(textures, 3);
    // Cleared so that a second call, such as the one in the destructor, does not release the same
    // references again.
    m_cloudTexture = nullptr;
    m_layerTexture = nullptr;
    m_envMapTexture = nullptr;
}

// Rebuilds everything derived from the properties: first the textures, then the wrapper. It can be
// called repeatedly, because it drops what the previous call made. If an allocation fails,
// m_rendererData stays null and the apply methods do nothing.
void SceneParametersTemplate::CreateRendererData(bool loadFlag)
{
    ReleaseTextures();
    const struct
    {
        const NameString& Name;
        // A reference to the member pointer, so the loop below stores each texture directly in the
        // template.
        Resource*& Held;
    } textures[] = {{m_cloudTextureName, m_cloudTexture},
                    {m_layerTextureName, m_layerTexture},
                    {m_envMapName, m_envMapTexture}};
    for (const auto& texture : textures)
    {
        // An empty name means no texture; the member stays null from the release above.
        if (texture.Name.IsEmpty())
            continue;
        texture.Held =
            ResourceManager::Get().GetResource(kResourceTexture, texture.Name.GetText(), 0, true, 0);
        // A texture that could not be obtained is passed over, and the rest of the set is still
        // built.
        if (texture.Held != nullptr)
            texture.Held->Load(loadFlag);
    }

    if (m_rendererData != nullptr)
        m_rendererData->Destroy(loadFlag, false);
    // Cleared at once because both allocations below can fail and return early; the old pointer
    // must not remain after Destroy.
    m_rendererData = nullptr;

    // The set is large; it is built on the heap, then copied by the wrapper.
    std::unique_ptr<SceneParameterValues> values(new (std::nothrow) SceneParameterValues());
    if (values == nullptr)
        return;
    FillParameterValues(*values);
    m_rendererData = new (std::nothrow) SceneParametersWrapper();
    if (m_rendererData == nullptr)
        return;
    m_rendererData->InitFromTemplate(*values, loadFlag);
    // Marked ready only after the values are in place.
    m_rendererData->MarkReady();
}

// Blends to this set over the given time. A negative time selects the template's own attack time:
// -1 becomes m_attackTime, while 0 is kept as 0.
void SceneParametersTemplate::ApplySceneParameters(i32 flags, float blendTime)
{
    if (m_rendererData == nullptr)
        return;
    // "not below zero" is false for NaN as well.
    if (!(blendTime >= 0.0f))
        blendTime = m_attackTime;
    GetRendererSceneData().ApplySceneParameters(m_rendererData, static_cast<u32>(flags), blendTime);
}

void SceneParametersTemplate::ApplyAsUISceneParameters()
{
    // Without a wrapper the renderer keeps the UI set it already has.
    if (m_rendererData != nullptr)
        GetRendererSceneData().SetUISceneParameters(m_rendererData);
}
