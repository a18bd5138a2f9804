#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "reflection/SimpleGUID.h"
#include "reflection/config/ConfigRecords.h"

class EngineConfig;
class ProjectConfig;
struct LanguageInfo;

// Told of every property change of the project configuration.
class ProjectConfigListener
{
public:
    virtual ~ProjectConfigListener() = default;
    virtual void OnProjectConfigChanged(ProjectConfig& config, const char* propertyName) = 0;
};

// The settings the developers fix for a whole project and ship with the data
// ("Project.ConfigBin" on mount "common"): version, first scene, offered
// languages, font replacements, start values of the user's language and
// subtitle settings, editor, shadow, outline and post-process values, default
// volumes, the virtual UI screen, small-device budgets and physics switches.
//
// Written on the main thread during engine start and close; read without
// locks afterwards (the values do not change after start-up).
class ProjectConfig : public RTTIReflected<ProjectConfig, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "ProjectConfig";
    static constexpr bool kRTTIInClassFactory = false;
    static void RegisterRTTI(RTTIClassBuilder<ProjectConfig>& builder);

    static constexpr u32 kMaskModeExclude = 0;
    static constexpr u32 kMaskModeRequire = 1;
    static constexpr const char* kDistributionServerStartingAddress = "192.168.0.100";

    // The process-wide platform class: 0 PC (always, in this program), 1
    // phone, 2 tablet. The accessors below answer fixed values on PC.
    static u32 GetPlatformClass();
    static void SetPlatformClass(u32 platformClass);

    ProjectConfig();
    ~ProjectConfig() override;
    ProjectConfig(const ProjectConfig&) = delete;
    ProjectConfig& operator=(const ProjectConfig&) = delete;

    // A null name or "Default language" lets the string manager choose its
    // default language again; then every listener hears of the change.
    void OnPropertyChanged(const char* propertyName) override;
    void AddListener(ProjectConfigListener* listener);
    void RemoveListener(ProjectConfigListener* listener);

    // The default post-process shader names (set just before the file is read).
    void SetDefaultShaders();
    // Withdraws the hidden language from "Language mask" when the mask would
    // offer it.
    void RemoveHiddenLanguage();
    // Copies the start values of the user's languages and subtitle mode.
    void ApplyEngineConfigCustomization(EngineConfig& config) const;
    // Releases the texts and lists (at engine close).
    void Clear();

    // Whether the mask offers the language; null and the default-language
    // record are always offered.
    bool IsLanguageAllowed(const LanguageInfo* language) const;
    // "Default language" when offered (English for "Default" or an unknown
    // name); else the first offered language in table order; else English.
    const LanguageInfo& ChooseDefaultLanguage() const;

    // The first "Font replacement" row for that language whose "Original"
    // equals `fontName` ignoring case. Not found: the font name itself,
    // scales 1, offsets 0, granularity 1, line spacing 1; answers false.
    bool FindFontReplacement(const LanguageInfo& language, const char* fontName, NameString& replacementName,
                             Vector2& scale, Vector2& offset, u32& granularity, float& lineSpacing) const;

    bool GetParticlePausing() const;
    u32 GetAnimationBufferKB() const;
    bool GetCollisionVertices() const;
    float GetParticleSpawnRateMultiplier() const;
    u32 GetMaxParticles() const;
    u32 GetParticlesPerSystem() const;
    u32 GetMaxRenderedParticles() const;
    u32 GetSoundDecoders() const;
    u32 GetSoundPoolMB() const;
    float GetWorldCell() const;
    float GetWorldRange() const;

    // The window's target aspect: width and height terms (16 and 9) and their ratio.
    float GetTargetAspectWidth() const { return m_targetAspectWidth; }
    float GetTargetAspectHeight() const { return m_targetAspectHeight; }
    float GetTargetAspectRatio() const { return m_targetAspectRatio; }

    Version m_version;
    char* m_defaultScene = nullptr;
    float m_defaultAssetImportScale = 1.0f;
    char* m_executableFileName = nullptr;
    DynarraySafe<NameString> m_languageMask;
    u32 m_languageMaskMode = kMaskModeExclude;
    NameString m_defaultLanguage;
    DynarraySafe<NameString> m_basicFonts;
    DynarraySafe<FontReplacement> m_fontReplacements;
    char* m_defaultDelegateTag = nullptr;
    char* m_storeDefinitionFile = nullptr;
    u32 m_visualizationMode = 0;
    char* m_distributionTag = nullptr;
    NameString m_distributionServerStartingAddress;
    NameString m_distributionServerSubnetMask;
    DynarraySafe<NameString> m_sceneVariations;

    NameString m_textLanguage;
    NameString m_voiceLanguage;
    u32 m_subtitleMode = 0;
    bool m_enableController = false;
    bool m_enableControllerVibrations = true;
    float m_xboxControllerDeadZone = 0.25f;
    float m_editorFOV = 60.0f;
    float m_editorNearPlane = 0.01f;
    float m_editorFarPlane = 1000.0f;
    float m_editorHelperScale = 1.0f;
    float m_editorZoomSpeedScale = 1.0f;
    float m_editorCameraSpeedScale = 1.0f;
    u32 m_firstProjectTemplateId = 0;
    u32 m_lastProjectTemplateId = 0;

    float m_filterKernelSize = 3.0f;
    float m_depthBias = 0.01f;
    float m_slopeDepthBias = 0.02f;
    OutlineParams m_outline;
    OutlineParams m_uiOutline;
    float m_effectSoftnessDistance = 2.5f;
    bool m_fakeShadows = false;
    bool m_outlines = false;
    bool m_postUpscaleDepthStencil = false;
    float m_lightmapTexelDensity = 1.0f;
    NameString m_postprocessShader;
    NameString m_glowSourceShader;
    NameString m_glowSourceShaderOptions;
    Vector m_postprocessParam1{0.0f, 0.0f, 0.0f, 0.0f};
    Vector m_postprocessParam2{0.0f, 0.0f, 0.0f, 0.0f};
    Vector m_postprocessParam3{0.0f, 0.0f, 0.0f, 0.0f};
    Vector m_postprocessParam4{0.0f, 0.0f, 0.0f, 0.0f};
    NameString m_mobileOutlineShader;
    float m_mobileOutlineMarginOffset = 0.0f;
    bool m_glowClamping = true;

    float m_defaultSoundVolume = 0.7f;
    float m_defaultMusicVolume = 0.7f;
    float m_defaultSpeechVolume = 0.7f;
    bool m_scaleSoundsPositionByAspect = false;
    bool m_oldUIBehaviour = false;
    float m_uiScreenWidth = 1280.0f;
    float m_uiScreenHeight = 720.0f;
    float m_uiScreenZNearMult = 1.0f;
    float m_uiScreenZFarMult = 3.0f;
    SimpleGUID m_uiSceneParamTemplate;
    char* m_uiPrefabPathPrefix = nullptr;
    DynarraySafe<NameString> m_uiPropertyNames;
    float m_uiGamepadDotMultPower = 2.0f;

    u32 m_mobileTextureDefaultScaleFactor = 0;
    u32 m_meshOptimizationVertexLimit = 200;
    u32 m_soundPoolMB = 7;
    u32 m_soundDecoders = 16;
    u32 m_animationBufferKB = 128;
    float m_worldRange = 2400.0f;
    float m_worldCell = 40.0f;
    u32 m_maxParticles = 8192;
    u32 m_maxRenderedParticles = 8192;
    u32 m_particlesPerSystem = 1024;
    float m_particleSpawnRateMultiplier = 1.0f;
    bool m_particlePausing = true;
    bool m_collisionVertices = true;
    bool m_pcUsesMobileSettings = false;
    DynarraySafe<MobileDeviceEntry> m_androidDeviceConfig;
    DynarraySafe<MobileTextureQualityEntry> m_mobileTextureConfig;
    bool m_physXEnabled = false;
    float m_physXSimulationSpeedMultiplier = 1.0f;
    float m_physXEarthquakeForce = 18000.0f;
    // ---- Web pages ----
    // The pages the game's front end opens in the system browser: the
    // charity's donation page and the store page of the maker's other
    // product. The game opens only https addresses; empty opens nothing.
    NameString m_donationPageAddress;
    NameString m_storePageAddress;
    // The workshop's legal agreement, which a publish may ask the player to
    // accept first (https only; empty opens nothing).
    NameString m_workshopAgreementPageAddress;
    // ---- End of web pages ----
    // ---- Translation service ----
    // The community translation service: its address ("https://host[:port]",
    // empty for none) and the PEM file, on the host, of the certificate
    // authorities trusted for it and its downloads (empty: the system's
    // store).
    NameString m_translationServiceAddress;
    NameString m_translationServiceAuthority;
    // ---- End of translation service ----

private:
    DynarraySafe<ProjectConfigListener*> m_listeners;
    float m_targetAspectWidth = 16.0f;
    float m_targetAspectHeight = 9.0f;
    float m_targetAspectRatio = 16.0f / 9.0f;
};

// The project's configuration: built before the program entry, read from
// "Project.ConfigBin" at engine start, cleared at engine close.
extern ProjectConfig g_projectConfig;
