#include "game/content/DravonCustomDwellerCatalogue.h"

static const RTTIRegistration<DravonCustomDwellerTemplateDef> s_customDwellerTemplateDefRegistration;
static const RTTIRegistration<DravonCustomDwellerPortraitDef> s_customDwellerPortraitDefRegistration;
static const RTTIRegistration<DravonCustomDwellerPatternDef> s_customDwellerPatternDefRegistration;

void DravonCustomDwellerTemplateDef::RegisterRTTI(RTTIClassBuilder<DravonCustomDwellerTemplateDef>& builder)
{
    (void)builder;
}

void DravonCustomDwellerPortraitDef::RegisterRTTI(RTTIClassBuilder<DravonCustomDwellerPortraitDef>& builder)
{
    (void)builder;
}

void DravonCustomDwellerPatternDef::RegisterRTTI(RTTIClassBuilder<DravonCustomDwellerPatternDef>& builder)
{
    builder.Add("ID", &DravonCustomDwellerPatternDef::m_id);
    builder.AddPolyPointerArrayInXML("Components", &DravonCustomDwellerPatternDef::m_components, nullptr,
                                     DravonComponentConfig::kRTTIClassName);
}

DravonCustomDwellerPatternDef::DravonCustomDwellerPatternDef() = default;
