/*
 * Registers the stored keys of the custom content configuration, empties the parts that Reset
 * covers and answers questions about custom characters. A single global object holds the values,
 * and GetDravonCustomContentConfig hands it out. The look and portrait lists feed two passes over
 * resources: one requests entity templates, the other gathers texture names through the small
 * helpers below. FindCustomDwellerPattern can answer null while GetPatternBio takes a reference,
 * so a caller that chains the two has to check in between.
 */
#include "game/content/DravonCustomContentConfig.h"

#include "game/characters/DravonPersonalityComponentConfig.h"
#include "resources/templates/TemplateManager.h"

#include <cstring>

// Nothing else here names this object: its constructor does the work while statics are
// initialised.
static const RTTIRegistration<DravonCustomContentConfig> s_customContentConfigRegistration;

namespace customcontentconfig
{
// Used for the temperature record alone; the other hinted keys take kEditorHintFlags.
constexpr u32 kRangeHintFlags = kCustomScenarioRangeFlags;

// A plain scan from the front, so gathering n different names costs about n * n / 2 comparisons.
bool ListHoldsName(const DynarraySafe<NameString>& names, const NameString& name)
{
    for (const NameString& listed : names)
    {
        if (listed == name)
            return true;
    }
    return false;
}

// An empty name is dropped before the scan. Adding "a", "" and "b" to a list that holds "a" leaves
// "a", "b". Names the caller listed beforehand count as well.
void AppendNameOnce(DynarraySafe<NameString>& names, const NameString& name)
{
    if (!name.IsEmpty() && !ListHoldsName(names, name))
        names.Add(name);
}
} // namespace customcontentconfig

void DravonCustomContentConfig::RegisterRTTI(RTTIClassBuilder<DravonCustomContentConfig>& builder)
{
    // The stored keys keep their spelling: files carry them so.
    using C = DravonCustomContentConfig;
    // The number is the count of keys that follow in the group: 3 here, then 2, 13, 4, 3 and 8
    // below. A key added to a group or taken from it has to change that group's number too.
    builder.AddGroup("Custom Content", 3);
    builder.Add("PortraitsDirectory", &C::m_portraitsDirectory);
    builder.Add("ContentDirectory", &C::m_contentDirectory);
    builder.Add("ContentExtraPath", &C::m_contentExtraPath);
    builder.AddGroup("Mods", 2);
    builder.Add("ModsDirectory", &C::m_modsDirectory);
    builder.Add("ModstExtraPath", &C::m_modsExtraPath);
    builder.AddGroup("Custom Scenarios", 13);
    builder.Add("MaxDwellers", &C::m_maxDwellers);
    builder.Add("WarDuration", &C::m_warDuration, kEditorHintFlags);
    builder.Add("VisitsGroupName", &C::m_visitsGroupName);
    builder.Add("LocationPackName", &C::m_locationPackName);
    builder.Add("MinLocationsToSelect", &C::m_minLocationsToSelect);
    builder.Add("MinLocationsToDaysRatio", &C::m_minLocationsToDaysRatio);
    builder.Add("LocationGroupDistribution", &C::m_locationGroupDistribution, kEditorHintFlags);
    builder.Add("AvailableDwellerTemplates", &C::m_availableDwellerTemplates);
    builder.Add("TeperatureSettings", &C::m_temperatureSettings, customcontentconfig::kRangeHintFlags);
    builder.Add("WinterSettings", &C::m_winterSettings, kEditorHintFlags);
    builder.Add("ShelterAttackSettings", &C::m_shelterAttackSettings, kEditorHintFlags);
    builder.Add("LocationBlockingSettings", &C::m_locationBlockingSettings, kEditorHintFlags);
    builder.Add("DifficultySettings", &C::m_difficultySettings, kEditorHintFlags);
    builder.AddGroup("Custom Radio", 4);
    builder.Add("CustomRadioWeatherChannel", &C::m_customRadioWeatherChannel, kEditorHintFlags);
    builder.Add("CustomRadioIportantNewsChannel", &C::m_customRadioImportantNewsChannel, kEditorHintFlags);
    builder.Add("CustomRadioTriviaNewsChannel", &C::m_customRadioTriviaNewsChannel, kEditorHintFlags);
    builder.Add("CustomRadioMusicChannels", &C::m_customRadioMusicChannels, kEditorHintFlags);
    builder.AddGroup("Custom Dwellers", 3);
    builder.Add("CustomDwellerTemplates", &C::m_customDwellerTemplates, kEditorHintFlags);
    builder.Add("CustomDwellerPortraits", &C::m_customDwellerPortraits, kEditorHintFlags);
    // This list holds pointers, so it has its own call, which also takes the element class's name;
    // the lists of values above go through plain Add.
    builder.AddPolyPointerArrayInXML("CustomDwellerPatterns", &C::m_customDwellerPatterns, nullptr,
                                     DravonCustomDwellerPatternDef::kRTTIClassName, kEditorHintFlags);
    builder.AddGroup("Workshop Settings", 8);
    builder.Add("WorkshopDirectoriesExtraPath", &C::m_workshopDirectoriesExtraPath);
    builder.Add("WorkshopTemporaryDirectory", &C::m_workshopTemporaryDirectory);
    builder.Add("WorkshopPreviewFilesDirectory", &C::m_workshopPreviewFilesDirectory);
    builder.Add("WorkshopScenarioTag", &C::m_workshopScenarioTag);
    builder.Add("WorkshopScenarioPreviewFileName", &C::m_workshopScenarioPreviewFileName);
    builder.Add("WorkshopDwellerTag", &C::m_workshopDwellerTag);
    builder.Add("WorkshopDwellerPreviewFileName", &C::m_workshopDwellerPreviewFileName);
    builder.Add("WorkshopModTag", &C::m_workshopModTag);
}

DravonCustomContentConfig::DravonCustomContentConfig()
{
    // Inside a constructor the call reaches this class's own Reset, not an override further down.
    // The in-class defaults, such as 5 for m_maxDwellers, are already set and Reset does not touch
    // them.
    Reset();
}

DravonCustomContentConfig::~DravonCustomContentConfig() = default;

// A member missing from this list carries its value across a reset: if a load set m_maxDwellers to
// 7, it is still 7 afterwards, not the default 5. Decide for each new member whether it belongs
// here.
void DravonCustomContentConfig::Reset()
{
    m_portraitsDirectory.Clear();
    m_contentDirectory.Clear();
    m_contentExtraPath.Clear();
    m_workshopTemporaryDirectory.Clear();
    m_workshopDirectoriesExtraPath.Clear();
    m_workshopPreviewFilesDirectory.Clear();
    m_locationPackName.Clear();
    m_visitsGroupName.Clear();
    m_difficultySettings.Free();
    m_locationGroupDistribution.Free();
    m_availableDwellerTemplates.Free();
    m_customDwellerTemplates.Free();
    m_customDwellerPortraits.Free();
    // FindCustomDwellerPattern hands out pointers to these entries, so look patterns up again
    // after a reset instead of keeping the pointers.
    m_customDwellerPatterns.Free();
    m_customRadioMusicChannels.Free();
    m_customRadioWeatherChannel.Clear();
    m_customRadioImportantNewsChannel.Clear();
    m_customRadioTriviaNewsChannel.Clear();
    m_workshopScenarioTag.Clear();
    m_workshopScenarioPreviewFileName.Clear();
    m_workshopDwellerTag.Clear();
    m_workshopDwellerPreviewFileName.Clear();
    m_workshopModTag.Clear();
}

// Requests templates and frees nothing. Both arguments are ignored, so each call goes through the
// whole look list whatever the package. The manager's answers are dropped, so one refused template
// does not stop the ones after it.
void DravonCustomContentConfig::ReleaseResources(const char* packageName, DistributionFileList* resources)
{
    (void)packageName;
    (void)resources;
    for (const DravonCustomDwellerTemplateDef& look : m_customDwellerTemplates)
    {
        // An empty or unknown name is passed over: the template manager
        // answers false.
        if (!look.m_templateName.IsEmpty())
            (void)GetTemplateManager().RequestTemplate(look.m_templateName.GetText());
    }
}

// Adds to what `names` already holds, without clearing it, and gathers the same names for any
// `kind`. Portraits with the textures (a, x) and (b, x) give a, x, b, x: the open-eyes name is
// checked against the list, the closed-eyes name is not.
void DravonCustomContentConfig::CollectResourceNames(u32 kind, DynarraySafe<NameString>& names)
{
    (void)kind;
    for (const DravonCustomDwellerPortraitDef& portrait : m_customDwellerPortraits)
    {
        customcontentconfig::AppendNameOnce(names, portrait.m_eyesOpen.m_textureName);
        // Listed for every portrait, even when empty or listed already (the
        // resource reports pass empty and repeated names over).
        names.Add(portrait.m_eyesClosed.m_textureName);
    }
    // The looks come second, so a picture that a portrait has already brought in is not added
    // again.
    for (const DravonCustomDwellerTemplateDef& look : m_customDwellerTemplates)
        customcontentconfig::AppendNameOnce(names, look.m_uiTexture.m_textureName);
}

const DravonCustomDwellerPatternDef*
DravonCustomContentConfig::FindCustomDwellerPattern(const NameString& name) const
{
    // Null entries are stepped over, and when two patterns share an ID the earlier one hides the
    // later. The configuration keeps ownership of the object returned.
    for (const DravonCustomDwellerPatternDef* pattern : m_customDwellerPatterns)
    {
        if (pattern != nullptr && pattern->m_id == name)
            return pattern;
    }
    return nullptr;
}

NameString DravonCustomContentConfig::GetPatternBio(const DravonCustomDwellerPatternDef& pattern)
{
    // The class names must be equal, so a component of a class derived from the personality class
    // is passed over. That comparison is also what makes the static_cast below valid.
    for (const DravonComponentConfig* component : pattern.m_components)
    {
        // The class itself, as the new-game spawn personalises it.
        if (component != nullptr && std::strcmp(component->GetRTTIClass()->GetClassName(),
                                                DravonPersonalityComponentConfig::kRTTIClassName) == 0)
            return static_cast<const DravonPersonalityComponentConfig*>(component)->m_bio;
    }
    // A personality component with an empty Bio gives the same answer, so the caller cannot tell
    // the two cases apart.
    return NameString();
}

namespace
{
// Defined after the registration at the top, so within this source it is constructed later and
// destroyed earlier than the registration object.
DravonCustomContentConfig g_customContentConfig;
} // namespace

// Meant for use from main onwards: a static initialiser in another source could run before the
// object is constructed.
DravonCustomContentConfig& GetDravonCustomContentConfig()
{
    return g_customContentConfig;
}
