/*
 * Builds, exposes and tears down the project-wide settings object, and answers the questions whose
 * result depends on more than one field. The constructor fills in start values, the table in
 * RegisterRTTI makes the fields reachable by property name, and Clear gives the owned texts back,
 * whether called directly or by the destructor. Language choice runs from the mask through
 * IsLanguageAllowed into ChooseDefaultLanguage and RemoveHiddenLanguage. The budget getters share
 * one process-wide platform class and read it afresh on each call, so it has to be set before they
 * are asked.
 */
#include "reflection/config/ProjectConfig.h"

#include "core/memory/Memory.h"
#include "reflection/NameCompare.h"
#include "reflection/config/EngineConfig.h"
#include "text/LanguageService.h"
#include "text/LanguageTable.h"

#include <cstring>

// Objects of one source file are constructed in the order of their definitions, so this has to
// stay ahead of g_projectConfig for the class to be registered before its instance is built.
static const RTTIRegistration<ProjectConfig> s_projectConfigRegistration;

ProjectConfig g_projectConfig;

namespace
{
// In these tables the position of a name is the property's number, so "Require" at position 1 has
// to agree with kMaskModeRequire. Inserting a name in the middle would change the meaning of
// numbers already stored. The closing null marks the end, since no count is passed along.
const char* const kMaskModeNames[] = {"Exclude", "Require", nullptr};
const char* const kVisualizationModeNames[] = {"PC", "iPhone", "iPad2", nullptr};
const char* const kSubtitleModeNames[] = {"Default", "On", "Off", nullptr};
// Position n stands for 1:2^n; a value of 3, for example, selects "1:8".
const char* const kTextureScaleNames[] = {"1:1", "1:2", "1:4", "1:8", "1:16", nullptr};
constexpr const char* kHiddenLanguageName = "Ancient";
constexpr u32 kFlagOutline = 0x400000;
constexpr u32 kFlagTemplateReference = 0x1000;

// The constant initial value means this already reads 0 while other globals are still being
// constructed. There is no locking, so set it before other threads use the getters.
u32 g_platformClass = 0;

// Any value other than 1 and 2 counts as not small: an unexpected 3 gets the same fixed figures as
// 0.
bool IsSmallDevice()
{
    return g_platformClass == 1 || g_platformClass == 2;
}

// The caller owns the result and gives it back through ReleaseText. Null and empty text both come
// back as null, as does a failed allocation, so a null result does not tell these cases apart.
char* CopyText(const char* text)
{
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    if (length == 0)
    {
        return nullptr;
    }
    // One byte more than strlen counts, for the terminator: "Default" has 7 characters and takes 8
    // bytes. The memcpy below copies that terminator along with the text.
    auto* copy = static_cast<char*>(MemAlloc(length + 1));
    if (copy != nullptr)
    {
        std::memcpy(copy, text, length + 1);
    }
    return copy;
}

// Takes the pointer by reference so that the member itself becomes null. Clear can run at engine
// close and again from the destructor, and without the reset the second run would free the same
// block twice.
void ReleaseText(char*& text)
{
    MemFree(text);
    text = nullptr;
}
} // namespace

u32 ProjectConfig::GetPlatformClass()
{
    return g_platformClass;
}

void ProjectConfig::SetPlatformClass(u32 platformClass)
{
    g_platformClass = platformClass;
}

ProjectConfig::ProjectConfig()
{
    // Has to be a heap copy, not the literal itself, because Clear hands this pointer to MemFree.
    m_executableFileName = CopyText("Default");
    NameString hidden;
    hidden.Set(kHiddenLanguageName);
    // The mask mode starts as Exclude, so listing the name here withholds that language until the
    // settings say otherwise.
    m_languageMask.Add(hidden);
    m_defaultLanguage.Set("Default");
    m_distributionServerStartingAddress.Set(kDistributionServerStartingAddress);
    m_distributionServerSubnetMask.Set("255.255.255.0");
    m_textLanguage.Set("Default");
    m_voiceLanguage.Set("English");
    SetDefaultShaders();
}

ProjectConfig::~ProjectConfig()
{
    Clear();
}

void ProjectConfig::OnPropertyChanged(const char* propertyName)
{
    // The service may not exist yet or any more; the listeners are still told in that case.
    LanguageService* languages = GetLanguageService();
    if ((propertyName == nullptr || std::strcmp(propertyName, "Default language") == 0) &&
        languages != nullptr)
    {
        // Runs before the listeners are called, so a listener that asks for the default language
        // gets the newly chosen one.
        languages->UpdateDefaultLanguage();
    }
    // Size and data pointer are read anew on each pass, so a listener that registers another one
    // during its callback leaves no stale pointer behind if the array has to grow.
    for (i32 i = 0; i < m_listeners.CurrentSize; ++i)
    {
        if (ProjectConfigListener* listener = m_listeners.Data[i])
        {
            listener->OnProjectConfigChanged(*this, propertyName);
        }
    }
}

// Null and already registered pointers are ignored, so one listener hears of a change once however
// often it was added. Only the pointer is kept: the listener stays the caller's property and must
// be removed before it is destroyed.
void ProjectConfig::AddListener(ProjectConfigListener* listener)
{
    if (listener != nullptr && m_listeners.Find(listener) < 0)
    {
        m_listeners.Add(listener);
    }
}

void ProjectConfig::RemoveListener(ProjectConfigListener* listener)
{
    m_listeners.RemoveAll(listener);
}

// Assigns the fields directly, without OnPropertyChanged, so listeners hear nothing. Clear empties
// these names, so they need setting again before the object is reused.
void ProjectConfig::SetDefaultShaders()
{
    m_postprocessShader.Set("Postprocess");
    m_glowSourceShader.Set("GlowSource");
    m_glowSourceShaderOptions.Set(nullptr);
    m_mobileOutlineShader.Set("OutlineComposition");
}

bool ProjectConfig::IsLanguageAllowed(const LanguageInfo* language) const
{
    if (language == nullptr || language->GUID.IsEmpty())
    {
        return true;
    }
    NameString name;
    name.Set(language->Name);
    const bool inMask = m_languageMask.Find(name) >= 0;
    // The same list serves both modes with opposite meaning. With "Ancient" as its sole entry,
    // Exclude refuses that language and offers the others, while Require offers it and refuses the
    // other named ones. A mode number other than kMaskModeRequire behaves as Exclude.
    return m_languageMaskMode == kMaskModeRequire ? inMask : !inMask;
}

const LanguageInfo& ProjectConfig::ChooseDefaultLanguage() const
{
    const LanguageInfo* named = LanguageTable::FindLanguageInfoByName(m_defaultLanguage.GetText());
    // A name the table does not know becomes English here, but English still has to pass the mask
    // below like any other wish.
    const LanguageInfo& wanted = named != nullptr ? *named : LanguageTable::Get(LanguageTable::kEnglish);
    if (IsLanguageAllowed(&wanted))
    {
        return wanted;
    }
    for (u32 i = 0; i < LanguageTable::kLanguageCount; ++i)
    {
        if (IsLanguageAllowed(&LanguageTable::Get(i)))
        {
            return LanguageTable::Get(i);
        }
    }
    // Reached when the mask refuses every row; English is returned despite the mask because the
    // function answers with a reference and must name some language.
    return LanguageTable::Get(LanguageTable::kEnglish);
}

void ProjectConfig::RemoveHiddenLanguage()
{
    const LanguageInfo* hidden =
        LanguageTable::FindLanguageInfo(LanguageTable::Get(LanguageTable::kAncient).GUID);
    // An early return matters in Exclude mode: there the mask entry is what keeps the language
    // hidden, and removing it would offer the language. In Require mode a listed entry makes it
    // allowed, so the code goes on and removes the entry.
    if (hidden != nullptr && !IsLanguageAllowed(hidden))
    {
        return;
    }
    NameString name;
    name.Set(kHiddenLanguageName);
    m_languageMask.RemoveAll(name);
}

// Overwrites the three fields without looking at what they hold. Called after the user's own
// choices were loaded, it would replace them with the project's start values.
void ProjectConfig::ApplyEngineConfigCustomization(EngineConfig& config) const
{
    config.m_textLanguage = m_textLanguage;
    config.m_voiceLanguage = m_voiceLanguage;
    // Narrows the 32-bit project value to the 8-bit user field by keeping the low byte; the named
    // modes 0 to 2 pass unchanged.
    config.m_subtitleMode = static_cast<u8>(m_subtitleMode & 0xFF);
}

// The char* members have no destructor of their own, so each is released here by name; a new
// member of that kind needs its own line or its text leaks. Numbers and switches keep their
// values, and listeners are neither removed nor told.
void ProjectConfig::Clear()
{
    ReleaseText(m_executableFileName);
    ReleaseText(m_defaultScene);
    ReleaseText(m_defaultDelegateTag);
    ReleaseText(m_storeDefinitionFile);
    ReleaseText(m_distributionTag);
    ReleaseText(m_uiPrefabPathPrefix);
    m_fontReplacements.Free();
    m_androidDeviceConfig.Free();
    m_mobileTextureConfig.Free();
    m_uiPropertyNames.Free();
    m_postprocessShader.Set(nullptr);
    m_glowSourceShader.Set(nullptr);
    m_glowSourceShaderOptions.Set(nullptr);
    m_mobileOutlineShader.Set(nullptr);
    m_distributionServerStartingAddress.Set(nullptr);
    m_distributionServerSubnetMask.Set(nullptr);
    m_translationServiceAddress.Set(nullptr);
    m_translationServiceAuthority.Set(nullptr);
}

bool ProjectConfig::FindFontReplacement(const LanguageInfo& language, const char* fontName,
                                        NameString& replacementName, Vector2& scale, Vector2& offset,
                                        u32& granularity, float& lineSpacing) const
{
    // A null font name is compared as empty text, which keeps the comparison below from receiving
    // a null pointer.
    const char* wanted = fontName != nullptr ? fontName : "";
    // The first matching row wins, so the order of the rows decides when a language and font
    // appear twice. Languages are compared by GUID after the row's name has been resolved, not by
    // their text.
    for (const FontReplacement& row : m_fontReplacements)
    {
        const LanguageInfo& rowLanguage = LanguageTable::ResolveName(row.m_language.GetText());
        if (rowLanguage.GUID == language.GUID && CompareNamesNoCase(row.m_original.c_str(), wanted) == 0)
        {
            replacementName = row.m_replacement;
            // The common scale multiplies both axes: a scale of 1.5 with X 2 and Y 1 gives (3,
            // 1.5). The offsets below are passed on unscaled.
            scale = {row.m_scale * row.m_scaleX, row.m_scale * row.m_scaleY};
            offset = {row.m_offsetX, row.m_offsetY};
            granularity = row.m_granularity;
            lineSpacing = row.m_lineSpacingScale;
            return true;
        }
    }
    // All outputs are filled on a miss too, with neutral values, so a caller may use them without
    // checking the answer. The original pointer is passed here, not the substitute for null.
    replacementName.Set(fontName);
    scale = {1.0f, 1.0f};
    offset = {0.0f, 0.0f};
    granularity = 1;
    lineSpacing = 1.0f;
    return false;
}

// This getter and those after it return the configured field on a small device and a constant
// elsewhere. Reading a field directly skips that choice: m_maxParticles starts at 8192, yet
// GetMaxParticles answers 262144 for platform class 0.
bool ProjectConfig::GetParticlePausing() const
{
    return IsSmallDevice() ? m_particlePausing : true;
}
u32 ProjectConfig::GetAnimationBufferKB() const
{
    return IsSmallDevice() ? m_animationBufferKB : 1024;
}
bool ProjectConfig::GetCollisionVertices() const
{
    return IsSmallDevice() ? m_collisionVertices : true;
}
float ProjectConfig::GetParticleSpawnRateMultiplier() const
{
    return IsSmallDevice() ? m_particleSpawnRateMultiplier : 1.0f;
}
u32 ProjectConfig::GetMaxParticles() const
{
    return IsSmallDevice() ? m_maxParticles : 262144;
}
u32 ProjectConfig::GetParticlesPerSystem() const
{
    return IsSmallDevice() ? m_particlesPerSystem : 10922;
}
u32 ProjectConfig::GetMaxRenderedParticles() const
{
    return IsSmallDevice() ? m_maxRenderedParticles : 262144;
}
u32 ProjectConfig::GetSoundDecoders() const
{
    return IsSmallDevice() ? m_soundDecoders : 64;
}
u32 ProjectConfig::GetSoundPoolMB() const
{
    return IsSmallDevice() ? m_soundPoolMB : 128;
}
float ProjectConfig::GetWorldCell() const
{
    return IsSmallDevice() ? m_worldCell : 40.0f;
}
float ProjectConfig::GetWorldRange() const
{
    return IsSmallDevice() ? m_worldRange : 2400.0f;
}

// Ties each property name to its member. The names are matched as text, for instance "Default
// language" in OnPropertyChanged, so a renamed property has to be changed wherever its name is
// compared or stored, and unusual spellings are part of the name. AddGroup is given no members, so
// which group a property falls under rests on the order of the calls.
void ProjectConfig::RegisterRTTI(RTTIClassBuilder<ProjectConfig>& builder)
{
    using P = ProjectConfig;
    builder.Add("Version", &P::m_version);
    builder.Add("Default scene", &P::m_defaultScene, 0x2);
    builder.Add("Default asset import scale", &P::m_defaultAssetImportScale);
    builder.Add("Executable file name", &P::m_executableFileName);
    builder.Add("Language mask", &P::m_languageMask, kLanguagePropertyFlags, nullptr, LanguageChoicesData());
    builder.Add("Language mask mode", &P::m_languageMaskMode, kPropertyEnumerated, nullptr, kMaskModeNames);
    builder.Add("Default language", &P::m_defaultLanguage, kLanguagePropertyFlags, nullptr,
                LanguageChoicesData());
    builder.Add("Basic fonts", &P::m_basicFonts);
    builder.Add("Font replacement", &P::m_fontReplacements);
    builder.Add("Default delegate tag", &P::m_defaultDelegateTag);
    builder.Add("Store definition file", &P::m_storeDefinitionFile);
    builder.Add("Visualization mode", &P::m_visualizationMode, kPropertyEnumerated, nullptr,
                kVisualizationModeNames);
    builder.Add("Distribution tag", &P::m_distributionTag);
    builder.Add("Distribution Server Starting Adress", &P::m_distributionServerStartingAddress);
    builder.Add("Distribution Server Subnet Mask", &P::m_distributionServerSubnetMask);
    builder.Add("Scene variations", &P::m_sceneVariations);

    // The three properties of this group are the ones ApplyEngineConfigCustomization copies into
    // the user's configuration.
    builder.AddGroup("EngineConfigCustomization", 0);
    builder.Add("Text language", &P::m_textLanguage, kLanguagePropertyFlags, nullptr, LanguageChoicesData());
    builder.Add("Voice language", &P::m_voiceLanguage, kLanguagePropertyFlags, nullptr,
                LanguageChoicesData());
    builder.Add("Subtitle mode", &P::m_subtitleMode, kPropertyEnumerated, nullptr, kSubtitleModeNames);
    builder.AddGroup("Input", 0);
    builder.Add("Enable controller", &P::m_enableController);
    builder.Add("Enable controller vibrations", &P::m_enableControllerVibrations);
    builder.Add("XBox controller dead zone", &P::m_xboxControllerDeadZone);
    builder.AddGroup("Editor", 0);
    builder.Add("Editor FOV", &P::m_editorFOV);
    builder.Add("Editor near plane", &P::m_editorNearPlane);
    builder.Add("Editor far plane", &P::m_editorFarPlane);
    builder.Add("Editor helper scale", &P::m_editorHelperScale);
    builder.Add("Editor zoom speed scale", &P::m_editorZoomSpeedScale);
    builder.Add("Editor camera speed scale", &P::m_editorCameraSpeedScale);
    builder.Add("First ID of project specific templates", &P::m_firstProjectTemplateId);
    builder.Add("Last ID of project specific templates", &P::m_lastProjectTemplateId);

    builder.AddGroup("Shadows", 0);
    builder.Add("Filter kernel size", &P::m_filterKernelSize);
    builder.Add("Depth bias", &P::m_depthBias);
    builder.Add("Slope depth bias", &P::m_slopeDepthBias);
    builder.Add("Outline", &P::m_outline, kFlagOutline);
    builder.Add("UI outline", &P::m_uiOutline, kFlagOutline);
    builder.AddGroup("Various effects", 0);
    builder.Add("Effect softness distance", &P::m_effectSoftnessDistance);
    builder.AddGroup("Rendering features", 0);
    builder.Add("Fake shadows", &P::m_fakeShadows);
    builder.Add("Outlines", &P::m_outlines);
    builder.Add("Post upscale depth/stencil", &P::m_postUpscaleDepthStencil);
    builder.Add("Lightmap texel density", &P::m_lightmapTexelDensity);
    builder.Add("Postprocess shader", &P::m_postprocessShader);
    builder.Add("Glow source shader", &P::m_glowSourceShader);
    builder.Add("Glow source shader options", &P::m_glowSourceShaderOptions);
    builder.Add("Postprocess param 1", &P::m_postprocessParam1);
    builder.Add("Postprocess param 2", &P::m_postprocessParam2);
    builder.Add("Postprocess param 3", &P::m_postprocessParam3);
    builder.Add("Postprocess param 4", &P::m_postprocessParam4);
    builder.Add("Mobile Outline shader", &P::m_mobileOutlineShader);
    builder.Add("Mobile Outline margin offset", &P::m_mobileOutlineMarginOffset);
    builder.Add("Glow clamping", &P::m_glowClamping);

    builder.AddGroup("Default volumes", 0);
    builder.Add("Default sound volume", &P::m_defaultSoundVolume);
    builder.Add("Default music volume", &P::m_defaultMusicVolume);
    builder.Add("Default speech volume", &P::m_defaultSpeechVolume);
    builder.Add("Scale sounds position by screen aspect ratio", &P::m_scaleSoundsPositionByAspect);
    builder.AddGroup("UI", 0);
    builder.Add("Old UI Behaviour", &P::m_oldUIBehaviour);
    builder.Add("UI screen width", &P::m_uiScreenWidth);
    builder.Add("UI screen height", &P::m_uiScreenHeight);
    builder.Add("UI screen Z Near Mult", &P::m_uiScreenZNearMult);
    builder.Add("UI screen Z Far Mult", &P::m_uiScreenZFarMult);
    builder.Add("UI scene param template", &P::m_uiSceneParamTemplate, kFlagTemplateReference);
    builder.Add("UI prefab path prefix", &P::m_uiPrefabPathPrefix);
    builder.Add("UI property names", &P::m_uiPropertyNames);
    builder.Add("UI Gamepad DotMultPower", &P::m_uiGamepadDotMultPower);

    builder.AddGroup("Mobile memory", 0);
    builder.Add("Mobile texture default scale factor", &P::m_mobileTextureDefaultScaleFactor,
                kPropertyEnumerated, nullptr, kTextureScaleNames);
    builder.Add("Mesh optimziation vertex limit", &P::m_meshOptimizationVertexLimit);
    // From here to "Collision vertices" the fields have getters that ignore them unless the
    // platform class is 1 or 2. Editing the sound pool's 7, for example, changes nothing for class
    // 0, where the getter answers 128.
    builder.Add("Sound pool MB", &P::m_soundPoolMB);
    builder.Add("Sound decoders", &P::m_soundDecoders);
    builder.Add("Animation buffer KB", &P::m_animationBufferKB);
    builder.Add("World range", &P::m_worldRange);
    builder.Add("World cell", &P::m_worldCell);
    builder.Add("Max particles", &P::m_maxParticles);
    builder.Add("Max rendered particles", &P::m_maxRenderedParticles);
    builder.Add("Particles per system", &P::m_particlesPerSystem);
    builder.Add("Particle spawn rate multiplier", &P::m_particleSpawnRateMultiplier);
    builder.Add("Particle pausing", &P::m_particlePausing);
    builder.Add("Collision vertices", &P::m_collisionVertices);
    builder.Add("PC uses mobile settings", &P::m_pcUsesMobileSettings);
    builder.AddGroup("Android", 0);
    builder.Add("Android device config", &P::m_androidDeviceConfig);
    builder.Add("Mobile texture config", &P::m_mobileTextureConfig);
    builder.AddGroup("Physics", 0);
    builder.Add("PhysX enabled", &P::m_physXEnabled);
    builder.Add("PhysX simulation speed multiplier", &P::m_physXSimulationSpeedMultiplier);
    builder.Add("PhysX earthquake force", &P::m_physXEarthquakeForce);
    // ---- Web pages ----
    builder.AddGroup("Web pages", 0);
    builder.Add("Donation page address", &P::m_donationPageAddress);
    builder.Add("Store page address", &P::m_storePageAddress);
    builder.Add("Workshop agreement page address", &P::m_workshopAgreementPageAddress);
    // ---- End of web pages ----
    // ---- Translation service ----
    builder.AddGroup("Translation service", 0);
    builder.Add("Translation service address", &P::m_translationServiceAddress);
    builder.Add("Translation service authority", &P::m_translationServiceAuthority);
    // ---- End of translation service ----
}
