/*
 * Registers the looks, portraits and behaviour patterns a custom character can be built from, and
 * names their stored keys. Looks and portraits share one table of gender names. The pattern also
 * has a constructor that fills its component list, so that a pattern made in code is usable
 * without any data being read.
 */
#include "game/content/DravonCustomDwellerCatalogue.h"

#include "game/characters/DravonCombatComponentConfig.h"
#include "game/characters/DravonDwellerControllerConfig.h"
#include "game/characters/DravonEmotionalComponentConfig.h"
#include "game/characters/DravonPersonalityComponentConfig.h"
#include "game/config/EnumeratedValueProperty.h"
#include "game/items/equipment/DravonStimulantComponent.h"

static const RTTIRegistration<DravonCustomDwellerTemplateDef> s_customDwellerTemplateDefRegistration;
static const RTTIRegistration<DravonCustomDwellerPortraitDef> s_customDwellerPortraitDefRegistration;
static const RTTIRegistration<DravonCustomDwellerPatternDef> s_customDwellerPatternDefRegistration;

namespace customdwellercatalogue
{
// Editor hint of the catalogue's pictures, names and lists.
constexpr u32 kEditorHintFlags = 0x500000;

// The names of DravonCustomDwellerGender, in value order.
const char* const kGenderNames[] = {"Male", "Female", "Any", nullptr};

// The group tag every custom character carries.
constexpr const char* kDwellerGroupTag = "Dweller";
} // namespace customdwellercatalogue

void DravonCustomDwellerTemplateDef::RegisterRTTI(RTTIClassBuilder<DravonCustomDwellerTemplateDef>& builder)
{
    using R = DravonCustomDwellerTemplateDef;
    using namespace customdwellercatalogue;
    builder.Add("TemplateName", &R::m_templateName, kEditorHintFlags);
    builder.Add("UITexture", &R::m_uiTexture, kEditorHintFlags);
    // The member holds a number and the table supplies its name, so 1 is "Female". The table and
    // the enumeration have to be changed together, and the closing null has to stay last.
    AddEnumeratedValue(builder, "Gender", &R::m_gender, kGenderNames);
}

void DravonCustomDwellerPortraitDef::RegisterRTTI(RTTIClassBuilder<DravonCustomDwellerPortraitDef>& builder)
{
    using R = DravonCustomDwellerPortraitDef;
    using namespace customdwellercatalogue;
    builder.Add("EyesOpen", &R::m_eyesOpen, kEditorHintFlags);
    builder.Add("EyesClosed", &R::m_eyesClosed, kEditorHintFlags);
    AddEnumeratedValue(builder, "Gender", &R::m_gender, kGenderNames);
    builder.Add("InfoPortrait", &R::m_infoPortrait);
}

void DravonCustomDwellerPatternDef::RegisterRTTI(RTTIClassBuilder<DravonCustomDwellerPatternDef>& builder)
{
    using R = DravonCustomDwellerPatternDef;
    builder.Add("ID", &R::m_id);
    builder.Add("LocalizedID", &R::m_localizedID);
    // The list holds pointers to different subclasses, so the base class name is passed along as
    // the common type of its elements.
    builder.AddPolyPointerArrayInXML("Components", &R::m_components, nullptr,
                                     DravonComponentConfig::kRTTIClassName,
                                     customdwellercatalogue::kEditorHintFlags);
}

// The values below are the pattern's own, set even where they equal the
// classes' defaults: a custom character must not change when a class's
// defaults do.
DravonCustomDwellerPatternDef::DravonCustomDwellerPatternDef()
{
    // Each component is allocated here and handed to m_components, which owns it from then on. The
    // order of the Add calls is the order in which characters take the components on.
    auto* personality = new DravonPersonalityComponentConfig();
    personality->m_groupTags.Add(NameString(customdwellercatalogue::kDwellerGroupTag));
    m_components.Add(personality);

    // Added just as its constructor leaves it; the other four have values set before they are
    // added.
    m_components.Add(new DravonEmotionalComponentConfig());

    auto* controller = new DravonDwellerControllerConfig();
    controller->SetLuaClassName(nullptr);
    controller->m_guardMultiplier = 1.0f;
    // Drops any entries the class's constructor may have put in the list, so the pattern starts
    // with none.
    controller->m_guestBTTrees.Free();
    m_components.Add(controller);

    auto* combat = new DravonCombatComponentConfig();
    // As a probability this runs from 0 to 1, so 0.5 is an even chance.
    combat->m_baseHitProbability = 0.5f;
    combat->m_baseCloseCombatHitProbability = 0.5f;
    combat->m_closeCombatHitProbabilityFluctuationAmplitude = 0.0f;
    combat->m_closeCombatHitProbabilityFluctuationAmplitudeCutoff = 0.0f;
    combat->m_closeCombatHitProbabilityFluctuationPeriod = 1.0f;
    m_components.Add(combat);

    auto* stimulants = new DravonStimulantComponentConfig();
    stimulants->m_coffeesPerDay = -1;
    stimulants->m_cigarettesPerDay = -1;
    stimulants->m_boozeToBecomeDrunkard = -1;
    m_components.Add(stimulants);
}
