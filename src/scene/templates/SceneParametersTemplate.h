#pragma once
#include "core/math/EnvelopeTyped.h"
#include "core/math/HDRColor.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "resources/templates/EntityTemplate.h"

class SceneParametersWrapper;
struct SceneParameterValues;

// Flags of a scene-parameter activation, as scripts name them. Bits 0xC pick
// the clock of the blend (any value other than 4 and 8 is the game clock).
enum ActivateSceneParamSetFlags : i32
{
    ACTIVATESCENEPARAMSETFLAG_BYGAMETIME = 0,
    ACTIVATESCENEPARAMSETFLAG_OVERRIDEMODE = 1,
    ACTIVATESCENEPARAMSETFLAG_KILLOVERRIDEMODEIFANY = 2,
    ACTIVATESCENEPARAMSETFLAG_BYGAMEPLAYTIME = 4,
    ACTIVATESCENEPARAMSETFLAG_BYSYSTEMTIME = 8,
    ACTIVATESCENEPARAMSETFLAG_RESET = 64,
};

// The template of scene-parameter boxes (kind ENTITY_SCENEPARAMBOX): one
// complete look of a scene (sun, clouds, environment map, fog and the
// post-processing chain). Its three curves are functions of an input, not of
// time: the tone mapping curve over 0 to 4, the colour lookup curve over 0 to
// 1 and the RGB shift curve over an input that wraps at its length.
//
// From its values it keeps a render-side copy (SceneParametersWrapper) with
// the curves sampled into tables, rebuilt after loading and after every
// edit, and it holds the textures it names. Activating it hands that copy to
// the renderer, which blends the scene towards it.
//
// Main thread, except the post-load hook, which runs where the template loads.
class SceneParametersTemplate : public RTTIReflected<SceneParametersTemplate, EntityTemplate>
{
public:
    static constexpr const char* kRTTIClassName = "SceneParametersTemplate";
    static void RegisterRTTI(RTTIClassBuilder<SceneParametersTemplate>& builder);

    // The project configuration property naming the UI's parameter set.
    static constexpr const char* kUISceneParamTemplateProperty = "UI scene param template";

    SceneParametersTemplate();
    // Retires the render-side copy and releases the textures.
    ~SceneParametersTemplate() override;
    SceneParametersTemplate(const SceneParametersTemplate&) = delete;
    SceneParametersTemplate& operator=(const SceneParametersTemplate&) = delete;

    // The scene-parameters template behind `entityTemplate`; null when it is
    // none.
    static SceneParametersTemplate* Of(EntityTemplate* entityTemplate);
    static const SceneParametersTemplate* Of(const EntityTemplate* entityTemplate);

    const char* GetTemplateClassName() const override { return "SceneParametersTemplate"; }
    // A new SceneParametersEntity.
    Entity* CreateEntity() override;
    const char* GetEntityClassName() const override { return "SceneParametersEntity"; }

    // Rebuilds the render-side copy: textures loaded on the calling thread
    // when the mode has kModeNoReferenceBatch (0x4, as templates load), else
    // on the resource worker.
    void OnPostDeserialize(u32 mode) override;
    // Rebuilds the render-side copy (textures on the resource worker), lets
    // the live boxes hear of it, and when this is the project's UI set hands
    // the new copy to the UI and tells the project configuration's listeners.
    void OnPropertyChanged(const char* propertyName) override;

    // Takes the textures again for the current names and replaces the
    // render-side copy. `loadFlag`: textures load on the resource worker
    // (waited for) when true, on the calling thread when false.
    void CreateRendererData(bool loadFlag);
    // Asks the renderer to blend to this set with `flags` over `blendTime`
    // seconds; a negative or NaN time means "Attack time". Nothing before
    // the render-side copy exists.
    void ApplySceneParameters(i32 flags, float blendTime);
    // Makes the render-side copy the UI's parameter set, when it exists.
    void ApplyAsUISceneParameters();

    // The values the render-side copy is built from, curves sampled.
    void FillParameterValues(SceneParameterValues& values) const;

    const SceneParametersWrapper* GetRendererData() const { return m_rendererData; }
    Resource* GetCloudTexture() const { return m_cloudTexture; }
    Resource* GetLayerTexture() const { return m_layerTexture; }
    Resource* GetEnvMapTexture() const { return m_envMapTexture; }
    float GetAttackTime() const { return m_attackTime; }
    TEnvelope<Vector>& GetToneMappingCurve() { return m_toneMappingCurve; }
    TEnvelope<HDRColor>& GetColorLookupCurve() { return m_colorLookupCurve; }
    TEnvelope<Vector>& GetRGBShiftScaleCurve() { return m_rgbShiftScaleCurve; }

private:
    void ReleaseTextures();
    void FillSunParameters(SceneParameterValues& values) const;
    void FillPostParameters(SceneParameterValues& values) const;
    void FillCurveTables(SceneParameterValues& values) const;
    void FillClouds(SceneParameterValues& values) const;

    float m_attackTime = 1.0f;

    bool m_affectsSun = false;
    float m_lightYaw = 0.0f;
    float m_lightPitch = 45.0f;
    HDRColor m_color{255, 255, 255, 255, 1.0f};
    u32 m_twoSidedMode = 0;
    float m_wrapAroundFactor = 0.0f;
    HDRColor m_secondaryColor{63, 63, 63, 0, 1.0f};
    HDRColor m_sideColor{0, 0, 0, 0, 1.0f};
    float m_shadowStrength = 0.5f;
    float m_fakeShadowStrength = 0.8f;
    bool m_separateSpecularParams = false;
    float m_specularYaw = 0.0f;
    float m_specularPitch = 45.0f;
    HDRColor m_specularColor{255, 255, 255, 255, 1.0f};
    float m_specularMultiplier = 1.0f;

    bool m_affectsTextureAndColor = false;
    NameString m_cloudTextureName;
    HDRColor m_cloudColor{255, 255, 255, 255, 1.0f};

    bool m_affectsProjection = false;
    float m_cloudProjectionYaw = 0.0f;
    float m_cloudProjectionPitch = 60.0f;
    float m_cloudProjectionScale = 10.0f;
    float m_cloudProjectionRotation = 0.0f;
    Vector m_cloudDrift{0.0f, 0.0f, 0.0f, 0.0f};

    bool m_affectsLayerTexture = false;
    NameString m_layerTextureName;
    HDRColor m_layerCloudColor{255, 255, 255, 255, 1.0f};
    bool m_affectsLayerProjection = false;
    float m_layerCloudHeight = 50.0f;
    float m_layerProjectionScale = 10.0f;
    float m_layerProjectionRotation = 0.0f;
    Vector m_layerCloudDrift{0.0f, 0.0f, 0.0f, 0.0f};

    bool m_affectsEnvironmentMap = false;
    NameString m_envMapName;

    HDRColor m_fogColor{255, 255, 255, 255, 1.0f};
    float m_fogStart = 700.0f;
    float m_fogEnd = 1500.0f;

    float m_glowThreshold = 0.8f;
    float m_glowSoftness = 2.0f;
    HDRColor m_glowColor{255, 255, 255, 255, 1.0f};
    HDRColor m_nonGlowColor{255, 255, 255, 255, 1.0f};

    TEnvelope<Vector> m_toneMappingCurve;
    float m_exposition = 1.0f;
    bool m_srgb = true;
    HDRColor m_lowSpecColorCorrection{255, 255, 255, 255, 1.0f};

    TEnvelope<HDRColor> m_colorLookupCurve;
    HDRColor m_excludeColor0{0, 0, 0, 0, 1.0f};
    HDRColor m_excludeColor1{0, 0, 0, 0, 1.0f};
    float m_excludeColor0FalloffStart = 0.0f;
    float m_excludeColor0FalloffEnd = 0.0f;
    float m_excludeColor1FalloffStart = 0.0f;
    float m_excludeColor1FalloffEnd = 0.0f;

    HDRColor m_topColor{0, 0, 0, 0, 1.0f};
    HDRColor m_bottomColor{0, 0, 0, 0, 1.0f};

    float m_vignetteStart = 0.0f;
    float m_vignetteEnd = 0.1f;
    float m_vignetteAspect = 0.8f;
    u32 m_vignetteNoiseMode = 0;
    float m_vignetteNoiseFrequency = 1.0f;
    float m_vignetteNoiseRange = 0.3f;

    float m_imageLocalContrast = 1.0f;
    float m_imageLocalContrastVariation = 0.9f;
    float m_imageContrast = 1.0f;
    float m_imageSaturation = 1.0f;
    float m_lowSpecContrastMultiplier = 1.0f;
    float m_lowSpecSaturationMultiplier = 1.0f;

    float m_zoomBlurStrength = 0.0f;
    float m_zoomBlurSourceRatio = 0.0f;
    float m_zoomBlurBlurredRatio = 1.0f;
    float m_macZoomBlurSourceRatioMultiplier = 1.5f;
    float m_macZoomBlurBlurredRatioMultiplier = 0.8f;
    HDRColor m_noBlurColorCorrection{255, 255, 255, 255, 1.0f};

    float m_sharpenStrength = 0.0f;

    float m_screenCurveAmplitude = 1.0f;
    float m_screenCurveCurvature = 1.0f;
    float m_screenCurveCoverage = 0.0f;

    TEnvelope<Vector> m_rgbShiftScaleCurve;
    float m_rgbShiftScaleCurveLength = 1.0f;

    bool m_fxaaEnabled = false;
    float m_fxaaSubpixAliasing = 0.75f;
    float m_fxaaEdgeThreshold = 0.125f;
    float m_fxaaEdgeThresholdMin = 0.0625f;
    float m_consoleFxaaSubpixAliasing = 0.5f;
    float m_consoleFxaaEdgeThreshold = 0.125f;
    float m_consoleFxaaEdgeThresholdMin = 0.05f;

    float m_ssaoIntensity = 0.0f;
    float m_ssaoRadius = 15.0f;
    bool m_ssaoUseNormalMaps = true;
    float m_ssaoDecreaseWithLighting = 0.0f;
    HDRColor m_ssaoColor{0, 0, 0, 255, 1.0f};

    float m_battleModeDesaturation = 0.0f;
    HDRColor m_diffuseColorMultiplier{255, 255, 255, 255, 1.0f};
    HDRColor m_sfxColorMultiplier{255, 255, 255, 255, 1.0f};

    float m_iPad2SquareContrastFactor = 0.0f;
    float m_iPad2Brightness = 1.0f;
    float m_fakeDiffuseNormalScale = 0.5f;

    HDRColor m_lightProbeMultiplier{255, 255, 255, 255, 1.0f};

    Vector m_param1{0.0f, 0.0f, 0.0f, 0.0f};
    Vector m_param2{0.0f, 0.0f, 0.0f, 0.0f};
    Vector m_param3{0.0f, 0.0f, 0.0f, 0.0f};
    Vector m_param4{0.0f, 0.0f, 0.0f, 0.0f};

    Resource* m_cloudTexture = nullptr;
    Resource* m_layerTexture = nullptr;
    Resource* m_envMapTexture = nullptr;
    SceneParametersWrapper* m_rendererData = nullptr;
};
